#include "battle/session/HeroTemplates.h"

#include "battle/session/AnimationStateBehaviours.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BodyNode.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/StageRooms.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/WeaponHandler.h"
#include "data/content/StaticWeaponData.h"
#include "platform/anim/Anim.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/nav/NavFromColliders.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Ui.h"

using namespace eng;

namespace hero_templates {
namespace {

using Param = AnimatorControllerParameterType;

std::shared_ptr<AnimationClipData> Clip(const std::string& name, float length, bool loop = false) {
    return AnimationClipData::Make(name, length, loop);
}

Transform* Child(Transform* parent, const std::string& name, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go->transform();
}

Transform* Chain(Transform* from, std::initializer_list<std::pair<const char*, Vector3>> links) {
    Transform* at = from;
    for (const auto& [name, local] : links) at = Child(at, name, local);
    return at;
}

}  // namespace

std::shared_ptr<AnimatorController> HeroController() {
    auto controller = std::make_shared<AnimatorController>("Hero");
    for (const char* flag : {"Run", "CanSprint", "MeleeAttack", "MeleeSprintAttack", "ShootAttack", "Dead", "Revive",
                             "Roll", "GunAttack", "RifleAttack", "OnStab", "SubAction", "Skill"})
        controller->AddParameter(flag, Param::Bool);
    for (const char* value : {"Axis_Horizontal", "Axis_Vertical", "WeaponType", "CustomAnimatorRandomValue"})
        controller->AddParameter(value, Param::Float);
    controller->AddParameter("RunMultiplier", Param::Float).defaultFloat = 1.0f;
    controller->AddParameter("ShootCount", Param::Int);
    controller->AddParameter("GetHit", Param::Trigger);

    auto& base = controller->AddLayer("Base Layer");
    base.ikPass = true;  // the left hand grips the weapon
    base.AddState("Idle", Clip("idle", 1.5f, true)).AddBehaviour<BehaviourIdle>().AddBehaviour<BehaviourSetMass>();
    auto run = Clip("run", 0.8f, true);
    run->rootVelocity = {0.0f, 0.0f, kRunSpeed};
    auto& runState = base.AddState("Run", run);
    runState.speedParameter = "RunMultiplier";
    runState.AddBehaviour<BehaviourRun>().AddBehaviour<RunEnd_CanChangeTarget>();

    auto melee = Clip("melee_attack", 0.7f);
    // the blow lands between arming and disarming the hand's hit node
    melee->AddEvent(0.05f, "SetCannotMoveFalse").AddEvent(0.2f, "EnableRightWeaponDetection");
    melee->AddEvent(0.3f, "__ShakeCameraElastic", 0.1f).AddEvent(0.45f, "DisableWeaponDetection");
    base.AddState("MeleeAttack", melee).AddBehaviour<BehaviorPlayerMeleeAttack>();
    auto sprint = Clip("sprint_attack", 0.9f);
    sprint->rootVelocity = {0.0f, 0.0f, 2.0f * kRunSpeed};
    sprint->AddEvent(0.35f, "EnableRightWeaponDetection").AddEvent(0.6f, "DisableWeaponDetection");
    sprint->AddEvent(0.8f, "SetSprintAttackFalse");
    base.AddState("MeleeSprintAttack", sprint).AddBehaviour<BehaviorPlayerMeleeSprintAttack>();
    auto shot = Clip("shoot", 0.5f);
    shot->AddEvent(0.05f, "SetCannotMoveFalse").AddEvent(0.2f, "EnableProjectile").AddEvent(0.4f, "DisableProjectile");
    auto& shotState = base.AddState("ShootAttack", shot);
    shotState.AddBehaviour<BehaviorPlayerShootAttack>();
    // another shot follows while the volley lasts
    shotState.AddTransition("ShootAttack").If("ShootAttack").IfNot("Run").Greater("ShootCount", 0).ExitTime(1.0f).Duration(0.05f);
    base.AddState("GetHit", Clip("get_hit", 0.4f)).AddBehaviour<BehaviorFreezePosition>();
    auto roll = Clip("roll", 0.6f);
    roll->rootVelocity = {0.0f, 0.0f, 1.5f * kRunSpeed};
    base.AddState("Roll", roll).AddBehaviour<ResetChatacterRoll>();
    base.AddState("Dead", Clip("die", 1.2f));
    base.AddState("Revive", Clip("revive", 1.0f)).AddBehaviour<ResetChatacterParameter>();
    base.AddState("Skill", Clip("skill", 1.2f)).AddBehaviour<BehaviourDamageManipulation>();

    // steering and attacks
    auto& idle = base.states.front();
    idle.AddTransition("Run").If("Run").Duration(0.1f);
    runState.AddTransition("Idle").IfNot("Run").Duration(0.1f);
    for (auto* from : {&idle, &runState}) {
        from->AddTransition("MeleeAttack").If("MeleeAttack").IfNot("Run").Duration(0.1f);
        from->AddTransition("MeleeSprintAttack").If("MeleeSprintAttack").IfNot("Run").Duration(0.1f);
        from->AddTransition("ShootAttack").If("ShootAttack").IfNot("Run").Duration(0.1f);
    }
    for (const char* attack : {"MeleeAttack", "MeleeSprintAttack", "ShootAttack", "GetHit", "Roll", "Revive", "Skill"}) {
        auto* state = const_cast<AnimatorState*>(base.FindState(attack));
        state->AddTransition("Run").If("Run").ExitTime(0.6f).Duration(0.1f);
        state->AddTransition("Idle").ExitTime(1.0f).Duration(0.1f);
    }
    base.AddAnyStateTransition("Dead").If("Dead").CanTransitionToSelf(false);
    base.AddAnyStateTransition("Revive").If("Revive").CanTransitionToSelf(false);
    base.AddAnyStateTransition("GetHit").If("GetHit");
    base.AddAnyStateTransition("Roll").If("Roll").CanTransitionToSelf(false);
    base.AddAnyStateTransition("Skill").If("Skill").CanTransitionToSelf(false);
    return controller;
}

std::shared_ptr<AnimatorController> PetController() {
    auto controller = std::make_shared<AnimatorController>("Pet");
    for (const char* flag : {"Idle", "Run", "Shoot", "Skill", "Dead", "Revive"}) controller->AddParameter(flag, Param::Bool);
    auto& base = controller->AddLayer("Base Layer");
    base.AddState("Idle", Clip("pet_idle", 1.0f, true)).AddTransition("Run").If("Run");
    base.AddState("Run", Clip("pet_run", 0.6f, true)).AddTransition("Idle").IfNot("Run");
    auto shoot = Clip("pet_shoot", 0.6f);
    shoot->AddEvent(0.3f, "EnableProjectile");
    base.AddState("Shoot", shoot).AddBehaviour<BehaviourPetAttackNew>();
    auto skill = Clip("pet_skill", 1.0f);
    skill->AddEvent(0.5f, "InAnimation_SkillFunction");
    base.AddState("Skill", skill).AddBehaviour<BehaviourPetSkill>();
    base.AddState("Dead", Clip("pet_dead", 1.0f));
    base.AddState("Revive", Clip("pet_revive", 0.8f));
    base.AddAnyStateTransition("Shoot").If("Shoot").CanTransitionToSelf(false);
    base.AddAnyStateTransition("Skill").If("Skill").CanTransitionToSelf(false);
    base.AddAnyStateTransition("Dead").If("Dead").CanTransitionToSelf(false);
    for (const char* state : {"Shoot", "Skill", "Revive"})
        const_cast<AnimatorState*>(base.FindState(state))->AddTransition("Idle").ExitTime(1.0f).Duration(0.1f);
    const_cast<AnimatorState*>(base.FindState("Dead"))->AddTransition("Revive").If("Revive");
    return controller;
}

std::string PetTemplate(int petId) {
    static const char* const kNames[] = {"Pet_Bird", "Pet_Squirrel", "Pet_Stone", "Pet_Dragon", "Pet_Slime"};
    return petId >= 1 && petId <= 5 ? kNames[petId - 1] : std::string();
}

void BuildHumanoid(GameObject& root, Color color, float scale) {
    Transform* top = root.transform();
    Transform* hips = Chain(top, {{"Root", {}}, {"Global", {}}, {"Position", {}}, {"Hips", {0, 0.95f * scale, 0}}});
    Transform* spine1 = Chain(hips, {{"LowerBack", {0, 0.1f * scale, 0}}, {"Spine", {0, 0.15f * scale, 0}},
                                     {"Spine1", {0, 0.2f * scale, 0}}});
    Chain(spine1, {{"Neck", {0, 0.25f * scale, 0}}, {"Head", {0, 0.12f * scale, 0}}});
    for (const char* side : {"Right", "Left"}) {
        float x = (side[0] == 'R' ? 1.0f : -1.0f) * scale;
        std::string s = side;
        Chain(spine1, {{(s + "Shoulder").c_str(), {0.18f * x, 0.2f * scale, 0}},
                       {(s + "Arm").c_str(), {0.12f * x, 0, 0}},
                       {(s + "ForeArm").c_str(), {0, -0.28f * scale, 0}},
                       {(s + "Hand").c_str(), {0, -0.26f * scale, 0.05f * scale}}});
        Child(top, "WeaponNode_" + s, {0.3f * x, 0.9f * scale, 0.1f * scale});
        Child(top, s + "LegAdjust", {0.12f * x, 0.1f * scale, 0});
    }
    Child(top, "HpBarPoint", {0, 2.1f * scale, 0});
    GameObject* body = CreatePrimitive(PrimitiveType::Capsule, "Body");
    body->transform()->SetParent(top, false);
    body->transform()->SetLocalPosition({0, 1.0f * scale, 0});
    body->transform()->SetLocalScale({0.7f * scale, 1.0f * scale, 0.7f * scale});
    body->GetComponent<MeshRenderer>()->material()->set_color(color);
    GameObject* visor = CreatePrimitive(PrimitiveType::Cube, "Visor");
    visor->transform()->SetParent(top, false);
    visor->transform()->SetLocalPosition({0, 1.6f * scale, 0.3f * scale});
    visor->transform()->SetLocalScale({0.4f * scale, 0.12f * scale, 0.1f * scale});
    visor->GetComponent<MeshRenderer>()->material()->set_color(Color(0.1f, 0.1f, 0.12f, 1));
}

namespace {
struct SkinLook {
    const char* path;
    Color color;
    float scale;
};

void BuildSkin(GameObject& root, const SkinLook& skin) {
    // The skin's look is one group moved onto the wearer; its holders are the skin's nodes.
    GameObject* look = GameObject::Create("SkinLook", root.transform());
    BuildHumanoid(*look, skin.color);
    auto* package = root.AddComponent<CharSkinPackage>();
    package->animationController = HeroController();
    package->MovingGO.push_back(look);
    package->weaponNodeRight_Holder = look->transform()->Find("WeaponNode_Right");
    package->weaponNodeLeft_Holder = look->transform()->Find("WeaponNode_Left");
    package->LegNodeRight_Holder = look->transform()->Find("RightLegAdjust");
    package->LegNodeLeft_Holder = look->transform()->Find("LeftLegAdjust");
    package->WeaponModel = package->weaponNodeRight_Holder;
    package->FinalScale = skin.scale;
    // two variants: the plain body and a darker one
    auto* generator = root.AddComponent<SuperSkinGenerator>();
    generator->skinParts.push_back(look->transform()->Find("Body")->gameObject());
    GameObject* dark = CreatePrimitive(PrimitiveType::Capsule, "BodyDark");
    dark->transform()->SetParent(look->transform(), false);
    dark->transform()->SetLocalPosition({0, 1.0f, 0});
    dark->transform()->SetLocalScale({0.72f, 1.0f, 0.72f});
    dark->GetComponent<MeshRenderer>()->material()->set_color(
        Color(skin.color.r * 0.6f, skin.color.g * 0.6f, skin.color.b * 0.6f, 1));
    generator->skinParts.push_back(dark);
}

// An effect object on the body, switched off until played.
ParticleSystem* BodyEffect(GameObject& root, const char* name, Color color, float height) {
    GameObject* go = GameObject::Create(name, root.transform());
    go->transform()->SetLocalPosition({0, height, 0});
    auto* effect = go->AddComponent<ParticleSystem>();
    effect->main.startColor = color;
    go->AddComponent<ParticleSystemRenderer>();
    go->SetActive(false);
    return effect;
}
}  // namespace

void RegisterSkinTemplates() {
    const SkinLook kSkins[] = {
        {"Skin/Girl_1", {0.95f, 0.45f, 0.6f, 1}, 0.95f},  {"Skin/Girl_2", {0.8f, 0.3f, 0.75f, 1}, 0.9f},
        {"Skin/Girl_3", {0.95f, 0.6f, 0.3f, 1}, 0.95f},   {"Skin/Girl_4", {0.6f, 0.35f, 0.9f, 1}, 1.0f},
        {"Skin/Girl_5", {0.3f, 0.8f, 0.8f, 1}, 0.92f},    {"Skin/Girl_6", {0.9f, 0.85f, 0.35f, 1}, 0.97f},
        {"Skin/Boy_1", {0.3f, 0.45f, 0.8f, 1}, 1.05f},    {"Skin/Boy_2", {0.35f, 0.7f, 0.35f, 1}, 1.1f},
        {"Skin/Boy_3", {0.55f, 0.4f, 0.3f, 1}, 1.0f},     {"Skin/Cat_1", {0.95f, 0.7f, 0.4f, 1}, 0.8f},
        {"Skin/Squid_Pink", {1.0f, 0.55f, 0.7f, 1}, 0.85f}, {"Skin/FemaleLeaderV3", {0.85f, 0.2f, 0.3f, 1}, 1.0f},
        {"Skin/2400601", {0.6f, 0.6f, 0.65f, 1}, 1.0f},
        // the showcase skin, in gold and a little taller
        {BodyNode::kShowcaseSkin, {0.95f, 0.78f, 0.25f, 1}, 1.12f},
    };
    for (const SkinLook& skin : kSkins)
        Resources::RegisterTemplate(skin.path, [skin](GameObject& root) { BuildSkin(root, skin); });
}

WeaponHandType HandTypeOf(WeaponType type) {
    switch (type) {
        case WeaponType::Gun: return WeaponHandType::Left;
        case WeaponType::Punch:
        case WeaponType::DaggerWeapon:
        case WeaponType::KatarWeapon:
        case WeaponType::TwoHandSword:
        case WeaponType::SpearWeapon:
        case WeaponType::TwoHandHammer:
        case WeaponType::TwoHandAxe:
        case WeaponType::TwoHandRifle: return WeaponHandType::TwoHand;
        default: return WeaponHandType::Right;
    }
}

namespace {
// Fists, daggers and katars come in pairs; the other two-handed kinds are one piece.
bool IsPair(WeaponType type) {
    return type == WeaponType::Punch || type == WeaponType::DaggerWeapon || type == WeaponType::KatarWeapon;
}

WeaponHandler* WeaponPiece(GameObject& root, int id, WeaponType type, float length) {
    GameObject* blade = CreatePrimitive(PrimitiveType::Cube, "Blade");
    blade->transform()->SetParent(root.transform(), false);
    blade->transform()->SetLocalPosition({0, 0, length * 0.5f});
    blade->transform()->SetLocalScale({0.06f, 0.06f, length});
    blade->GetComponent<MeshRenderer>()->material()->set_color(Color(0.78f, 0.8f, 0.85f, 1));
    // the hit node, switched on only while a swing's clip arms it; the body sizes it per swing
    auto* box = root.AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    box->set_enabled(false);
    root.AddComponent<DetectorNode>();
    auto* weapon = root.AddComponent<WeaponHandler>();
    weapon->weaponId = id;
    weapon->weaponType = type;
    return weapon;
}

void RegisterWeapon(int id, WeaponType type) {
    Resources::RegisterTemplate("Prefabs/Weapon/" + std::to_string(id), [id, type](GameObject& root) {
        bool twoHanded = HandTypeOf(type) == WeaponHandType::TwoHand;
        float length = type == WeaponType::Punch ? 0.1f : twoHanded && !IsPair(type) ? 1.1f : 0.6f;
        WeaponHandler* weapon = WeaponPiece(root, id, type, length);
        weapon->weaponHandType = HandTypeOf(type);
        if (IsPair(type)) {
            GameObject* left = GameObject::Create("LeftPiece", root.transform());
            WeaponHandler* piece = WeaponPiece(*left, id, type, length);
            piece->weaponHandType = WeaponHandType::Left;
            weapon->otherWeapon = piece;
        }
        if (type == WeaponType::SamuraiSword) {
            GameObject* sheath = CreatePrimitive(PrimitiveType::Cylinder, "Sheath");
            sheath->transform()->SetParent(root.transform(), false);
            sheath->transform()->SetLocalScale({0.05f, 0.4f, 0.05f});
            weapon->otherParts = sheath;
        }
    });
}
}  // namespace

void RegisterWeaponTemplates() {
    RegisterWeapon(0, WeaponType::Punch);
    StaticWeaponData::EnsureBuilt();
    for (const auto& [id, row] : StaticWeaponData::weaponMap()) if (row) RegisterWeapon(id, row->weaponType);
}

void RegisterTemplates() {
    RegisterWeaponTemplates();
    Resources::RegisterTemplate(kHeroTemplate, [](GameObject& root) {
        root.set_tag("Player");
        BuildHumanoid(root, Color(0.25f, 0.55f, 0.95f, 1));
        Child(root.transform(), "Camera", {0, 2.0f, -2.5f});
        auto* animator = root.AddComponent<Animator>(HeroController());
        animator->set_applyRootMotion(true);
        // the body walls and props stop (the steering moves it); the rigid body follows it
        auto* rigid = root.AddComponent<Rigidbody>();
        rigid->set_isKinematic(true);
        rigid->set_constraints(RigidbodyConstraints::FreezeRotation);
        auto* capsule = root.AddComponent<CapsuleCollider>();
        capsule->set_center({0, 1.0f, 0});
        capsule->set_height(2.0f);
        capsule->set_radius(0.35f);
        root.AddComponent<AnimatorHandler>();
        root.AddComponent<DetectorHandler>();
        auto* body = root.AddComponent<BodyNode>();
        body->onLeftHandIK = true;
        body->psSuccess = BodyEffect(root, "SuccessEffect", Color(1.0f, 0.9f, 0.3f, 1), 1.0f);
        body->psPower = BodyEffect(root, "PowerEffect", Color(1.0f, 0.35f, 0.2f, 1), 1.0f);
        ParticleSystem* aura = BodyEffect(root, "BodyMeshEffect", Color(0.5f, 0.8f, 1.0f, 0.6f), 1.0f);
        body->psMesh = aura->gameObject()->AddComponent<MeshParticleEffect>();
        root.AddComponent<NoError>();
        root.AddComponent<CharacterJoystickHandler>();
    });
    Resources::RegisterTemplate(BodyNode::kPotionTemplate, [](GameObject& root) {
        GameObject* flask = CreatePrimitive(PrimitiveType::Cylinder, "Flask");
        flask->transform()->SetParent(root.transform(), false);
        flask->transform()->SetLocalScale({0.08f, 0.1f, 0.08f});
        flask->GetComponent<MeshRenderer>()->material()->set_color(Color(0.9f, 0.15f, 0.2f, 1));
    });
    RegisterSkinTemplates();
    const PetStyle kStyles[] = {PetStyle::Throw, PetStyle::Healer, PetStyle::Tank, PetStyle::FireLauncher,
                                PetStyle::StraightBullet};
    const Color kColors[] = {{0.95f, 0.8f, 0.2f, 1}, {0.7f, 0.45f, 0.25f, 1}, {0.55f, 0.55f, 0.58f, 1},
                             {0.85f, 0.25f, 0.2f, 1}, {0.35f, 0.85f, 0.45f, 1}};
    for (int id = 1; id <= 5; ++id) {
        PetStyle style = kStyles[id - 1];
        Color color = kColors[id - 1];
        Resources::RegisterTemplate(PetTemplate(id), [style, color](GameObject& root) {
            root.set_tag("Follower");
            BuildHumanoid(root, color, 0.45f);
            root.AddComponent<Animator>(PetController());
            root.AddComponent<AnimatorHandler>();
            root.AddComponent<NoError>();
            root.AddComponent<Seeker>();
            auto* path = root.AddComponent<AIPath>();
            path->maxSpeed = 0.0f;
            auto* pet = root.AddComponent<QV_PetHandler>();
            pet->style = style;
            pet->aIPath = path;
            pet->attackDist = 6.0f;
        });
    }
}

}  // namespace hero_templates

namespace hero_templates {
namespace {

// What the hero's side reads of the room while it stands: the hero and the enemies placed with
// it. Nothing else of a battle runs here: no pause, no pets joining, no game over.
class RoomBattle final : public Behaviour, public BattleContext {
public:
    Handle<DetectorHandler> hero;
    std::vector<Handle<DetectorHandler>> enemies;

    DetectorHandler* Hero() const override { return hero.get(); }
    Transform* HeroTransform() const override { return hero ? hero->transform() : nullptr; }
    Units Enemies() const override {
        Units units;
        for (const auto& unit : enemies)
            if (unit) units.push_back(unit.get());
        return units;
    }
    Units ProtectedObjects() const override { return {}; }
    Units Pets() const override { return {}; }
    std::vector<GameObject*> BreakableItems() const override { return {}; }
    bool IsPauseBattle() const override { return false; }
    bool HitsSuspended() const override { return false; }
    int MissionFloorNumber() const override { return 0; }
    float RunSpeedRate() const override { return 0; }
    bool IsBoss(DetectorHandler*) const override { return false; }
    bool NoShootDmg(DetectorHandler*) const override { return false; }
    void GameOver() override {}
    void Revive(int, bool) override {}
    void AddPet(DetectorHandler*) override {}
    void TauntEnemies(DetectorHandler*, float) override {}
    void BossDefeated(DetectorHandler&) override {}

protected:
    void Awake() override {
        world_ = World::Current();
        if (world_) world_->Provide<BattleContext>(*this);
    }
    void OnDestroy() override {
        if (world_) world_->Withdraw<BattleContext>(*this);
    }

private:
    World* world_ = nullptr;
};

GameObject* Block(const char* name, Vector3 at, Vector3 size, Color color, int layer) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube, name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(size);
    go->GetComponent<MeshRenderer>()->material()->set_color(color);
    go->set_layer(layer);
    if (!go->GetComponent<BoxCollider>()) go->AddComponent<BoxCollider>();
    return go;
}

// The hero (steered by the joystick or the keyboard, the first catalogue weapon in hand) at
// `start`, its pet beside it, two enemies to lock on to, the follow camera and the input canvas.
void PlaceHeroSide(Vector3 start, std::initializer_list<Vector3> enemiesAt, Color sky) {
    GameObject* hero = Resources::Instantiate(kHeroTemplate, start, Quaternion::identity());
    auto* room = GameObject::Create("RoomBattle")->AddComponent<RoomBattle>();
    room->hero = hero->GetComponent<DetectorHandler>();
    auto* body = hero->GetComponent<BodyNode>();
    body->Setup();
    body->InitHandNode();
    StaticWeaponData::EnsureBuilt();
    int firstWeapon = StaticWeaponData::weaponMap().empty() ? 0 : StaticWeaponData::weaponMap().begin()->first;
    body->ChangeWeaponVisual(firstWeapon);
    for (Vector3 at : enemiesAt) {
        GameObject* dummy = Block("Enemy", at + Vector3(0, 0.9f, 0), {1, 1.8f, 1}, Color(0.8f, 0.2f, 0.25f, 1), 0);
        dummy->set_tag("Enemy");
        auto* unit = dummy->AddComponent<DetectorHandler>();
        unit->teamIndex = 1;
        room->enemies.push_back(unit);
    }
    GameObject* pet = Resources::Instantiate(PetTemplate(1), start + Vector3(2, 0, 0), Quaternion::identity());
    auto* petHandler = pet->GetComponent<QV_PetHandler>();
    petHandler->SetMaxHp(100);
    petHandler->currentHp = 100;
    petHandler->TeleportToPlayer();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = sky;
    auto* follow = cameraObject->AddComponent<v3rdPersonCamera>();
    follow->myCameraDistance = 9.0f;
    follow->yMaxLimit = 40.0f;

    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = GameObject::Create("BattleInput");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<EnemyTargetHandler>();
    auto* holder = canvasObject->AddComponent<UI_JoystickHolder>();
    GameObject* stick = GameObject::Create("MoveJoystick", canvas->rectTransform());
    holder->moveJoystick = stick->AddComponent<Joystick>();
    follow->SetMainTarget(hero->transform());
}

void BuildRoom() {
    RegisterTemplates();
    auto& settings = RenderSettings::Current();
    settings.ambientLight = Color(0.4f, 0.42f, 0.46f, 1);

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.8f;

    GameObject* floor = CreatePrimitive(PrimitiveType::Plane, "Floor");
    floor->transform()->SetLocalScale({2.4f, 1, 3.6f});
    floor->GetComponent<MeshRenderer>()->material()->set_color(Color(0.55f, 0.6f, 0.5f, 1));
    const Color stone(0.62f, 0.6f, 0.58f, 1);
    constexpr int kWallLayer = 10;
    Block("WallAcross", {0, 1, 5}, {6, 2, 0.5f}, stone, kWallLayer);
    Block("WallNorth", {0, 1, 18}, {24, 2, 0.5f}, stone, kWallLayer);
    Block("WallSouth", {0, 1, -18}, {24, 2, 0.5f}, stone, kWallLayer);
    Block("WallEast", {12, 1, 0}, {0.5f, 2, 36}, stone, kWallLayer);
    Block("WallWest", {-12, 1, 0}, {0.5f, 2, 36}, stone, kWallLayer);

    constexpr int kGroundLayer = 8;
    GameObject* ground = GameObject::Create("Ground");
    ground->set_layer(kGroundLayer);
    ground->transform()->SetPosition({0, -0.25f, 0});
    ground->AddComponent<BoxCollider>()->set_size({24, 0.5f, 36});
    BuildNavMeshFromColliders({.floorLayers = 1 << kGroundLayer, .obstacleLayers = 1 << kWallLayer});
    PlaceHeroSide({0, 0, 0}, {Vector3(0, 0, 9), Vector3(-7, 0, 5)}, Color(0.55f, 0.7f, 0.85f, 1));
}

// The first fight room of area 1 in daylight, as the stage flow loads it; the room builds its nav
// mesh on its first frame.
void BuildArea1Room() {
    RegisterTemplates();
    map_content::RegisterRoomTemplates();
    Resources::Instantiate(StageRooms::MapFolder(1) + "/Env_Day", {}, Quaternion::identity());
    Resources::Instantiate(map_content::RoomPath(1, 1), {}, Quaternion::identity());
    Vector3 start = map_content::HeroStart();
    PlaceHeroSide(start, {start + Vector3(-3, 0, 12), start + Vector3(4, 0, 16)}, Color(0.55f, 0.72f, 0.9f, 1));
}

}  // namespace

void RegisterRoomScene() {
    if (!SceneManager::IsRegistered(kRoomScene)) SceneManager::Register(kRoomScene, BuildRoom);
    if (!SceneManager::IsRegistered(kArea1RoomScene)) SceneManager::Register(kArea1RoomScene, BuildArea1Room);
}

}  // namespace hero_templates

/*
 * Builds the hero, its skins, the weapons and the pets in code and registers each as a template
 * with Resources, so that an Instantiate call on the path runs the builder on a new object. The
 * two animator controllers decide which clip plays when, and events in the clips arm blows and
 * launch shots at set times. The scene builders call RegisterTemplates first, because the
 * Instantiate calls that follow need its paths. PlaceHeroSide then sets up a playable hero, a pet,
 * dummies, a camera and input, with a RoomBattle answering as the BattleContext. RegisterRoomScene
 * hands the scene builders to SceneManager by name.
 */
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
#include "battle/looks/BodyLooks.h"
#include "battle/looks/LooksParade.h"
#include "battle/looks/MeshKit.h"
#include "battle/looks/MotionClips.h"
#include "battle/looks/WeaponLooks.h"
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

// Clips are one-shot unless loop is set. The states that leave by ExitTime(1.0f) use one-shot
// clips, while looping ones wait for a flag instead.
std::shared_ptr<AnimationClipData> Clip(const std::string& name, float length, bool loop = false) {
    return AnimationClipData::Make(name, length, loop);
}

// The position is local to the parent, so it is set once the object already hangs under it.
Transform* Child(Transform* parent, const std::string& name, Vector3 local) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(local);
    return go->transform();
}

}  // namespace

// Makes a new controller on each call, so the hero template and each skin get an instance of their
// own. States come first, then the transitions, because FindState has to find a state by name
// before a transition can be added to it.
std::shared_ptr<AnimatorController> HeroController() {
    auto controller = std::make_shared<AnimatorController>("Hero");
    // Transitions and other code reach these parameters by their exact string, so renaming one
    // here means renaming it in each If, IfNot and Greater below as well.
    for (const char* flag : {"Run", "CanSprint", "MeleeAttack", "MeleeSprintAttack", "ShootAttack", "Dead", "Revive",
                             "Roll", "GunAttack", "RifleAttack", "OnStab", "SubAction", "Skill"})
        controller->AddParameter(flag, Param::Bool);
    for (const char* value : {"Axis_Horizontal", "Axis_Vertical", "WeaponType", "CustomAnimatorRandomValue"})
        controller->AddParameter(value, Param::Float);
    // Run plays at the speed held in this parameter, so it starts at 1. Left at 0, the run clip
    // would stand still until something set it.
    controller->AddParameter("RunMultiplier", Param::Float).defaultFloat = 1.0f;
    controller->AddParameter("ShootCount", Param::Int);
    controller->AddParameter("GetHit", Param::Trigger);

    auto& base = controller->AddLayer("Base Layer");
    base.ikPass = true;  // the left hand grips the weapon
    // Idle has to stay the first state added, since the steering code below fetches it with
    // states.front().
    base.AddState("Idle", Clip("idle", 1.5f, true)).AddBehaviour<BehaviourIdle>().AddBehaviour<BehaviourSetMass>();
    auto run = Clip("run", 0.8f, true);
    run->rootVelocity = {0.0f, 0.0f, kRunSpeed};
    // This reference is used again far below, after many more AddState calls, so it relies on a
    // state keeping its address while others are added.
    auto& runState = base.AddState("Run", run);
    runState.speedParameter = "RunMultiplier";
    runState.AddBehaviour<BehaviourRun>().AddBehaviour<RunEnd_CanChangeTarget>();

    // The blow is armed from 0.2 to 0.45 of a 0.7 clip, with the camera shake at 0.3 falling
    // inside that window. If the clip's length changes, these times have to move with it, or the
    // blow no longer matches the swing.
    auto melee = Clip("melee_attack", 0.7f);
    // the blow lands between arming and disarming the hand's hit node
    melee->AddEvent(0.05f, "SetCannotMoveFalse").AddEvent(0.2f, "EnableRightWeaponDetection");
    melee->AddEvent(0.3f, "__ShakeCameraElastic", 0.1f).AddEvent(0.45f, "DisableWeaponDetection");
    base.AddState("MeleeAttack", melee).AddBehaviour<BehaviorPlayerMeleeAttack>();
    auto sprint = Clip("sprint_attack", 0.9f);
    // Twice the running speed over a 0.9 clip: played in full, the sprint attack covers as much
    // ground as 1.8 seconds of running. The hit window, 0.35 to 0.6, lies in the middle of that
    // dash.
    sprint->rootVelocity = {0.0f, 0.0f, 2.0f * kRunSpeed};
    sprint->AddEvent(0.35f, "EnableRightWeaponDetection").AddEvent(0.6f, "DisableWeaponDetection");
    // The attack clears its own flag at 0.8, just before the clip ends at 0.9. If the flag were
    // still set on return to Idle, the transition there would start the sprint attack again.
    sprint->AddEvent(0.8f, "SetSprintAttackFalse");
    base.AddState("MeleeSprintAttack", sprint).AddBehaviour<BehaviorPlayerMeleeSprintAttack>();
    auto shot = Clip("shoot", 0.5f);
    // The projectile is switched on at 0.2 and off at 0.4, both within the 0.5 clip. A repeated
    // shot plays the clip from its start, so each round of the volley passes both events again.
    shot->AddEvent(0.05f, "SetCannotMoveFalse").AddEvent(0.2f, "EnableProjectile").AddEvent(0.4f, "DisableProjectile");
    auto& shotState = base.AddState("ShootAttack", shot);
    shotState.AddBehaviour<BehaviorPlayerShootAttack>();
    // another shot follows while the volley lasts
    shotState.AddTransition("ShootAttack").If("ShootAttack").IfNot("Run").Greater("ShootCount", 0).ExitTime(1.0f).Duration(0.05f);
    base.AddState("GetHit", Clip("get_hit", 0.4f)).AddBehaviour<BehaviorFreezePosition>();
    auto roll = Clip("roll", 0.6f);
    // Roll distance follows from speed and length: 1.5 times the run speed for 0.6 gives as much
    // ground as 0.9 seconds of running, if the roll plays to its end.
    roll->rootVelocity = {0.0f, 0.0f, 1.5f * kRunSpeed};
    base.AddState("Roll", roll).AddBehaviour<ResetChatacterRoll>();
    // Dead gets no timed way out and is left off the list of states that return to Idle, so the
    // hero stays down until another flag, such as Revive, moves it on.
    base.AddState("Dead", Clip("die", 1.2f));
    base.AddState("Revive", Clip("revive", 1.0f)).AddBehaviour<ResetChatacterParameter>();
    base.AddState("Skill", Clip("skill", 1.2f)).AddBehaviour<BehaviourDamageManipulation>();
    // the poses the tutorial rooms set: the staged run into a room and the stance while the
    // first skills are offered; each hands over to play as soon as the player moves, the run to
    // Idle once it is over
    base.AddState("RunRoll", Clip("run_roll", 1.0f));
    base.AddState("RunTUT", Clip("run_tut", 1.0f));
    base.AddState("RunRoll_Idle", Clip("run_roll_idle", 1.5f, true));
    // the landing out of the teleport into an area's start room: crouched, then up and ready,
    // handed over to play at once when the player moves
    base.AddState("StartMission", Clip("start_mission", 1.0f));

    // steering and attacks
    auto& idle = base.states.front();
    // Run and Idle mirror each other on one flag: setting Run starts the run and clearing it ends
    // it. Neither waits for an exit time, so steering answers at once, with a 0.1 blend.
    idle.AddTransition("Run").If("Run").Duration(0.1f);
    runState.AddTransition("Idle").IfNot("Run").Duration(0.1f);
    // Collects the states an attack may start from. The four poses join Idle and Run in the loop
    // below, so the hero can strike straight out of a staged pose without passing through Idle
    // first.
    std::vector<AnimatorState*> standing = {&idle, &runState};
    for (const char* pose : {"RunRoll", "RunTUT", "RunRoll_Idle", "StartMission"}) {
        // FindState gives a const pointer, but the layer itself is not const here, so the cast may
        // be used to add transitions. The names must match the AddState calls exactly, as the
        // result is used without a null check.
        auto* state = const_cast<AnimatorState*>(base.FindState(pose));
        state->AddTransition("Run").If("Run").Duration(0.1f);
        // RunRoll_Idle loops and has no natural end, so it gets no timed exit and holds until the
        // player moves or attacks. The other three are one-shot and fall back to Idle when they
        // finish.
        if (std::string(pose) != "RunRoll_Idle") state->AddTransition("Idle").ExitTime(1.0f).Duration(0.1f);
        standing.push_back(state);
    }
    // Each attack needs its own flag set and Run clear, so movement wins over attacking. A player
    // who holds the stick and presses attack keeps running until the stick is let go.
    for (auto* from : standing) {
        from->AddTransition("MeleeAttack").If("MeleeAttack").IfNot("Run").Duration(0.1f);
        from->AddTransition("MeleeSprintAttack").If("MeleeSprintAttack").IfNot("Run").Duration(0.1f);
        from->AddTransition("ShootAttack").If("ShootAttack").IfNot("Run").Duration(0.1f);
    }
    for (const char* attack : {"MeleeAttack", "MeleeSprintAttack", "ShootAttack", "GetHit", "Roll", "Revive", "Skill"}) {
        auto* state = const_cast<AnimatorState*>(base.FindState(attack));
        // Exit times are fractions of the clip. With Run set, an action can be cut short at 0.6 of
        // its length, so the 0.5 shot can give way to running after 0.3 and the 1.2 skill after
        // 0.72. Without Run it plays out and then goes to Idle.
        state->AddTransition("Run").If("Run").ExitTime(0.6f).Duration(0.1f);
        state->AddTransition("Idle").ExitTime(1.0f).Duration(0.1f);
    }
    // Bool flags stay set until something clears them, so these transitions must not re-enter
    // their own state; otherwise a held Dead would restart the fall over and over. GetHit is a
    // trigger instead of a bool and goes without that guard.
    base.AddAnyStateTransition("Dead").If("Dead").CanTransitionToSelf(false);
    base.AddAnyStateTransition("Revive").If("Revive").CanTransitionToSelf(false);
    base.AddAnyStateTransition("GetHit").If("GetHit");
    base.AddAnyStateTransition("Roll").If("Roll").CanTransitionToSelf(false);
    base.AddAnyStateTransition("Skill").If("Skill").CanTransitionToSelf(false);
    // Comes last, when all states and clips are in place for it to work on. gunInLeftHand agrees
    // with HandTypeOf, which puts the Gun type in the left hand.
    looks::AnimateController(*controller, {.fadeOnDeath = false, .gunInLeftHand = true});
    return controller;
}

// Smaller than the hero's machine: Idle and Run follow one flag, while Shoot, Skill and Dead can
// cut in from any state. Each pet template calls this when it is built, so pets do not share a
// controller.
std::shared_ptr<AnimatorController> PetController() {
    auto controller = std::make_shared<AnimatorController>("Pet");
    for (const char* flag : {"Idle", "Run", "Shoot", "Skill", "Dead", "Revive"}) controller->AddParameter(flag, Param::Bool);
    auto& base = controller->AddLayer("Base Layer");
    base.AddState("Idle", Clip("pet_idle", 1.0f, true)).AddTransition("Run").If("Run");
    base.AddState("Run", Clip("pet_run", 0.6f, true)).AddTransition("Idle").IfNot("Run");
    auto shoot = Clip("pet_shoot", 0.6f);
    // The shot leaves halfway through the 0.6 clip, and the skill below likewise takes effect at
    // 0.5 of its 1.0 clip. A state left before that moment never reaches its event.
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
    // Dead is left out on purpose of the returns to Idle: its own way out waits for the Revive
    // flag, and the Revive clip then plays to its end and leads back to Idle.
    for (const char* state : {"Shoot", "Skill", "Revive"})
        const_cast<AnimatorState*>(base.FindState(state))->AddTransition("Idle").ExitTime(1.0f).Duration(0.1f);
    const_cast<AnimatorState*>(base.FindState("Dead"))->AddTransition("Revive").If("Revive");
    looks::AnimateController(*controller, {.pet = true});
    return controller;
}

// Maps ids 1 to 5 to a template name and gives an empty string for any other id, so 0 or 6 never
// reads outside the table. Callers that may hold such an id have to check for the empty result
// before instantiating.
std::string PetTemplate(int petId) {
    static const char* const kNames[] = {"Pet_Bird", "Pet_Squirrel", "Pet_Stone", "Pet_Dragon", "Pet_Slime"};
    return petId >= 1 && petId <= 5 ? kNames[petId - 1] : std::string();
}

// Here scale goes straight into the body's height, so the mesh itself is built to size. Skins do
// it differently: they build at the standard height and pass their scale on separately.
void BuildHumanoid(GameObject& root, Color color, float scale) {
    looks::BodyStyle style;
    style.height = scale;
    style.main = color;
    style.legs = looks::Shade(color, 0.45f);
    style.accent = Color(0.42f, 0.26f, 0.14f, 1);
    style.wear = looks::wear::ShortHair;
    looks::BuildBody(root, style);
}

namespace {
// One row of the skin table. The path is a bare pointer, so it must point to text that lives as
// long as the templates do, as string literals do.
struct SkinLook {
    const char* path;
    Color color;
    float scale;
    unsigned wear;
    Color hair;
};

// Legs and trim are shades of the main colour, so a new skin needs just one clothing colour and a
// hair colour. The row's scale is not used here; BuildSkin passes it on as FinalScale.
looks::BodyStyle SkinStyle(const SkinLook& skin) {
    looks::BodyStyle style;
    style.main = skin.color;
    style.legs = looks::Shade(skin.color, 0.5f);
    style.trim = looks::Shade(skin.color, 0.35f);
    style.accent = skin.hair;
    style.wear = skin.wear;
    return style;
}

void BuildSkin(GameObject& root, const SkinLook& skin) {
    // The skin's look is one group moved onto the wearer; its holders are the skin's nodes.
    GameObject* look = GameObject::Create("SkinLook", root.transform());
    looks::BodyStyle style = SkinStyle(skin);
    // The body must be built before the package is filled, because the holders below are looked up
    // by name among the nodes it creates.
    looks::BuildBody(*look, style);
    auto* package = root.AddComponent<CharSkinPackage>();
    package->animationController = HeroController();
    package->MovingGO.push_back(look);
    package->weaponNodeRight_Holder = look->transform()->Find("WeaponNode_Right");
    package->weaponNodeLeft_Holder = look->transform()->Find("WeaponNode_Left");
    package->LegNodeRight_Holder = look->transform()->Find("RightLegAdjust");
    package->LegNodeLeft_Holder = look->transform()->Find("LeftLegAdjust");
    package->WeaponModel = package->weaponNodeRight_Holder;
    package->FinalScale = skin.scale;
    // two variants: the plain body and a darker one on the same bones
    auto* generator = root.AddComponent<SuperSkinGenerator>();
    // The order of skinParts is the variant index: 0 is the plain body and 1 the dark one added
    // below. Find is used without a null check, so the body mesh has to keep the name "Body".
    generator->skinParts.push_back(look->transform()->Find("Body")->gameObject());
    // Starts as a copy of the plain style and changes just main and legs, so trim, hair and worn
    // pieces stay the same in both variants.
    looks::BodyStyle dark = style;
    dark.main = looks::Shade(style.main, 0.6f);
    dark.legs = looks::Shade(style.legs, 0.6f);
    auto* darkBody = looks::AddBodyMesh(look->transform(), looks::FindRig(look->transform()), dark, "BodyDark");
    generator->skinParts.push_back(darkBody->gameObject());
}

// An effect object on the body, switched off until played.
ParticleSystem* BodyEffect(GameObject& root, const char* name, Color color, float height) {
    GameObject* go = GameObject::Create(name, root.transform());
    go->transform()->SetLocalPosition({0, height, 0});
    auto* effect = go->AddComponent<ParticleSystem>();
    effect->main.startColor = color;
    go->AddComponent<ParticleSystemRenderer>();
    // Switched off once its components are on. The caller keeps the returned pointer, since the
    // object has to be made active again before the effect can show.
    go->SetActive(false);
    return effect;
}
// The pets: a bird, a squirrel, a stone golem, a little dragon and a slime.
looks::BodyStyle PetLook(int petId) {
    namespace w = looks::wear;
    looks::BodyStyle s;
    // All pets share this height; they differ in colour, worn pieces and, for some, breadth and
    // bulk.
    s.height = 0.45f;
    switch (petId) {
        case 1:
            s.main = {0.95f, 0.8f, 0.2f, 1};
            s.skin = {0.98f, 0.88f, 0.35f, 1};
            s.legs = {1.0f, 0.6f, 0.15f, 1};
            s.trim = s.legs;
            s.accent = {0.9f, 0.55f, 0.15f, 1};
            s.wear = w::Beak | w::Wings | w::Crest;
            s.bulk = 0.8f;
            break;
        case 2:
            s.main = {0.7f, 0.45f, 0.25f, 1};
            s.skin = {0.78f, 0.55f, 0.32f, 1};
            s.legs = s.main;
            s.accent = {0.85f, 0.6f, 0.35f, 1};
            s.wear = w::CatEars | w::Tail | w::Belly;
            break;
        case 3:
            s.main = {0.55f, 0.55f, 0.58f, 1};
            s.skin = {0.62f, 0.6f, 0.6f, 1};
            s.legs = {0.45f, 0.45f, 0.48f, 1};
            s.trim = {0.35f, 0.35f, 0.38f, 1};
            s.accent = {0.3f, 0.85f, 0.9f, 1};
            s.breadth = 1.5f;
            s.bulk = 1.6f;
            s.wear = w::ShoulderPlates | w::Visor;
            break;
        case 4:
            s.main = {0.85f, 0.25f, 0.2f, 1};
            s.skin = {0.9f, 0.35f, 0.25f, 1};
            s.legs = s.main;
            s.accent = {0.98f, 0.75f, 0.25f, 1};
            s.wear = w::Snout | w::Horns | w::Wings | w::Tail | w::Spikes;
            break;
        // Id 5 lands here, and so would any id outside 1 to 4, so an unknown pet still gets a
        // body. Skin and legs keep the style's defaults.
        default:
            s.main = {0.35f, 0.85f, 0.45f, 1};
            s.wear = w::Blob;
            break;
    }
    return s;
}
}  // namespace

void RegisterSkinTemplates() {
    namespace w = looks::wear;
    const Color brown(0.42f, 0.26f, 0.14f, 1), black(0.12f, 0.1f, 0.1f, 1), blond(0.95f, 0.82f, 0.45f, 1);
    const SkinLook kSkins[] = {
        {"Skin/Girl_1", {0.95f, 0.45f, 0.6f, 1}, 0.95f, w::Ponytail | w::Skirt, brown},
        {"Skin/Girl_2", {0.8f, 0.3f, 0.75f, 1}, 0.9f, w::Ponytail | w::Skirt, black},
        {"Skin/Girl_3", {0.95f, 0.6f, 0.3f, 1}, 0.95f, w::Ponytail, blond},
        {"Skin/Girl_4", {0.6f, 0.35f, 0.9f, 1}, 1.0f, w::Ponytail | w::Cape, {0.9f, 0.9f, 0.95f, 1}},
        {"Skin/Girl_5", {0.3f, 0.8f, 0.8f, 1}, 0.92f, w::ShortHair | w::Skirt, {0.2f, 0.35f, 0.7f, 1}},
        {"Skin/Girl_6", {0.9f, 0.85f, 0.35f, 1}, 0.97f, w::Ponytail | w::Goggles, {0.75f, 0.3f, 0.15f, 1}},
        {"Skin/Boy_1", {0.3f, 0.45f, 0.8f, 1}, 1.05f, w::ShortHair, brown},
        {"Skin/Boy_2", {0.35f, 0.7f, 0.35f, 1}, 1.1f, w::ShortHair | w::ShoulderPlates, black},
        {"Skin/Boy_3", {0.55f, 0.4f, 0.3f, 1}, 1.0f, w::Hood, blond},
        {"Skin/Cat_1", {0.95f, 0.7f, 0.4f, 1}, 0.8f, w::CatEars | w::Tail | w::ShortHair, {0.95f, 0.6f, 0.3f, 1}},
        {"Skin/Squid_Pink", {1.0f, 0.55f, 0.7f, 1}, 0.85f, w::Tentacles, {1.0f, 0.45f, 0.6f, 1}},
        {"Skin/FemaleLeaderV3", {0.85f, 0.2f, 0.3f, 1}, 1.0f, w::Ponytail | w::Cape | w::ShoulderPlates, black},
        {"Skin/2400601", {0.6f, 0.6f, 0.65f, 1}, 1.0f, w::Helmet | w::ChestPlate, {0.3f, 0.8f, 1.0f, 1}},
        // the showcase skin, in gold and a little taller
        {BodyNode::kShowcaseSkin, {0.95f, 0.78f, 0.25f, 1}, 1.12f, w::ShortHair | w::Cape | w::ShoulderPlates, blond},
    };
    // The lambda copies the row, because kSkins is a local array that is gone by the time a
    // template is instantiated.
    for (const SkinLook& skin : kSkins)
        Resources::RegisterTemplate(skin.path, [skin](GameObject& root) { BuildSkin(root, skin); });
}

// Paired weapons count as TwoHand here, the same as one-piece two-handers; IsPair tells them apart
// later. A type not listed falls to the right hand, so a new two-handed kind has to be added here
// by hand.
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

// How the body's weapon nodes sit on the hands (BodyNode mounts them so): a model held in a
// node turns back by it, so it lies in the fist as a hand at rest holds it.
const Quaternion kRightMount = Quaternion::Euler(-5, 180, -12);
// Both mounts must stay equal to the turns BodyNode gives its weapon nodes. Changing one side
// alone would leave the model lying crooked in the fist.
const Quaternion kLeftMount = Quaternion::Euler(180, 180, 0);

// Builds one held piece: the model, its hit box and its handler. The hand type is left to the
// caller, since a pair calls this twice and gives the two pieces different hands.
WeaponHandler* WeaponPiece(GameObject& root, int id, WeaponType type, bool leftHand) {
    GameObject* model = looks::HoldWeapon(root.transform(), type, Color(0.85f, 0.7f, 0.3f, 1), leftHand ? kLeftMount : kRightMount);
    model->set_name("Blade");
    // the hit node, switched on only while a swing's clip arms it; the body sizes it per swing
    auto* box = root.AddComponent<BoxCollider>();
    // As a trigger the box reports overlaps without pushing anything away. It starts disabled, so
    // a weapon that is merely carried hits nothing.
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
        // Only a left-hand type gets the left mount here. A TwoHand type counts as not left, so
        // its main piece sits in the right hand, and for a pair the second piece is added below.
        WeaponHandler* weapon = WeaponPiece(root, id, type, HandTypeOf(type) == WeaponHandType::Left);
        weapon->weaponHandType = HandTypeOf(type);
        // For a pair such as daggers, the root is the right piece and carries the TwoHand type,
        // while a child holds the left piece. The main weapon reaches the other through
        // otherWeapon, so code that arms or hides a pair can start from the root.
        if (IsPair(type)) {
            GameObject* left = GameObject::Create("LeftPiece", root.transform());
            WeaponHandler* piece = WeaponPiece(*left, id, type, true);
            piece->weaponHandType = WeaponHandType::Left;
            weapon->otherWeapon = piece;
        }
        if (type == WeaponType::SamuraiSword) {
            looks::MeshKit kit;
            kit.Paint(Color(0.12f, 0.1f, 0.12f, 1)).Taper({0, -0.45f, 0}, 0.035f, 0.03f, 0.9f, {}, 6, 0.6f);
            kit.Paint(Color(0.85f, 0.7f, 0.3f, 1)).Taper({0, 0.38f, 0}, 0.042f, 0.042f, 0.05f, {}, 6, 0.6f);
            weapon->otherParts = looks::AttachModel(root.transform(), "Sheath", kit.Finish("Sheath"));
        }
    });
}
}  // namespace

void RegisterWeaponTemplates() {
    // Fists get id 0 without needing a catalogue row, so there is a weapon to fall back on even
    // when the catalogue is empty; PlaceHeroSide counts on this.
    RegisterWeapon(0, WeaponType::Punch);
    // The catalogue has to be built before its map is read, or the loop could find nothing to
    // register. Null rows are skipped and get no template.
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
        // Root motion goes with the rootVelocity values set on the run, sprint attack and roll
        // clips in HeroController.
        animator->set_applyRootMotion(true);
        // the body walls and props stop (the steering moves it); the rigid body follows it
        auto* rigid = root.AddComponent<Rigidbody>();
        rigid->set_isKinematic(true);
        rigid->set_constraints(RigidbodyConstraints::FreezeRotation);
        auto* capsule = root.AddComponent<CapsuleCollider>();
        // Centre 1 and height 2 make the capsule reach from 0 to 2, so the root's origin lies at
        // the feet and the hero can be placed directly at floor height.
        capsule->set_center({0, 1.0f, 0});
        capsule->set_height(2.0f);
        capsule->set_radius(0.35f);
        root.AddComponent<AnimatorHandler>();
        root.AddComponent<DetectorHandler>();
        auto* body = root.AddComponent<BodyNode>();
        // Goes together with ikPass on the controller's base layer; the left-hand grip needs both.
        body->onLeftHandIK = true;
        body->psSuccess = BodyEffect(root, "SuccessEffect", Color(1.0f, 0.9f, 0.3f, 1), 1.0f);
        body->psPower = BodyEffect(root, "PowerEffect", Color(1.0f, 0.35f, 0.2f, 1), 1.0f);
        ParticleSystem* aura = BodyEffect(root, "BodyMeshEffect", Color(0.5f, 0.8f, 1.0f, 0.6f), 1.0f);
        // The mesh effect sits on the same object as the aura, which BodyEffect has already
        // switched off, so the two are turned on together.
        body->psMesh = aura->gameObject()->AddComponent<MeshParticleEffect>();
        root.AddComponent<NoError>();
        root.AddComponent<CharacterJoystickHandler>();
    });
    Resources::RegisterTemplate(BodyNode::kPotionTemplate, [](GameObject& root) {
        looks::MeshKit kit;
        kit.Paint(Color(0.9f, 0.15f, 0.2f, 1)).Ball({0, 0, 0}, {0.06f, 0.06f, 0.06f}, 7, 4);
        kit.Paint(Color(0.85f, 0.85f, 0.9f, 1)).Taper({0, 0.04f, 0}, 0.022f, 0.02f, 0.06f, {}, 6);
        kit.Paint(Color(0.55f, 0.35f, 0.2f, 1)).Taper({0, 0.1f, 0}, 0.024f, 0.024f, 0.02f, {}, 6);
        looks::AttachModel(root.transform(), "Flask", kit.Finish("Flask"));
    });
    RegisterSkinTemplates();
    // Indexed by id minus one, in step with the names in PetTemplate and the cases in PetLook: id
    // 3 is Pet_Stone, has the broad grey body and gets Tank. A sixth pet means extending all three
    // and the loop's limit.
    const PetStyle kStyles[] = {PetStyle::Throw, PetStyle::Healer, PetStyle::Tank, PetStyle::FireLauncher,
                                PetStyle::StraightBullet};
    for (int id = 1; id <= 5; ++id) {
        PetStyle style = kStyles[id - 1];
        looks::BodyStyle look = PetLook(id);
        // style and look are captured by value because both are locals of one loop pass, while the
        // builder runs later, once for each pet instantiated.
        Resources::RegisterTemplate(PetTemplate(id), [style, look](GameObject& root) {
            root.set_tag("Follower");
            looks::BuildBody(root, look);
            root.AddComponent<Animator>(PetController());
            root.AddComponent<AnimatorHandler>();
            root.AddComponent<NoError>();
            root.AddComponent<Seeker>();
            auto* path = root.AddComponent<AIPath>();
            // The path follower starts at speed 0, so a new pet stays put until something gives it
            // a speed.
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
    // Units are held by Handle instead of raw pointer, so a destroyed hero or enemy reads as empty
    // here and does not leave a dangling pointer.
    Handle<DetectorHandler> hero;
    std::vector<Handle<DetectorHandler>> enemies;

    DetectorHandler* Hero() const override { return hero.get(); }
    Transform* HeroTransform() const override { return hero ? hero->transform() : nullptr; }
    // Builds a new list on each call and leaves out enemies whose object is gone. It checks
    // existence, not health, so a unit at zero hit points is still listed while its object lives.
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
        // The world is remembered so that OnDestroy withdraws from the same one this was provided
        // to, whatever is current by then. With no current world both steps are skipped.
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
    // Adds a collider only if the cube came without one, so a block never carries two.
    if (!go->GetComponent<BoxCollider>()) go->AddComponent<BoxCollider>();
    return go;
}

// The hero (steered by the joystick or the keyboard, the first catalogue weapon in hand) at
// `start`, its pet beside it, two enemies to lock on to, the follow camera and the input canvas.
void PlaceHeroSide(Vector3 start, std::initializer_list<Vector3> enemiesAt, Color sky) {
    GameObject* hero = Resources::Instantiate(kHeroTemplate, start, Quaternion::identity());
    auto* room = GameObject::Create("RoomBattle")->AddComponent<RoomBattle>();
    // The hero is entered in the battle context before its body is set up, so anything that asks
    // for the hero during the steps below already gets it.
    room->hero = hero->GetComponent<DetectorHandler>();
    auto* body = hero->GetComponent<BodyNode>();
    body->Setup();
    body->InitHandNode();
    StaticWeaponData::EnsureBuilt();
    // Takes the first entry of the weapon map, or id 0, the fists, when the map is empty. Either
    // way the hand nodes are initialised before a weapon is put in them.
    int firstWeapon = StaticWeaponData::weaponMap().empty() ? 0 : StaticWeaponData::weaponMap().begin()->first;
    body->ChangeWeaponVisual(firstWeapon);
    for (Vector3 at : enemiesAt) {
        // a training dummy in a soldier's body; its box is what the hero's aim and blows find
        GameObject* dummy = GameObject::Create("Enemy");
        // The box is 1.8 high and centred on the dummy, so raising the dummy by 0.9 makes it stand
        // from 0 to 1.8 above the given point. The look is lowered by the same 0.9 to bring its
        // feet back to the floor.
        dummy->transform()->SetPosition(at + Vector3(0, 0.9f, 0));
        dummy->AddComponent<BoxCollider>()->set_size({1, 1.8f, 1});
        GameObject* look = GameObject::Create("Look", dummy->transform());
        look->transform()->SetLocalPosition({0, -0.9f, 0});
        looks::BodyStyle soldier;
        soldier.main = Color(0.8f, 0.2f, 0.25f, 1);
        soldier.legs = looks::Shade(soldier.main, 0.5f);
        soldier.accent = Color(0.9f, 0.5f, 0.4f, 1);
        soldier.wear = looks::wear::Helmet | looks::wear::ShoulderPlates;
        looks::BuildBody(*look, soldier);
        dummy->set_tag("Enemy");
        auto* unit = dummy->AddComponent<DetectorHandler>();
        unit->teamIndex = 1;
        room->enemies.push_back(unit);
    }
    // Pet 1 is the bird. It is first placed two units beside the start, given full health, and
    // then moved by its own TeleportToPlayer, which comes after the hero exists.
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
    // Done last, when the hero, the camera and the input objects all exist.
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
    // The plane's base size is 10 by 10, so this scale gives 24 by 36, the same area as the walls
    // enclose and the ground box covers.
    floor->transform()->SetLocalScale({2.4f, 1, 3.6f});
    floor->GetComponent<MeshRenderer>()->material()->set_color(Color(0.55f, 0.6f, 0.5f, 1));
    const Color stone(0.62f, 0.6f, 0.58f, 1);
    constexpr int kWallLayer = 10;
    // Spans x from -3 to 3 at z 5, right between the hero at the origin and the first dummy at z
    // 9. The second dummy at x -7 stands past its end, so one target is behind cover and the other
    // is in the open.
    Block("WallAcross", {0, 1, 5}, {6, 2, 0.5f}, stone, kWallLayer);
    Block("WallNorth", {0, 1, 18}, {24, 2, 0.5f}, stone, kWallLayer);
    Block("WallSouth", {0, 1, -18}, {24, 2, 0.5f}, stone, kWallLayer);
    Block("WallEast", {12, 1, 0}, {0.5f, 2, 36}, stone, kWallLayer);
    Block("WallWest", {-12, 1, 0}, {0.5f, 2, 36}, stone, kWallLayer);

    constexpr int kGroundLayer = 8;
    GameObject* ground = GameObject::Create("Ground");
    ground->set_layer(kGroundLayer);
    // Half of the 0.5 thickness below zero puts the top of the box at exactly height 0, level with
    // the visible floor. The plane is just for show; this box is the floor that the nav mesh
    // reads.
    ground->transform()->SetPosition({0, -0.25f, 0});
    ground->AddComponent<BoxCollider>()->set_size({24, 0.5f, 36});
    // Layers are passed as bit masks, so layer 8 becomes 256 and layer 10 becomes 1024. The ground
    // and walls have to stand before this call, and a wall on another layer would not count as an
    // obstacle.
    BuildNavMeshFromColliders({.floorLayers = 1 << kGroundLayer, .obstacleLayers = 1 << kWallLayer});
    PlaceHeroSide({0, 0, 0}, {Vector3(0, 0, 9), Vector3(-7, 0, 5)}, Color(0.55f, 0.7f, 0.85f, 1));
}

// The first fight room of area 1 in daylight, as the stage flow loads it; the room builds its nav
// mesh on its first frame.
void BuildArea1Room() {
    RegisterTemplates();
    // The room and its surroundings come from templates, so these are registered before the two
    // Instantiate calls below.
    map_content::RegisterRoomTemplates();
    Resources::Instantiate(StageRooms::MapFolder(1) + "/Env_Day", {}, Quaternion::identity());
    Resources::Instantiate(map_content::RoomPath(1, 1), {}, Quaternion::identity());
    Vector3 start = map_content::HeroStart();
    // Dummies are placed relative to the room's own start point, 12 and 16 units ahead and a
    // little to either side, so they move along if the start changes.
    PlaceHeroSide(start, {start + Vector3(-3, 0, 12), start + Vector3(4, 0, 16)}, Color(0.55f, 0.72f, 0.9f, 1));
}

}  // namespace

void RegisterRoomScene() {
    // The check lets this function be called more than once and keeps a scene that is already
    // registered. The builder itself runs when the scene is loaded, not here.
    if (!SceneManager::IsRegistered(kRoomScene)) SceneManager::Register(kRoomScene, BuildRoom);
    if (!SceneManager::IsRegistered(kArea1RoomScene)) SceneManager::Register(kArea1RoomScene, BuildArea1Room);
    looks::RegisterParadeScenes();
}

}  // namespace hero_templates

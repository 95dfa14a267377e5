/*
 * Assembles the deciding part of an enemy: MakeAction and MakeBoss add a controller to the enemy's
 * root, copy its variant counts from the template row and attach the extras its traits ask for.
 * For a boss with turrets, BossTurretRing builds them at Start and hands their animators to
 * Boss_62038_Skill1. From there a shot runs through animation: the skill plays "Shooting" on a
 * turret, the clip raises TurretFire, and the TurretGun on that turret restarts its gun object.
 */
#include "battle/enemies/BossAIControllerMakers.h"

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/WeaponTemplates.h"
#include "battle/enemies/Boss_62038_Skill1.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "platform/render/Renderer.h"

#include "battle/enemies/BossAIController.h"
#include "battle/enemies/Enemy62046.h"
#include "battle/enemies/EnemyAIMiniBossHandler.h"
#include "battle/enemies/EnemyTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace boss_controller_makers {

namespace {

// Where the skill's summon appears, beside the enemy and facing the way it faces.
constexpr eng::Vector3 kSummonSlot{2.0f, 0.0f, 1.0f};
// A summoned helper is half as tough and strong as the stage's row makes it.
constexpr float kSummonScale = 0.5f;

EnemyAIController* MakeAction(eng::GameObject& root, const EnemyTemplateRow& row) {
    auto* ai = root.AddComponent<EnemyAIMiniBossHandler>();
    ai->maxAttackIndex = row.maxAttackIndex;
    ai->maxShootingIndex = row.maxShootingIndex;
    ai->maxOtherActionIndex = row.maxOtherActionIndex;
    ai->haveHalfHpSkill = row.Has(enemy_traits::HalfHpSkill);
    if (ai->haveHalfHpSkill) {
        eng::GameObject* slot = eng::GameObject::Create("SummonPoint", root.transform());
        slot->transform()->SetLocalPosition(kSummonSlot);
        ai->summonSpawnPoint = {slot->transform()};
        ai->summonPrefabNumber = {SummonIdFor(row.id)};
        ai->summonAbilityScaler = {kSummonScale};
    }
    return ai;
}

// A turret's gun: its shot animation's event switches its shooter off and on, which fires it.
class TurretGun final : public eng::Behaviour {
public:
    eng::Handle<ProjectileDetector> gun;

protected:
    void Awake() override {
        // The component is added before its gun is assigned, so the handler reads the field when
        // the event arrives instead of capturing it here.
        RegisterMessage("TurretFire", [this](const eng::MessageArg&) {
            if (!gun) return;
            // The gun stays active after a shot, and switching on an active object changes
            // nothing; switching it off first lets the next event fire too.
            gun->gameObject()->SetActive(false);
            gun->gameObject()->SetActive(true);
        });
    }
};

std::shared_ptr<eng::AnimatorController> TurretController() {
    static std::shared_ptr<eng::AnimatorController> built;
    if (built) return built;
    built = std::make_shared<eng::AnimatorController>("Turret");
    auto& layer = built->AddLayer("Base Layer");
    layer.AddState("Idle", eng::AnimationClipData::Make("turret_idle", 1.0f, true));
    layer.defaultState = "Idle";
    auto shot = eng::AnimationClipData::Make("turret_shot", 0.4f);
    shot->AddEvent(0.1f, "TurretFire");
    layer.AddState("Shooting", shot).AddTransition("Idle").ExitTime(1.0f).Duration(0.0f);
    return built;
}

// The boss's ring of turrets along the arena's long sides, set up once the boss stands in its
// room and gone with the boss.
class BossTurretRing final : public eng::Behaviour {
public:
    static constexpr float kSideX = 8.5f;
    static constexpr float kFirstZ = -18.0f;
    // Twelve turrets on a side leave eleven gaps, so a row runs from -18 to 18.
    static constexpr float kSpacingZ = 36.0f / 11.0f;

protected:
    void Start() override {
        auto* unit = gameObject()->GetComponent<DetectorHandler>();
        // The ring has no parent, so it would outlive the boss without the Destroy calls in Update
        // and OnDestroy.
        eng::GameObject* ring = eng::GameObject::Create("Boss_62038_Skill1");
        ring_ = ring;
        auto* skill = ring->AddComponent<Boss_62038_Skill1>();
        eng::Prefab bullet = eng::Resources::LoadTemplate(weapon_templates::kEnemyBullet);
        for (int i = 0; i < Boss_62038_Skill1::kTurretCount; ++i) {
            float side = i < Boss_62038_Skill1::kTurretCount / 2 ? -kSideX : kSideX;
            // Turret 0 stands at x -8.5, z -18; turret 12 starts the other side at x 8.5, z -18;
            // turret 23 ends it at z 18.
            float z = kFirstZ + kSpacingZ * static_cast<float>(i % (Boss_62038_Skill1::kTurretCount / 2));
            eng::GameObject* turret = eng::CreatePrimitive(eng::PrimitiveType::Cylinder, eng::Format("Turret{0}", i));
            turret->transform()->SetParent(ring->transform(), false);
            turret->transform()->SetPosition({side, 0.5f, z});
            turret->transform()->SetLocalScale({0.6f, 0.5f, 0.6f});
            skill->pd_ani.push_back(turret->AddComponent<eng::Animator>(TurretController()));
            eng::GameObject* gunObject = eng::GameObject::Create("Gun", turret->transform());
            // Switched off before the shooter is added, so that nothing is fired during set-up; by
            // the first TurretFire the owner and the bullet template are in place.
            gunObject->SetActive(false);
            auto* gun = gunObject->AddComponent<ProjectileDetector>();
            gun->owner = unit;
            if (bullet) gun->Templates = {bullet};
            turret->AddComponent<TurretGun>()->gun = gun;
        }
    }
    void Update() override {
        auto* unit = gameObject()->GetComponent<DetectorHandler>();
        // The turrets go at death, even while the dead boss's object still exists. OnDestroy
        // covers a boss removed without dying.
        if (ring_ && unit && unit->IsDead()) Destroy(ring_.get());
    }
    void OnDestroy() override {
        if (ring_) Destroy(ring_.get());
    }

private:
    eng::Handle<eng::GameObject> ring_;
};

EnemyAIController* MakeBoss(eng::GameObject& root, const EnemyTemplateRow& row) {
    auto* ai = root.AddComponent<BossAIController>();
    ai->maxAttackIndex = row.maxAttackIndex;
    ai->maxShootingIndex = row.maxShootingIndex;
    if (row.Has(enemy_traits::ModeSwitch)) root.AddComponent<Enemy62046>();
    if (row.Has(enemy_traits::Turrets)) root.AddComponent<BossTurretRing>();
    return ai;
}

}  // namespace

// Takes the highest soldier id that is above the fallback and not above enemyId, so the rows may
// come in any order. With a fallback of 100 and soldiers 110, 130 and 150, enemy 138 gets 130,
// while enemy 105 gets the fallback.
int SummonIdFor(int enemyId) {
    int best = enemy_templates::kFallbackEnemyId;
    for (const EnemyTemplateRow& row : enemy_templates::Rows())
        if (row.kind == EnemyKind::Soldier && row.id <= enemyId && row.id > best) best = row.id;
    return best;
}

void Install() {
    enemy_templates::SetControllerMaker(EnemyControllerKind::Action, MakeAction);
    enemy_templates::SetControllerMaker(EnemyControllerKind::Boss, MakeBoss);
}

}  // namespace boss_controller_makers

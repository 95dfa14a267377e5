#pragma once
// Units that record the hits handed to them, hit volumes and shooters on plain objects, and
// contacts delivered straight to the volume, for the weapons' tests.
#include <cmath>
#include <optional>
#include <vector>

#include "CombatFixture.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/WeaponLayers.h"
#include "battle/combat/WeaponTemplates.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/skills/BattleSkillManager.h"
#include "platform/physics/Collider.h"
#include "support/FakeBattleContext.h"

namespace weapon_testing {

// A unit that keeps every hit it is handed instead of applying it.
class RecordingUnit : public DetectorHandler {
public:
    struct Hit {
        DetectorHandler* attacker = nullptr;
        std::optional<DamageInfo> info;
        eng::Vector3 at;
        float time = 0;
    };
    std::vector<Hit> hits;
    // the hit kills: the unit counts as dead from then on
    bool diesOnHit = false;
    void GetHit(DetectorHandler* attacker, eng::Vector3 hitPosition, std::optional<DamageInfo> damageInfo,
                bool = false) override {
        hits.push_back({attacker, damageInfo, hitPosition, eng::Time::time()});
        if (diesOnHit) isDead = true;
    }
    int LastDamage() const { return hits.empty() || !hits.back().info ? -1 : hits.back().info->damage; }
};

class WeaponTest : public combat_testing::CombatTest {
protected:
    // what the weapons read of the battle: the hero and the enemies the test puts there
    testing_support::FakeBattleContext context;

    void SetUp() override {
        CombatTest::SetUp();
        weapon_templates::RegisterTemplates();
        WeaponLayers::Ensure();
    }
    // The hero's lock-on picks the unit (a lock-on that does not choose again by itself).
    void LockOn(DetectorHandler* unit) {
        if (EnemyTargetHandler::instance == nullptr) {
            auto* targeting = eng::GameObject::Create("Targeting")->AddComponent<EnemyTargetHandler>();
            targeting->set_enabled(false);
        }
        EnemyTargetHandler::instance->target = unit;
    }
    // The run has taken these skills, in order.
    static void TakeSkills(const std::vector<MainSkillType>& kinds) {
        BattleSkillManager::listOfSkill.clear();
        for (MainSkillType kind : kinds) {
            BattleSkill skill;
            skill.mainSkillType = kind;
            BattleSkillManager::listOfSkill.push_back(skill);
        }
    }
    // A recording unit of that role and team with a box collider, at a position.
    RecordingUnit* Unit(RoleType role, int team, const char* tag, eng::Vector3 at = {}, float hp = 1000) {
        auto* unit = MakeUnit<RecordingUnit>(role, tag);
        unit->gameObject()->set_tag(tag);
        unit->teamIndex = team;
        unit->_baseHp = hp;
        unit->currentHp = hp;
        unit->transform()->SetPosition(at);
        unit->gameObject()->AddComponent<eng::BoxCollider>();
        return unit;
    }
    // A switched-off shooter under the owner (or on its own) firing the template.
    ProjectileDetector* Shooter(DetectorHandler* owner, ShootType type,
                                const char* bullet = weapon_templates::kEnemyBullet) {
        auto* go = eng::GameObject::Create("Gun", owner ? owner->transform() : nullptr);
        go->SetActive(false);
        auto* shooter = go->AddComponent<ProjectileDetector>();
        shooter->Templates = {eng::Resources::LoadTemplate(bullet)};
        shooter->shootType = type;
        shooter->owner = owner;
        return shooter;
    }
    // Switches the shooter on, which fires its volley; it is switched off again for the next.
    static void Fire(ProjectileDetector* shooter) {
        shooter->gameObject()->SetActive(false);
        shooter->gameObject()->SetActive(true);
    }
    std::vector<ProjectileMover*> Bullets() {
        std::vector<ProjectileMover*> live;
        for (auto* b : tw.world().FindObjectsOfType<ProjectileMover>(true))
            if (!b->gameObject()->IsDestroyPending()) live.push_back(b);
        return live;
    }
    // The yaw of a bullet relative to a reference yaw, in (-180, 180].
    static float RelativeYaw(const eng::Transform* t, float reference) {
        float d = std::fmod(t->eulerAngles().y - reference + 540.0f, 360.0f) - 180.0f;
        return d <= -179.999f ? 180.0f : d;
    }
    static eng::Collider* ColliderOf(eng::Component* c) { return c->gameObject()->GetComponent<eng::Collider>(); }
    void Enter(eng::Component* volume, eng::Collider* other) { tw.world().SendTriggerEnter(*volume->gameObject(), other); }
    void Exit(eng::Component* volume, eng::Collider* other) { tw.world().SendTriggerExit(*volume->gameObject(), other); }
};

}  // namespace weapon_testing

#pragma once
// A combat world with units that traps can touch: each victim stands on a capsule collider, as
// fighters do, and traps are built inactive and then woken, as templates are.
#include "../combat/CombatFixture.h"
#include "battle/combat/TrapBase.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace trap_testing {

class TrapTest : public combat_testing::CombatTest {
protected:
    // A unit at full hit points on a capsule (and a kinematic body, so that physics reports it).
    DetectorHandler* MakeVictim(RoleType role, float hp, int team, eng::Vector3 at = {}) {
        auto* unit = MakeFighter(role, hp);
        unit->teamIndex = team;
        unit->transform()->SetPosition(at);
        unit->gameObject()->set_tag(role == RoleType::Player ? "Player" : role == RoleType::Pet ? "Follower" : "Enemy");
        unit->gameObject()->AddComponent<eng::CapsuleCollider>();
        unit->gameObject()->AddComponent<eng::Rigidbody>()->set_isKinematic(true);
        return unit;
    }

    // A trap of kind T with a node trigger of that radius, woken once `configure` has set it up.
    template <class T>
    T* MakeTrap(GameTrapType type, AttackTargetType target, const std::function<void(T&)>& configure = {},
                float nodeRadius = 1.0f, eng::Vector3 at = {}) {
        auto* go = eng::GameObject::Create("trap");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* node = eng::GameObject::Create("node", go->transform());
        auto* sphere = node->AddComponent<eng::SphereCollider>();
        sphere->set_isTrigger(true);
        sphere->set_radius(nodeRadius);
        auto* trap = go->AddComponent<T>();
        trap->trapType = type;
        trap->targetType = target;
        auto* trapNode = node->AddComponent<TrapDetectorNode>();
        trapNode->trap = trap;
        trap->trapNode = trapNode;
        if (configure) configure(*trap);
        go->SetActive(true);
        return trap;
    }

    // Gives the trap its own unit with these maximum hit points, on that team.
    static DetectorHandler* GiveTrapUnit(TrapBase& trap, float hp, int team) {
        auto* own = trap.gameObject()->AddComponent<DetectorHandler>();
        own->roleType_ = RoleType::Object;
        own->_baseHp = hp;
        own->currentHp = hp;
        own->teamIndex = team;
        return own;
    }

    static void Touch(TrapBase& trap, DetectorHandler& victim) {
        trap.TriggerEnter(victim.GetComponent<eng::CapsuleCollider>());
    }
    static float Lost(const DetectorHandler& unit) { return unit.MaxHp() - unit.currentHp; }
};

}  // namespace trap_testing

#pragma once
// A headless battle room for end-to-end weapon tests: the battle hub, the hero made from its
// template holding a bow with its shooters armed, the lock-on targeting and a follow camera,
// and stand-in enemies (a damageable unit with a body) placed at will. Build it after the
// TestWorld; the hero then picks its targets and shoots on its own.
#include "platform/core/Math.h"

namespace eng {
class GameObject;
}
class BattleManager;
class DetectorHandler;
class ProjectileDetector;

namespace testing_support {

class BowRoom {
public:
    // The bow: the first shooting weapon of the catalogue.
    static constexpr int kBowId = 12001;

    // Registers the hero's and the weapons' templates, makes the hub, the hero at `heroAt`
    // (melee attack `attack`, shooting attack `attack`, `hp` hit points) and the targeting.
    explicit BowRoom(eng::Vector3 heroAt = {}, float attack = 25, float hp = 100);

    // A stand-in enemy of the hub: tag "Enemy", team 1, a solid box body, full hit points.
    DetectorHandler* AddEnemy(eng::Vector3 at, float hp = 60);

    BattleManager* hub = nullptr;
    DetectorHandler* hero = nullptr;
    ProjectileDetector* bow = nullptr;
};

}  // namespace testing_support

/*
 * Forwards static reads to the battle context that the current world provides, and gives the
 * answers of no battle when there is none: null, an empty list, false or zero. The look-up is
 * repeated on each call and nothing is cached, so the answers follow the context as it is provided
 * and withdrawn.
 */
#include "battle/session/BattleContext.h"

#include "platform/core/World.h"

BattleContext* BattleContext::Current() {
    eng::World* world = eng::World::Current();
    return world != nullptr ? world->Service<BattleContext>() : nullptr;
}

DetectorHandler* BattleContext::CurrentHero() {
    BattleContext* battle = Current();
    return battle != nullptr ? battle->Hero() : nullptr;
}

eng::Transform* BattleContext::CurrentHeroTransform() {
    BattleContext* battle = Current();
    return battle != nullptr ? battle->HeroTransform() : nullptr;
}

BattleContext::Units BattleContext::CurrentEnemies() {
    BattleContext* battle = Current();
    return battle != nullptr ? battle->Enemies() : Units{};
}

BattleContext::Units BattleContext::CurrentProtectedObjects() {
    BattleContext* battle = Current();
    return battle != nullptr ? battle->ProtectedObjects() : Units{};
}

BattleContext::Units BattleContext::CurrentPets() {
    BattleContext* battle = Current();
    return battle != nullptr ? battle->Pets() : Units{};
}

std::vector<eng::GameObject*> BattleContext::CurrentBreakableItems() {
    BattleContext* battle = Current();
    return battle != nullptr ? battle->BreakableItems() : std::vector<eng::GameObject*>{};
}

bool BattleContext::CurrentIsPauseBattle() {
    BattleContext* battle = Current();
    return battle != nullptr && battle->IsPauseBattle();
}

bool BattleContext::CurrentHitsSuspended() {
    BattleContext* battle = Current();
    // Without a battle this is false, so a caller that only asks here does not hold hits back
    // outside one.
    return battle != nullptr && battle->HitsSuspended();
}

int BattleContext::CurrentMissionFloorNumber() {
    BattleContext* battle = Current();
    return battle != nullptr ? battle->MissionFloorNumber() : 0;
}

float BattleContext::CurrentRunSpeedRate() {
    BattleContext* battle = Current();
    // Zero is neutral for a bonus kept as a fraction: speed * (1 + 0) leaves the speed as it was.
    return battle != nullptr ? battle->RunSpeedRate() : 0.0f;
}

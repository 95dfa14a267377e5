/*
 * Keeps quest counts for combat code, reached through one static pointer that Awake sets and
 * OnDestroy clears. A counter never written reads as 0.
 */
#include "battle/session/BattleQuestCounterManager.h"

#include <algorithm>

#include "platform/core/StaticReset.h"

BattleQuestCounterManager* BattleQuestCounterManager::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { BattleQuestCounterManager::instance = nullptr; });
}

// Relies on AddComponent running Awake at once, since that is what sets the instance returned
// below.
BattleQuestCounterManager& BattleQuestCounterManager::Get() {
    if (instance == nullptr) {
        eng::Log::Warning("BattleQuestCounterManager: the scene has none; a hidden one is made");
        auto* go = eng::GameObject::Create("BattleQuestCounterManager");
        go->AddComponent<BattleQuestCounterManager>();
    }
    return *instance;
}

void BattleQuestCounterManager::Awake() { instance = this; }

void BattleQuestCounterManager::OnDestroy() {
    // A newer manager may have taken the pointer, and the old one must not clear it.
    if (instance == this) instance = nullptr;
}

void BattleQuestCounterManager::AddCounter(QuestCounterType type, int value) {
    // A missing entry starts at 0, so the first add needs no set-up.
    _counters[type] += value;
}

void BattleQuestCounterManager::SetCounter(QuestCounterType type, int value) {
    _counters[type] = value;
}

void BattleQuestCounterManager::RefreshHighestDamage(int damage) {
    highestDamage = std::max(highestDamage, damage);
}

int BattleQuestCounterManager::GetResultCounter(QuestCounterType type) const {
    auto it = _counters.find(type);
    return it == _counters.end() ? 0 : it->second;
}

void BattleQuestCounterManager::Clear() {
    highestDamage = 0;
    _counters.clear();
}

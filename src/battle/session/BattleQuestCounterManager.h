#pragma once
// The per-battle tally of quest counters: traps triggered, deaths, boomers killed, the protected
// target's health and the highest single damage dealt to a unit other than the hero.
#include <map>

#include "data/types/QuestCounterType.h"
#include "platform/Engine.h"

class BattleQuestCounterManager final : public eng::Behaviour {
public:
    static BattleQuestCounterManager* instance;  // the scene's manager, or null

    // Combat code records into the scene's manager; a scene built without one gets a hidden
    // manager made on first use (logged once) so that a trap hit or a kill never faults.
    static BattleQuestCounterManager& Get();

    std::map<QuestCounterType, int> _counters;
    int highestDamage = 0;

    void AddCounter(QuestCounterType type, int value);
    void SetCounter(QuestCounterType type, int value);
    void RefreshHighestDamage(int damage);
    int GetResultCounter(QuestCounterType type) const;
    void Clear();

protected:
    void Awake() override;
    void OnDestroy() override;
};

#pragma once
// The buff list of a damageable unit: a tick every quarter second over its buffs, a newer buff
// of a kind replacing the older one in place, and removal once a buff's effect ticks are spent.
#include <memory>
#include <string>
#include <vector>

#include "battle/combat/GameBuff.h"
#include "platform/core/Component.h"
#include "data/rules/CombatTypes.h"

class DetectorHandler;

class BuffDetectorHandler final : public eng::Behaviour {
public:
    using BuffPtr = std::shared_ptr<GameBuff>;
    static constexpr float TIME_TO_ROLL = 0.25f;

    int healCount = 0;
    int angerLevel = 0;
    int brokenLevel = 0;
    std::vector<BuffPtr> buffs;
    float selfTimer = TIME_TO_ROLL;
    float tempRunSpeed = 1;
    // The floating text of the last heal tick ("+ 20"), kept for whoever shows it.
    std::string lastHealText;

    DetectorHandler* detectorHandler();

    void AddBuff(BuffType in_type, float in_valueScale, float in_activeTime, float in_totalCount,
                 float in_activeChance, DetectorHandler* in_sender);
    void AddBuffByPercentageValue(BuffType in_type, float in_activeTime, float in_totalCount, float in_activeChance,
                                  float in_valueScale);
    void AddBuffByRealValue(BuffType in_type, float in_activeTime, float in_totalCount, float in_activeChance,
                            int in_value);
    void QV_AddBuff(BuffType in_type, float in_damage, DetectorHandler* in_attacker);
    // The chance roll, the value by kind and the merge; false when the roll dropped the buff.
    bool AddBuff(BuffPtr in_buff);
    void ActiveBuff(const BuffPtr& in_buff);
    void RemoveBuff(const BuffPtr& in_buff);
    void RemoveAllBuff();
    // The unit, then every living enemy within _maxDis in order of rising distance from it.
    std::vector<DetectorHandler*> getChainHitList(float _maxDis);

    // The kind's buff in the list, or null.
    GameBuff* Find(BuffType type) const;

protected:
    void Update() override;

private:
    void SetValueByKind(GameBuff& buff);
    void FirstActivation(GameBuff& buff);
    void EffectTick(GameBuff& buff);
    void RemovalEffect(GameBuff& buff);
    void ShowEffect(GameBuff& buff, const char* prefix);

    DetectorHandler* detectorHandler_ = nullptr;
};

#pragma once
// Turns the battle's skill pool into offers: which skills the hero may still take, draws without
// repetition, the draw weights, the three-offer draw of the skill choices, and the fixed pick
// lists of the encounters that hand out a skill directly. It keeps no state: it reads the pool
// and the skills the hero has taken. Every draw takes the random source it rolls with (the
// world's by default), so a caller or a test can make it repeatable.
#include <array>
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "data/types/BattleSkill.h"

class QV_SkillDataFilter {
public:
    // The ids of the pool, in pool order.
    static std::vector<int> GetCurrentProgressAvailableSkillList();
    // Copies of each skill the hero holds.
    static std::map<MainSkillType, int> makePlayerSkillFile();
    // The ids of which the hero holds no copy, in input order.
    static std::vector<int> FilterPlayerSkill_Simple(const std::vector<int>& ids);
    // Each pool entry as many times as copies of it may still be taken in one pick of `perPick`
    // copies; an id the pool lacks is logged and skipped.
    static std::vector<BattleSkill> FilterPlayerSkill_Advanced(const std::vector<int>& ids, int perPick);

    // Up to `amount` takeable entries, without repetition, in random order; the weights play no
    // part here.
    static std::vector<BattleSkill> GetNewSkill(const std::vector<int>& ids, int amount,
                                                eng::RandomSource& source = eng::Random::Source());
    // One drawn entry; an entry of skill None (id 0, which taking ignores) when nothing is
    // takeable, with a warning.
    static BattleSkill GetNewSkill(const std::vector<int>& ids, eng::RandomSource& source = eng::Random::Source());
    static std::vector<int> GetNewSkillById(const std::vector<int>& ids, int amount,
                                            eng::RandomSource& source = eng::Random::Source());
    static int GetNewSkillById(const std::vector<int>& ids, eng::RandomSource& source = eng::Random::Source());
    static std::vector<MainSkillType> GetNewSkillBySkillType(const std::vector<int>& ids, int amount,
                                                             eng::RandomSource& source = eng::Random::Source());
    static MainSkillType GetNewSkillBySkillType(const std::vector<int>& ids,
                                                eng::RandomSource& source = eng::Random::Source());

    // One (id, weight) pair per id in input order: factor x 100, 10 % less per rarity class the
    // skill stands above `drawRare`.
    static std::vector<eng::Vector2> SetSkillListWithRare(int drawRare, const std::vector<int>& ids);

    // The three offers of a skill choice: every takeable skill shuffled, then weighted picks of
    // three repeated until they differ, at most kOfferPasses times (a repeat that survives the
    // last pass stays: fewer than three takeable skills cannot give three different ones).
    static std::array<int, 3> DrawThreeSkillOffers(eng::RandomSource& source = eng::Random::Source());
    static constexpr int kOfferDrawRare = 5;
    static constexpr int kOfferPasses = 101;

    // The heal-or-power encounter's list; each entry equally likely.
    static std::vector<MainSkillType> GetHealOrPowerFullList();
    static MainSkillType GetHealOrPower(eng::RandomSource& source = eng::Random::Source());
    // The life-for-power encounter's list; the extra life drops out once the hero holds it.
    static std::vector<int> GetHPForSkillFullList();
    static std::vector<int> GetHPForSkilllList();
    static int GetHPForSkill(eng::RandomSource& source = eng::Random::Source());
};

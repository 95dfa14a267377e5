/*
 * Decides which battle skills can still be offered and draws from them at random. Each draw starts
 * from a list of ids, which FilterPlayerSkill_Advanced checks against the battle's pool and the
 * skills already held; GetNewSkill then takes entries without putting them back, and the other
 * GetNewSkill variants only convert its result. DrawThreeSkillOffers adds weights on top of that
 * draw. The heal and power lists at the end are fixed and do not use the pool.
 */
#include "battle/skills/QV_SkillDataFilter.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/profile/HalvoUtils.h"

using MST = MainSkillType;

namespace {
int HeldCount(const std::map<MST, int>& held, MST skill) {
    auto it = held.find(skill);
    return it == held.end() ? 0 : it->second;
}

// The id and type variants share this one draw, so the same ids, held skills and random state give
// the same skills in the same order.
template <class Out, class Pick>
std::vector<Out> Picked(const std::vector<int>& ids, int amount, eng::RandomSource& source, Pick pick) {
    std::vector<Out> out;
    for (const BattleSkill& entry : QV_SkillDataFilter::GetNewSkill(ids, amount, source)) out.push_back(pick(entry));
    return out;
}
}  // namespace

std::vector<int> QV_SkillDataFilter::GetCurrentProgressAvailableSkillList() { return StaticBattleSkill::Pool().keys(); }

// Counts entries per type: a skill listed twice in listOfSkill has count 2. Types not held are
// absent from the map, which HeldCount reads as 0.
std::map<MST, int> QV_SkillDataFilter::makePlayerSkillFile() {
    std::map<MST, int> held;
    for (const BattleSkill& skill : BattleSkillManager::listOfSkill) ++held[skill.mainSkillType];
    return held;
}

// Stricter than the advanced filter: one held copy removes a skill whatever its maximum level, and
// the pool is not consulted.
std::vector<int> QV_SkillDataFilter::FilterPlayerSkill_Simple(const std::vector<int>& ids) {
    const std::map<MST, int> held = makePlayerSkillFile();
    std::vector<int> out;
    for (int id : ids)
        if (HeldCount(held, static_cast<MST>(id)) == 0) out.push_back(id);
    return out;
}

std::vector<BattleSkill> QV_SkillDataFilter::FilterPlayerSkill_Advanced(const std::vector<int>& ids, int perPick) {
    const std::map<MST, int> held = makePlayerSkillFile();
    const BattleSkillPool& pool = StaticBattleSkill::Pool();
    std::vector<BattleSkill> candidates;
    for (int id : ids) {
        const BattleSkill* entry = pool.find(id);
        if (entry == nullptr) {
            eng::Log::ErrorF("battle skill {0} is not in this battle's pool; it is not offered", id);
            continue;
        }
        const int h = HeldCount(held, entry->mainSkillType);
        // Offers at most perPick copies and never past maxLevel. With maxLevel 5 and perPick 3,
        // holding 1 gives min(5, 4) - 1 = 3 copies, holding 4 gives 1 and holding 5 gives 0. A
        // skill with maxLevel 1 gets one copy, and only while it is not held.
        const int copies = entry->maxLevel != 1 ? std::min(entry->maxLevel, h + perPick) - h : (h == 0 ? 1 : 0);
        for (int i = 0; i < copies; ++i) candidates.push_back(*entry);
    }
    return candidates;
}

std::vector<BattleSkill> QV_SkillDataFilter::GetNewSkill(const std::vector<int>& ids, int amount,
                                                         eng::RandomSource& source) {
    // One copy per pick means a draw repeats a skill only if its id is repeated in ids.
    std::vector<BattleSkill> candidates = FilterPlayerSkill_Advanced(ids, 1);
    const int n = std::min(amount, static_cast<int>(candidates.size()));
    std::vector<BattleSkill> drawn;
    for (int k = 0; k < n; ++k) {
        // The upper bound has to be exclusive, as the result is used as an index. Erasing the
        // drawn entry shrinks the range for the next pass.
        const int i = eng::Random::Range(source, 0, static_cast<int>(candidates.size()));
        drawn.push_back(candidates[i]);
        candidates.erase(candidates.begin() + i);
    }
    return drawn;
}

// Callers have to expect MST::None, which stands for an empty draw; the single id and type
// variants pass it on.
BattleSkill QV_SkillDataFilter::GetNewSkill(const std::vector<int>& ids, eng::RandomSource& source) {
    std::vector<BattleSkill> drawn = GetNewSkill(ids, 1, source);
    if (!drawn.empty()) return drawn.front();
    eng::Log::Warning("no battle skill is left to draw; none is offered");
    BattleSkill none;
    none.mainSkillType = MST::None;
    return none;
}

std::vector<int> QV_SkillDataFilter::GetNewSkillById(const std::vector<int>& ids, int amount,
                                                     eng::RandomSource& source) {
    return Picked<int>(ids, amount, source, [](const BattleSkill& e) { return static_cast<int>(e.mainSkillType); });
}

int QV_SkillDataFilter::GetNewSkillById(const std::vector<int>& ids, eng::RandomSource& source) {
    return static_cast<int>(GetNewSkill(ids, source).mainSkillType);
}

std::vector<MST> QV_SkillDataFilter::GetNewSkillBySkillType(const std::vector<int>& ids, int amount,
                                                            eng::RandomSource& source) {
    return Picked<MST>(ids, amount, source, [](const BattleSkill& e) { return e.mainSkillType; });
}

MST QV_SkillDataFilter::GetNewSkillBySkillType(const std::vector<int>& ids, eng::RandomSource& source) {
    return GetNewSkill(ids, source).mainSkillType;
}

std::vector<eng::Vector2> QV_SkillDataFilter::SetSkillListWithRare(int drawRare, const std::vector<int>& ids) {
    const BattleSkillPool& pool = StaticBattleSkill::Pool();
    std::vector<eng::Vector2> weights;
    for (int id : ids) {
        const BattleSkill* entry = pool.find(id);
        if (entry == nullptr) {
            eng::Log::ErrorF("battle skill {0} is not in this battle's pool; it gets no weight", id);
            continue;
        }
        const float d = static_cast<float>(entry->DrawRare);
        const float r = static_cast<float>(drawRare);
        // A skill rarer than drawRare loses a tenth of its weight for each step above it: DrawRare
        // 4 against drawRare 1 gives (10 - 4 + 1) / 10 * 100 = 70, times DrawFactor. At or below
        // drawRare the weight is the full 100 times DrawFactor.
        const float weight = entry->DrawRare > drawRare ? (10 - d + r) / 10 * 100 * entry->DrawFactor
                                                        : entry->DrawFactor * 100;
        weights.push_back({static_cast<float>(id), weight});
    }
    return weights;
}

std::array<int, 3> QV_SkillDataFilter::DrawThreeSkillOffers(eng::RandomSource& source) {
    const std::vector<int> candidates = GetNewSkillById(GetCurrentProgressAvailableSkillList(), 999, source);
    const std::vector<eng::Vector2> pairs = SetSkillListWithRare(kOfferDrawRare, candidates);
    if (pairs.empty()) {
        eng::Log::Warning("no battle skill is left to offer");
        return {0, 0, 0};
    }
    // Weights are taken from pairs, not from candidates, because ids missing from the pool were
    // skipped there; this way an index into one list fits the other.
    std::vector<float> weights;
    for (const eng::Vector2& pair : pairs) weights.push_back(pair.y);
    // Equal starting values make the check below fail, so the first pass always draws.
    std::array<int, 3> picks = {1, 1, 1};
    for (int pass = 0; pass < kOfferPasses; ++pass) {
        // A pass redraws all three picks, not just the equal ones. The passes are limited, so the
        // offers can still contain duplicates, and with fewer than three pairs they must.
        if (picks[0] != picks[1] && picks[0] != picks[2] && picks[1] != picks[2]) break;
        for (int& pick : picks) pick = HalvoUtils::GetRandomByPercent(weights, source);
    }
    std::array<int, 3> offers{};
    // The id travelled as a float in x and is turned back into an int here.
    for (size_t i = 0; i < offers.size(); ++i) offers[i] = static_cast<int>(pairs[picks[i]].x);
    return offers;
}

// Repeated entries act as weights for GetHealOrPower: HP_UP fills 2 of the 10 places and so has a
// 20% chance, ATK_UP_BIG fills 1 and has 10%.
std::vector<MST> QV_SkillDataFilter::GetHealOrPowerFullList() {
    return {MST::HP_UP,      MST::HP_UP,           MST::StrongHeart,     MST::StrongHeart,
            MST::ATK_UP,     MST::ATK_UP,          MST::ATK_UP_BIG,      MST::Attack_Speed_Up,
            MST::Attack_Speed_Up, MST::Attack_Speed_Up_Big};
}

MST QV_SkillDataFilter::GetHealOrPower(eng::RandomSource& source) {
    const std::vector<MST> list = GetHealOrPowerFullList();
    return list[eng::Random::Range(source, 0, static_cast<int>(list.size()))];
}

std::vector<int> QV_SkillDataFilter::GetHPForSkillFullList() {
    return {static_cast<int>(MST::ATK_UP_BIG), static_cast<int>(MST::Attack_Speed_Up_Big),
            static_cast<int>(MST::ExtraLife)};
}

std::vector<int> QV_SkillDataFilter::GetHPForSkilllList() { return GetHPForSkillFullList(); }

int QV_SkillDataFilter::GetHPForSkill(eng::RandomSource& source) {
    std::vector<int> list = GetHPForSkillFullList();
    // ExtraLife is not given a second time. Two entries remain without it, so the draw below never
    // meets an empty list, and each chance rises from a third to a half.
    if (BattleSkillManager::HasSkill(static_cast<int>(MST::ExtraLife)))
        std::erase(list, static_cast<int>(MST::ExtraLife));
    return list[eng::Random::Range(source, 0, static_cast<int>(list.size()))];
}

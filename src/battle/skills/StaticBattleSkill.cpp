/*
 * Builds the pool of skills a battle can offer and keeps it until a reset. Pool builds it on first
 * use: MakeFakeSkillList picks the skills by game mode, then raises level caps, then sets draw
 * rarity and factor. That order matters, because the setters change only entries already in the
 * pool and pass over the rest. In the main mode the pool also depends on which areas the profile
 * has on record, and the draw factors come from runes or from a beginner setting.
 */
#include "battle/skills/StaticBattleSkill.h"

#include <algorithm>
#include <array>

#include "battle/session/BattleManager.h"
#include "platform/core/StaticReset.h"
#include "data/rules/CombatTypes.h"
#include "data/rules/RuneHelper.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"

using MST = MainSkillType;

BattleSkillPool StaticBattleSkill::skillMap;
bool StaticBattleSkill::made_ = false;
// the next use rebuilds for whatever profile and battle are current then
const bool StaticBattleSkill::reset_ = eng::StaticReset::Add([] {
    StaticBattleSkill::skillMap.clear();
    StaticBattleSkill::made_ = false;
});

namespace {
// Skills that reach the hero through the battle encounters or not at all, never from the pool.
constexpr std::array<int, 21> kNeverInMainPool = {2, 24, 27, 29, 30, 44, 81, 82, 83, 84, 85,
                                                  86, 87, 88, 90, 91, 92, 93, 94, 95, 96};
// Upper end of the area scan. Areas without an unlock list add nothing to it.
constexpr int kLastArea = 14;
// The id scan of the main pool stops here, so a skill with a higher id would not be found.
constexpr int kHighestPoolId = 98;

// The skills whose draw weight a rune raises, in ascending id order: every skill up to Defend
// except those the main pool never holds and RunSpeed_Small, which no rune names.
constexpr bool HasRuneChance(int id) {
    // The excluded ids repeat the low part of the list above by hand, so a change to one must be
    // made in the other too.
    return id >= 1 && id <= static_cast<int>(MST::Defend) && id != 2 && id != 24 && id != 27 && id != 29 &&
           id != 30 && id != 44 && id != static_cast<int>(MST::RunSpeed_Small);
}
// The array size must match the number of qualifying ids exactly. One too many would write past
// the end, which a constant expression rejects, and one too few would leave a 0 at the back, which
// the first assertion catches.
constexpr std::array<int, 53> RuneChanceSkills() {
    std::array<int, 53> ids{};
    int n = 0;
    for (int id = 1; id <= static_cast<int>(MST::Defend); ++id)
        if (HasRuneChance(id)) ids[n++] = id;
    return ids;
}
constexpr std::array<int, 53> kRuneChanceSkills = RuneChanceSkills();
static_assert(kRuneChanceSkills.back() == static_cast<int>(MST::Defend));
static_assert(static_cast<int>(RuneAffectType::SkillChance_HP_UP) + 52 ==
                  static_cast<int>(RuneAffectType::SkillChance_Defend),
              "the n-th rune-chance skill reads the n-th SkillChance kind");
// Pins a kind in the middle as well. A kind inserted before it and another removed after it would
// leave the distance of 52 intact but shift this one.
static_assert(static_cast<int>(RuneAffectType::SkillChance_RunSpeed_Big) ==
              static_cast<int>(RuneAffectType::SkillChance_HP_UP) + 45);

const std::map<int, int>* MissionData() {
    UserProfile* profile = SaveDataManager::GetProfile();
    // Without a profile the result is null, which the two helpers below read as no area reached
    // and none on record.
    return profile ? &profile->userMissionData : nullptr;
}

bool AreaReached(int area) {
    const std::map<int, int>* data = MissionData();
    // Being listed is enough. The value stored for the area is not looked at.
    return data && data->contains(area);
}

size_t AreasOnRecord() {
    const std::map<int, int>* data = MissionData();
    return data ? data->size() : 0;
}

MultiPlayMode CurrentMode() {
    // Without a battle hub the mode is None, which MakeFakeSkillList treats as the main mode.
    return BattleManager::instance ? BattleManager::instance->CurrentGameMode : MultiPlayMode::None;
}

void AddAll(const std::vector<MST>& skills) {
    for (MST skill : skills) StaticBattleSkill::AddSkill(static_cast<int>(skill), skill);
}
}  // namespace

void BattleSkillPool::Add(int key, const BattleSkill& entry) {
    // The first entry for a key wins and new ones go to the end, so the pool keeps the order in
    // which skills were added. The lookup compares Id, so key and Id must be equal, as AddSkill
    // makes them.
    if (!contains(key)) entries_.push_back(entry);
}

const BattleSkill* BattleSkillPool::find(int key) const {
    for (const BattleSkill& entry : entries_)
        if (entry.Id == key) return &entry;
    return nullptr;
}

BattleSkill* BattleSkillPool::find(int key) {
    // Removing the const is valid here because this overload is only chosen for a pool that is not
    // const itself.
    return const_cast<BattleSkill*>(static_cast<const BattleSkillPool*>(this)->find(key));
}

std::vector<int> BattleSkillPool::keys() const {
    std::vector<int> ids;
    ids.reserve(entries_.size());
    for (const BattleSkill& entry : entries_) ids.push_back(entry.Id);
    return ids;
}

const BattleSkillPool& StaticBattleSkill::Pool() {
    // A flag records that the pool was built, so it is not rebuilt on each call even if it came
    // out empty. The caller gets a reference to the shared pool, whose content changes with the
    // next rebuild.
    if (!made_) MakeFakeSkillList();
    return skillMap;
}

// The skills that stay locked until the given area is on record. They are held back in the main
// mode only, as the other modes use fixed lists.
std::vector<MST> StaticBattleSkill::GetUnlockSkillWithArea(int area) {
    switch (area) {
        case 2: return {MST::RestoreMagicFast, MST::SwordWind, MST::PowerRangeUp};
        case 3: return {MST::RageSpeed, MST::RageAttack, MST::RageHeart, MST::RageMiss};
        case 4:
            return {MST::NoGetHitGoNextRound_Hp, MST::NoGetHitGoNextRound_Attack,
                    MST::NoGetHitGoNextRound_AttackSpeed, MST::NoGetHitGoNextRound_Critical};
        case 5: return {MST::GetHitRestoreHp, MST::JumpAttack};
        case 6: return {MST::MeleeKillAddAttack, MST::MagicKillAddAttack};
        case 7: return {MST::RunSpeed_Small, MST::RunSpeed_Big};
        default: return {};
    }
}

std::vector<MST> StaticBattleSkill::ForTimerAttackSkill() {
    return {MST::ATK_UP_BIG, MST::FrontArrow, MST::PiercingShot, MST::DiagonalArrows, MST::SideArrows,
            MST::RearArrow, MST::Bolt, MST::PoisonTouch, MST::Blaze, MST::DeathBomb,
            MST::FireStrike, MST::FrostStrike, MST::ToxicStrike, MST::BoltStrike, MST::CritMaster_BIG,
            MST::Headshot, MST::Attack_Speed_Up_Big, MST::Smart, MST::DeathNova, MST::SwordWind,
            MST::PowerRangeUp, MST::RestoreMagicFast, MST::NoGetHitGoNextRound_Attack,
            MST::NoGetHitGoNextRound_AttackSpeed, MST::NoGetHitGoNextRound_Critical, MST::MeleeKillAddAttack,
            MST::MagicKillAddAttack, MST::RunSpeed_Big, MST::RunSpeed_Small, MST::MeleeBolt,
            MST::MeleePoisonTouch, MST::MeleeBlaze, MST::JumpAttack};
}

std::vector<MST> StaticBattleSkill::ForFishGameSkill() {
    // the time-attack list without the skills that do nothing against fish, then the fish
    // game's own
    std::vector<MST> skills = ForTimerAttackSkill();
    // Just these four go; the melee counterparts of three of them stay in the list.
    std::erase_if(skills, [](MST skill) {
        return skill == MST::PiercingShot || skill == MST::Bolt || skill == MST::PoisonTouch || skill == MST::Blaze;
    });
    skills.insert(skills.end(), {MST::Defend, MST::GetHitRestoreHp, MST::StrongHeart, MST::DodgeMaster, MST::HP_UP,
                                 MST::RageMiss, MST::RageAttack, MST::RageSpeed, MST::RageHeart});
    return skills;
}

// Each skill starts with the same values, including a level cap of 1. The differences are set
// afterwards by MakeFakeSkillList.
void StaticBattleSkill::AddSkill(int id, MST skillType) {
    BattleSkill entry;
    entry.Id = id;
    entry.maxLevel = 1;
    entry.mainSkillType = skillType;
    entry.mainEffectValue = 1;
    entry.MinHp = 100;
    entry.DrawRare = kDefaultDrawRare;
    entry.DrawFactor = 1;
    entry.chance = 100;
    entry.effectValue2 = 0;
    entry.time = 999;
    entry.isRun = false;
    skillMap.Add(id, entry);
}

void StaticBattleSkill::MakeFakeSkillList() {
    // Set before the filling starts, so a call to Pool during the build returns the pool as it
    // stands instead of starting another build.
    made_ = true;
    // Add keeps entries it already has, so without this a rebuild would carry over skills, caps
    // and factors from the last battle.
    skillMap.clear();
    const MultiPlayMode mode = CurrentMode();
    if (mode == MultiPlayMode::TimeAttack) {
        AddAll(ForTimerAttackSkill());
    } else if (mode == MultiPlayMode::FishGame) {
        AddAll(ForFishGameSkill());
    } else {
        std::vector<int> excluded(kNeverInMainPool.begin(), kNeverInMainPool.end());
        for (int area = 0; area <= kLastArea; ++area) {
            // Only areas not on record lock their skills. With areas 1 to 3 recorded, the skills
            // of areas 4 to 7 are excluded and those of 2 and 3 stay. With no profile all of them
            // are excluded.
            if (AreaReached(area)) continue;
            for (MST locked : GetUnlockSkillWithArea(area)) excluded.push_back(static_cast<int>(locked));
        }
        for (int id = 1; id <= kHighestPoolId; ++id) {
            // Ids in the range that are no skill type are passed over, as are the excluded ones.
            if (!IsMainSkillType(id) || std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
            AddSkill(id, static_cast<MST>(id));
        }
    }
    // These caps apply to every mode. A skill missing from the current pool is skipped, such as
    // SwordWind before area 2 is reached, and skills not named here keep a cap of 1.
    for (MST skill : {MST::HP_UP, MST::StrongHeart, MST::ATK_UP_BIG, MST::Attack_Speed_Up_Big})
        SetSkillMaxLevel(skill, 99);
    SetSkillMaxLevel(MST::PowerRangeUp, 2);
    for (MST skill : {MST::Multishot, MST::SideArrows, MST::FrontArrow, MST::RearArrow, MST::DiagonalArrows,
                      MST::SwordWind})
        SetSkillMaxLevel(skill, 3);
    setDrawaRate();
}

void StaticBattleSkill::SetSkillMaxLevel(MST skill, int level) {
    if (BattleSkill* entry = skillMap.find(static_cast<int>(skill))) entry->maxLevel = level;
}

void StaticBattleSkill::SetSkillDrawRate(MST skill, int rarity) {
    if (BattleSkill* entry = skillMap.find(static_cast<int>(skill))) entry->DrawRare = rarity;
}

void StaticBattleSkill::SetSkillDrawRateFactor(MST skill, float factor) {
    if (BattleSkill* entry = skillMap.find(static_cast<int>(skill))) entry->DrawFactor = factor;
}

void StaticBattleSkill::SetSkillDrawRate(MST skill, int rarity, float factor) {
    SetSkillDrawRate(skill, rarity);
    SetSkillDrawRateFactor(skill, factor);
}

void StaticBattleSkill::setDrawaRate() {
    // With no area or a single one on record, four skills get the beginner rarity and factor and
    // the runes are not read. From the second area on, the runes decide instead.
    if (AreasOnRecord() > 1) {
        SetRuneSkillChance();
        return;
    }
    for (MST skill : {MST::Multishot, MST::Ricochet, MST::Bolt, MST::MeleeBolt})
        SetSkillDrawRate(skill, kBeginnerRare, kBeginnerFactor);
}

void StaticBattleSkill::SetRuneSkillChance() {
    for (size_t n = 0; n < kRuneChanceSkills.size(); ++n) {
        // The index, not the skill id, selects the rune kind. Index 0 is id 1, but id 2 is left
        // out, so later ids drift further from their index.
        const auto kind = static_cast<RuneAffectType>(static_cast<int>(RuneAffectType::SkillChance_HP_UP) + n);
        // A rune value of 0 leaves the factor at 1, while 0.5 makes it 1.5, a weight of 150 before
        // any rarity cut. Skills not in the pool are ignored by the setter.
        SetSkillDrawRate(static_cast<MST>(kRuneChanceSkills[n]), kDefaultDrawRare,
                         1 + RuneHelper::GetRuneAffectValue(kind));
    }
}

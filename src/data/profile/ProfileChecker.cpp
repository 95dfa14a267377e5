/*
 * Repairs the profile held by SaveDataManager in place. CheckProfile applies the limits, then adds
 * missing entries, refreshes effects, drops unusable items, pulls times back and ends with the
 * numbered steps of checkSomething. The steps pass nothing to each other but work on the same
 * profile and the current hero's record, so a later step sees what an earlier one added or
 * clamped. Entries are added only where the key is absent, which is what keeps the player's stored
 * values. Work that needs the hero's record is skipped when there is none.
 */
#include "data/profile/ProfileChecker.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "data/content/StaticEventWeekData.h"
#include "data/content/StaticWeaponData.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "data/progress/DailyMissionType.h"
#include "data/progress/ProgressServices.h"
#include "data/progress/QV_AchievementType.h"
#include "data/rules/CombatTypes.h"
#include "data/rules/CurrentHero.h"
#include "data/rules/QV_Formula.h"
#include "data/rules/QV_PassiveType.h"
#include "data/stages/AreaDesign.h"
#include "data/profile/Debug.h"
#include "data/profile/ProfileLimits.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/SimNames.h"

namespace {

constexpr int kEmptySlot = -5;
constexpr int kStartingHero = 15001;
constexpr int kHeroScroll = 10007;
constexpr int kMaxRuneRarity = static_cast<int>(RarityType::Heroic_1);
constexpr const char* kHeroShardPopup = "Prefabs/PopupUnlock/QV_BBB_Popup_HeroShard";

// What a countdown id starts at when the profile lacks it.
enum class StartValue { Now, Zero, Ten, Midnight, LastMonday };
// Pairs a countdown id with the rule for its first value; the rule is turned into a number only
// when the profile is checked.
struct CounterRow {
    int id;
    StartValue start;
};
// The ids are keys of userCountDown. Row order does not matter, since each id is tested and added
// on its own, and a row added here reaches existing profiles at their next check.
constexpr CounterRow kCounterRows[] = {
    {10001, StartValue::Now},  {10002, StartValue::Now},  {10003, StartValue::Ten},
    {10010, StartValue::Zero}, {10004, StartValue::Zero}, {10006, StartValue::Zero},
    {10005, StartValue::Zero}, {11000, StartValue::Midnight}, {12000, StartValue::Now},
    {12001, StartValue::Now},  {12002, StartValue::Zero}, {12003, StartValue::Zero},
    {13001, StartValue::LastMonday}, {11001, StartValue::LastMonday},
    {14001, StartValue::Zero}, {14002, StartValue::Zero}, {14003, StartValue::Zero},
    {14101, StartValue::Zero}, {14102, StartValue::Zero}, {14103, StartValue::Zero},
    {13999, StartValue::Zero}, {14200, StartValue::Zero}, {14201, StartValue::Zero},
    {14202, StartValue::Zero}, {14203, StartValue::Zero}, {14204, StartValue::Zero},
    {14205, StartValue::Zero}, {14206, StartValue::Zero}, {14207, StartValue::Zero},
    {14208, StartValue::Zero}, {15001, StartValue::Zero}, {16001, StartValue::Zero},
    {16002, StartValue::Zero}, {17001, StartValue::Zero}, {16003, StartValue::Zero},
    {18000, StartValue::Now},  {18101, StartValue::Zero}, {18103, StartValue::Zero},
    {18102, StartValue::Zero}, {18104, StartValue::Zero}, {18105, StartValue::Zero},
    {18106, StartValue::Zero}, {20004, StartValue::Zero}, {20101, StartValue::Zero},
    {20102, StartValue::Zero}, {20103, StartValue::Zero}, {20001, StartValue::Zero},
    {20005, StartValue::Zero}, {20003, StartValue::Zero}, {20201, StartValue::Zero},
    {20203, StartValue::Zero}, {20202, StartValue::Zero}, {30001, StartValue::Zero},
    {17011, StartValue::Zero},
};

constexpr int kEquipSlotOrder[] = {1, 2, 4, 6, 3, 5, 100, 7};
constexpr int kAchievementKeys[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1000, 1001, 1101};
constexpr int kDailyMissionKeys[] = {0, 1, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113};
// Stops the build when a key is added or removed without this count being changed along with it.
static_assert(std::size(kDailyMissionKeys) == 16, "every daily counter");

// May be null, so each caller tests the result before using it.
UserWarrior* Hero() { return CurrentHero::Record(); }

// The caller passes the time in, so all rows filled in one pass share the same moment; LastMonday
// ignores it and asks QV_BattlePass. Zero and Ten are stored as the bare numbers 0 and 10, not as
// moments near now.
int64_t StartValueOf(StartValue start, DateTime now) {
    switch (start) {
        case StartValue::Now: return now.ticks;
        case StartValue::Zero: return 0;
        case StartValue::Ten: return 10;
        case StartValue::Midnight: return now.Date().ticks;
        case StartValue::LastMonday: return QV_BattlePass::GetLastMondayTick();
    }
    // Reached only by a value outside the enumeration, since each named case returns above.
    return 0;
}

// Whether the catalogue has a row for the id, asked without the catalogue's missing-id warning.
bool InCatalogue(int itemId) {
    // The id alone decides which map is asked: 10101 goes to itemMap, 12000 to weaponMap and 15001
    // to equipMap. This test must come first, or ids from 20000 to 30000 would fall through to
    // equipMap.
    if (itemId <= 10999 || (itemId >= 20000 && itemId <= 30000) || itemId == 30007) {
        return StaticWeaponData::itemMap().contains(itemId);
    }
    if (itemId >= 11001 && itemId <= 12999) return StaticWeaponData::weaponMap().contains(itemId);
    // 11000 lies in none of the ranges: it passes both tests above, fails this one and gives
    // false.
    return itemId > 12999 && StaticWeaponData::equipMap().contains(itemId);
}

// Lowers each area's value to its stage count. An area the table lacks cannot be clamped; it
// is logged and left, so that one odd entry cannot stop the repair on every launch.
void ClampToTable(std::map<int, int>& progress, const std::map<int, int>& table, const char* what) {
    // The keys are copied first, so the loop that writes does not walk the map itself. Each copied
    // key exists in the map, so progress[area] below never creates an entry.
    std::vector<int> areas;
    for (const auto& [area, value] : progress) areas.push_back(area);
    for (int area : areas) {
        const auto row = table.find(area);
        if (row == table.end()) {
            Debug::LogErrorFormat("ProfileChecker: {0} holds area {1}, which the area table lacks", what, area);
            continue;
        }
        // With 30 stages in the table, a stored 45 becomes 30 while a stored 12 stays; values are
        // never raised.
        if (progress[area] > row->second) progress[area] = row->second;
    }
}

// An area counts as cleared when its progress reaches the table's stage count: with 30 stages,
// progress 30 adds a raid entry of 0 and progress 29 adds none. A raid count already stored is
// kept. Areas missing from the table are passed over without a word, as ClampToTable has already
// logged them.
void AddRaids(const std::map<int, int>& progress, const std::map<int, int>& table, std::map<int, int>& raids) {
    for (const auto& [area, stage] : progress) {
        const auto row = table.find(area);
        if (row != table.end() && stage >= row->second) raids.try_emplace(area, 0);
    }
}

}  // namespace

void ProfileChecker::CheckProfile() {
    // This test covers the steps below, several of which use the profile pointer without testing
    // it again.
    if (SaveDataManager::GetProfile() == nullptr) {
        Debug::LogError("ProfileChecker: there is no profile to check");
        return;
    }
    ProfileLimits::Apply(*SaveDataManager::GetProfile());
    checkEquip();
    checkCounter();
    // Has to run before checkSomething, whose calls to CheckSkin read the levels of the hero items
    // added here.
    checkHero();
    checkPassive();
    checkAchievement();
    checkRefreshAllEffect();
    checkGameItem();
    checkGameTime();
    checkSomething();
}

void ProfileChecker::checkEquip() {
    UserWarrior* hero = Hero();
    if (hero == nullptr) return;
    // A missing slot gets -5; try_emplace leaves a slot that is already present as it is, filled
    // or not.
    for (int slot : kEquipSlotOrder) hero->warriorEquipSlot.try_emplace(static_cast<EquipmentType>(slot), kEmptySlot);
}

void ProfileChecker::checkCounter() {
    UserProfile* profile = SaveDataManager::GetProfile();
    const DateTime now = QV_TimeUtils::Now();
    for (const CounterRow& row : kCounterRows) {
        // Presence is what counts, not the value: a stored 0 is kept. Testing first also means
        // that StartValueOf runs only for ids that are really missing.
        if (!profile->userCountDown.contains(row.id)) profile->userCountDown.emplace(row.id, StartValueOf(row.start, now));
    }
}

void ProfileChecker::checkHero() {
    UserProfile* profile = SaveDataManager::GetProfile();
    UserWarrior* hero = Hero();
    for (int heroId = kStartingHero; heroId <= 15020; ++heroId) {
        // Both tests come before the clone, so a gap in the id range costs no copy and a hero the
        // profile already has keeps its level.
        if (!InCatalogue(heroId) || profile->userHeroMap.contains(heroId)) continue;
        GameItemPtr copy = StaticWeaponData::CloneItem(heroId, 0, RarityType::NoRank);
        if (!copy) continue;
        // Level 0 stands for a hero not yet owned; CheckSkin grants the base skin only from level
        // 1 up.
        copy->itemMainLevel = 0;
        // Heroes use their item id as bag id, and the same number is the key in userHeroMap.
        copy->bagId = copy->itemId;
        if (copy->itemId == kStartingHero) {
            // the starting hero is owned and in use
            copy->itemMainLevel = 1;
            // Runs only when the profile lacked the starting hero, so a hero the player has chosen
            // since is not replaced at later checks.
            if (hero) hero->warriorEquipSlot[static_cast<EquipmentType>(static_cast<int>(EquipSlot::Hero))] = kStartingHero;
        }
        QV_Formula::RefreshEffect(copy.get());
        // std::move is only a cast here. The pointer is taken over inside emplace, so reading
        // copy->itemId in the same call is valid whatever the order of evaluation.
        profile->userHeroMap.emplace(copy->itemId, std::move(copy));
    }
}

void ProfileChecker::checkPassive() {
    UserProfile* profile = SaveDataManager::GetProfile();
    // Every number from MaxHP through EqPower gets an entry, so a passive placed after EqPower
    // needs this bound moved.
    for (int type = static_cast<int>(QV_PassiveType::MaxHP); type <= static_cast<int>(QV_PassiveType::EqPower); ++type) {
        profile->userPassiveAbilityMap.try_emplace(type, 0);
    }
}

void ProfileChecker::checkAchievement() {
    UserProfile* profile = SaveDataManager::GetProfile();
    // A new record carries its own key and two zeros; one that is already stored keeps its
    // progress.
    for (int key : kAchievementKeys) profile->userAchievementMap.try_emplace(key, UserSetting(key, 0, 0.0));
}

void ProfileChecker::checkRefreshAllEffect() {
    UserProfile* profile = SaveDataManager::GetProfile();
    // Loaded gear and heroes are refreshed along with new ones, so heroes added by checkHero go
    // through RefreshEffect twice. Entries with no item are skipped here, not removed.
    if (UserWarrior* hero = Hero()) {
        for (auto& [bagId, item] : hero->warriorGearSlot) {
            if (item) QV_Formula::RefreshEffect(item.get());
        }
    }
    for (auto& [heroId, item] : profile->userHeroMap) {
        if (item) QV_Formula::RefreshEffect(item.get());
    }
}

void ProfileChecker::checkGameItem() {
    UserWarrior* hero = Hero();
    if (hero == nullptr) return;
    // The pointer is tested before the id is read. Entries with a null item therefore survive this
    // step and are erased at the end of checkSomething.
    std::erase_if(hero->warriorItemSlot, [](const auto& entry) { return entry.second && entry.second->itemId == 0; });
}

void ProfileChecker::checkGameTime() {
    auto& counts = SaveDataManager::GetProfile()->userCountDown;
    const DateTime now = QV_TimeUtils::Now();
    // Changes an entry only when it lies beyond the limit. An absent id is left absent, which
    // matters for id 1, as kCounterRows does not create it.
    auto pullBack = [&](int id, int64_t limit, int64_t replacement) {
        auto entry = counts.find(id);
        if (entry != counts.end() && entry->second > limit) entry->second = replacement;
    };
    pullBack(13001, now.ticks, QV_BattlePass::GetLastMondayTick());
    pullBack(11001, now.ticks, QV_BattlePass::GetLastMondayTick());
    pullBack(11000, now.ticks, QV_TimeUtils::GetTimeNow().Date().ticks);
    pullBack(1, now.ticks, now.ticks);
    // These two marks may lie up to a week ahead: one at three days from now stays, one at ten
    // days is cut to seven.
    const int64_t week = now.AddDays(7).ticks;
    pullBack(10002, week, week);
    pullBack(10001, week, week);
    pullBack(12000, now.ticks, now.ticks);
    // Unlike the marks above, this one is rebuilt from the days already taken, so that the place
    // in the cycle is kept.
    auto cycle = counts.find(16002);
    if (cycle != counts.end() && cycle->second > now.ticks) {
        int days = 0;
        for (int day = 0; day <= 13; ++day) {
            // The loop does not stop at a gap, so the highest day taken wins. With days 0 to 4
            // taken, days is 4 and the mark moves to midnight four days ago; with none taken it is
            // today's midnight.
            if (QV_PopupDailyReward::CheckDailyTaken(day)) days = day;
        }
        cycle->second = now.AddDays(-days).Date().ticks;
    }
}

// The order of the steps matters in places. Dark entries are seeded before they are clamped, raids
// are derived from progress that is already clamped, and the starting hero's skin list is created
// before CheckSkin looks for it.
void ProfileChecker::checkSomething() {
    UserProfile* profile = SaveDataManager::GetProfile();
    UserWarrior* hero = Hero();
    const auto& areas = QV_AreaDesign::areaMaxStage();
    const auto& darkAreas = QV_AreaDesign::DarkAreaMaxStage();

    // 1. dark mode opens once five areas are reached
    if (profile->userMissionData.size() >= 5) {
        // Area 1 at stage 0 is put in only when the map is empty, so dark progress already made is
        // never reset. The condition counts entries of userMissionData, whatever stage each holds.
        if (profile->userDarkMissionData.empty()) profile->userDarkMissionData.emplace(1, 0);
        if (profile->stageDarkReward.empty()) profile->stageDarkReward.emplace(1, 0);
    }
    // 2. progress within the area tables
    ClampToTable(profile->stageReward, areas, "stageReward");
    ClampToTable(profile->stageDarkReward, darkAreas, "stageDarkReward");
    ClampToTable(profile->userMissionData, areas, "userMissionData");
    ClampToTable(profile->userDarkMissionData, darkAreas, "userDarkMissionData");
    // 3-5. daily missions, tower skills, activity boxes
    for (int key : kDailyMissionKeys) profile->DailyMission.try_emplace(key, UserSetting());
    // Skills are numbered from 1 and LevelLimited itself is included.
    for (int skill = 1; skill <= static_cast<int>(UnlimitedTowerSkill::LevelLimited); ++skill) profile->unlimitedTowerSkill.try_emplace(skill, 0);
    for (int box = 0; box < 4; ++box) profile->dailyMissionActivityRewardBox.try_emplace(box, 0);
    // 6. rewards of a weekly event are forgotten once no event runs
    if (StaticEventWeekData::GetCurrentEventWeek() == EventWeekType::None) profile->eventWeekGotReward.clear();
    // 7. seen marks of gear that is no longer owned are dropped, so the list cannot grow without
    // bound; a mark of an owned piece stays, or every piece would look new after each start
    if (hero) {
        // Ownership is looked up in the hero's record, so without one no mark can be judged and
        // all of them stay.
        std::erase_if(profile->saveClickedBagId, [hero](int bagId) { return !hero->warriorGearSlot.contains(bagId); });
    }
    // 8. raids of cleared areas
    AddRaids(profile->userMissionData, areas, profile->missionRaid);
    AddRaids(profile->userDarkMissionData, darkAreas, profile->darkMissionRaid);
    // 9-10. icon and name
    if (profile->iconId < 1) profile->iconId = 1;
    if (!profile->playerName || profile->playerName->empty()) {
        // Passing the array's size as the upper bound relies on Range leaving that bound out; an
        // index equal to the size would lie past the end.
        const int first = eng::Random::Range(0, static_cast<int>(std::size(kSimNameOneWords)));
        const int second = eng::Random::Range(0, static_cast<int>(std::size(kSimNameTwoWords)));
        profile->playerName = std::string(kSimNameOneWords[first]) + " " + kSimNameTwoWords[second];
    }
    // 11. rune rarity above Heroic_1
    for (auto& [index, rune] : profile->RuneBag) {
        // Compared as numbers, and only downwards: a rune at or below Heroic_1 keeps its rarity.
        if (static_cast<int>(rune.Rarity) > kMaxRuneRarity) rune.Rarity = RarityType::Heroic_1;
    }
    // 12-14. skins and run counts
    profile->mySkin.try_emplace(kStartingHero, OnlyListClass{});
    for (int heroId = kStartingHero; heroId <= 15011; ++heroId) profile->saveHeroRunTimes.try_emplace(heroId, 0);
    for (int heroId = kStartingHero; heroId <= 15011; ++heroId) CheckSkin(heroId);
    if (hero) {
        // 15. pet pieces
        for (int id = 10101; id <= 10107; ++id) {
            // An entry already stored is kept as it is, and the catalogue is asked before cloning
            // so that an id without a row is passed over quietly.
            if (hero->warriorItemSlot.contains(id) || !InCatalogue(id)) continue;
            if (GameItemPtr copy = StaticWeaponData::CloneItem(id, 0, RarityType::NoRank)) {
                hero->warriorItemSlot.emplace(id, std::move(copy));
            }
        }
    }
    // 16. pets
    for (int pet = 1; pet <= 7; ++pet) profile->myPet.try_emplace(pet, 0);
    if (hero) {
        // 17. hero pieces follow the catalogue's rarity
        for (int id = 10050; id <= 10059; ++id) {
            auto stored = hero->warriorItemSlot.find(id);
            if (stored == hero->warriorItemSlot.end() || !stored->second || !InCatalogue(id)) continue;
            // Only the rarity is taken from the catalogue; the rest of the stored item stays.
            if (ConstGameItemPtr row = StaticWeaponData::GetItemById(id)) stored->second->itemRarity = row->itemRarity;
        }
        // 18. hero scrolls are offered for conversion by the hero page's popup
        if (hero->warriorItemSlot.contains(kHeroScroll)) {
            // Nothing is converted here and this step leaves the scroll entry in place, so the
            // popup comes up again at each check for as long as the scrolls are held.
            if (auto popup = eng::Resources::LoadTemplate(kHeroShardPopup)) popup.Instantiate();
        }
        // 19. entries without an item
        std::erase_if(hero->warriorItemSlot, [](const auto& entry) { return !entry.second; });
    }
}

// Can be called on its own, outside CheckProfile, and so tests the profile itself. A hero without
// a skin list is left alone.
void ProfileChecker::CheckSkin(int _id) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) return;
    auto skins = profile->mySkin.find(_id);
    if (skins == profile->mySkin.end()) return;
    auto& list = skins->second._list;
    // The list would take a second 0 without complaint, so this test is what makes repeated calls
    // harmless.
    if (std::find(list.begin(), list.end(), 0) != list.end()) return;
    const auto heroItem = profile->userHeroMap.find(_id);
    if (heroItem != profile->userHeroMap.end() && heroItem->second && heroItem->second->itemMainLevel >= 1) {
        list.push_back(0);
    }
}

/*
 * Declares the profile as one flat set of public fields and, beside it, the compile-time list that
 * names each of them for saving. The accessors are thin and neither check values nor trigger a
 * save; the rules sit in AddThisGameItem and in the lookups that serve the ProfileView interface.
 * Several fields are tied together only by those methods, for instance balances that are fed by
 * item ids. A new field has to be added to the class, to the RecordFields list and to the count
 * asserted at the end.
 */
#pragma once
// The player's whole saved state. There is one profile at a time; SaveDataManager holds, creates
// and stores it, and every subsystem reads and changes its fields directly and then asks for a
// save. The field list below is the saved form: every field under its own name, in this order.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/types/CamMode.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "data/content/EventWeekType.h"
#include "data/content/GameItem.h"
#include "data/content/RuneData.h"
#include "data/types/QV_MazeSaveClass.h"
#include "data/progress/SimRankingClass.h"
#include "data/profile/AbstractContent.h"
#include "data/profile/ProfileView.h"
#include "data/profile/RecordFields.h"
#include "data/profile/UserSetting.h"
#include "data/profile/UserWarrior.h"

// One slot of a draw treasure box.
struct SaveTreasureBoxClass {
    int id = 0;
    int64_t startTime = 0;
};

// A wrapper around one list of ints: the skins a hero owns.
struct OnlyListClass {
    // The member's name is listed in RecordFields below, so renaming it changes the name it is
    // saved under.
    std::vector<int> _list;
};

// The stage of the starter-pack ladder.
enum class VeskoStartPackStage {
    // The values are written out, so adding or moving a stage does not renumber the others. End
    // stands apart at 99, which leaves 7 to 98 free for stages before it.
    None = 0,
    FirstStartPack = 1,
    BasicPack = 2,
    SecondStartPack = 3,
    EpicPack01 = 4,
    EpicPack02 = 5,
    LegendaryPack01 = 6,
    End = 99,
};

// Passes as a ProfileView where only the lookups are needed, so that code does not depend on the
// fields. Member defaults plus the constructor describe a new profile.
class UserProfile : public AbstractContent, public ProfileView {
public:
    int64_t userGameID = 0;
    int64_t userCreateAccountTime = 0;
    int64_t userLastLoginTime = 0;
    int64_t userLastLogoutTime = 0;
    int userLoginDays = 0;
    int userRetentionDays = 0;
    std::map<int, int> userSettingMap;
    int userIntroStep = 0;
    int userLv = 0;
    int userExp = 0;
    // AddThisGameItem adds the carry number of item 7001 here; no coin item is kept in the hero's
    // slots.
    int userCoin = 0;
    // Fed in the same way by item 7003.
    int userGem = 0;
    // AddThisGameItem works on the record under key 1 only and does not create it, so that record
    // must exist before items are granted.
    std::map<int, UserWarrior> userWarriorMap;
    // Keyed by hero id. GetHeroMainLevel reads itemMainLevel from the item and allows for null
    // pointers, as other readers should.
    std::map<int, GameItemPtr> userHeroMap;
    std::map<int, UserSetting> userAbilityMap;
    // Keyed by the integer value of QV_PassiveType, with the level as the value. An ability
    // without an entry is at level 0, so no zero entries are needed.
    std::map<int, int> userPassiveAbilityMap;
    std::map<int, int64_t> userCountDown;
    // The number of entries is what GetNormalAreaCount reports, so inserting a key raises that
    // count whatever its value. Reading with operator[] would insert one too; use find or
    // contains.
    std::map<int, int> userMissionData;
    // Sized for GetDarkAreaCount in the same way, so stray keys count here as well.
    std::map<int, int> userDarkMissionData;
    std::map<int, int> stageReward;
    std::map<int, int> stageDarkReward;
    // Keyed by the integer value of QV_AchievementType. Progress is taken from the setting's
    // double value, and a missing entry reads as 0.0.
    std::map<int, UserSetting> userAchievementMap;
    std::map<int, int> saveHeroRunTimes;
    int runCount = 0;
    int playerEnergy = 0;
    int playerEnergyMax = 0;
    int iapShop_LimitRefreshTimes = 0;
    SystemSettings systemSettings;
    int64_t commonBits = 0;
    int dailyWatchCount = 0;
    int specialOfferSmallPurchaseCount = 0;
    std::vector<int> iapShop_LimitPurchase;
    // Null until something is assigned, so test it before use.
    std::shared_ptr<OffLineSaveResumeClass> saveResume;
    CamMode cameraMode = CamMode::topdown;
    // The list sits in a struct of its own, so each value is saved as a record with a `_list`
    // field and not as a bare array.
    std::map<int, OnlyListClass> mySkin;
    int usingSkin = 0;
    std::vector<std::string> savePromoCode;
    int mazeReachFloor = 0;
    std::map<int, QV_MazeSaveClass> mazeFloorData;
    std::map<int, SaveTreasureBoxClass> treasureBoxSlot;
    std::map<int, double> timeAttackBestMilliSec;
    std::map<int, int> timeAttackBattleTimes;
    std::string myInviteIdCode;
    std::vector<std::string> myAddedInviteId;
    std::map<EventWeekType, int> eventWeekGotReward;
    bool isPopupedEventWeek = false;
    int64_t NextEventWeekEndDate = 0;
    std::map<int, UserSetting> DailyMission;
    std::map<int, RuneData> myEquipRune;
    std::map<int, RuneData> RuneBag;
    int lastRuneBagIndex = 0;
    std::vector<int> saveClickedBagId;
    double totalNoOnlineTimeSec = 0;
    // Rounds start at 1, whereas the step within a round starts at 0.
    int currentLuckyWalkRound = 1;
    int currentLuckyWalkStep = 0;
    // Holds pointers, so a null check is needed on reading, and copying the map by itself shares
    // the items with the copy.
    std::map<int, GameItemPtr> currentLuckyWalkRoundGameItem;
    int luckyWalkDrawTimes = 0;
    // The constructor gives this a name and a hardworking level, so a fresh profile differs here
    // from a default-made SimRankingClass.
    SimRankingClass mySimRanking;
    int64_t simRankingDay_3_StartTime = 0;
    bool simRankingDay_3_CanGetReward = false;
    std::vector<int> simRankingScore;
    // The spelling is part of the saved form, because the field is stored under its member name.
    // Correcting it would make existing saves and this class disagree.
    int DailyMisisonActivity = 0;
    std::map<int, int> dailyMissionActivityRewardBox;
    int iconId = 0;
    std::vector<int> haveIconIdList;
    // Optional, so that no name at all can be told apart from an empty one.
    std::optional<std::string> playerName;
    std::map<int, int> missionRaid;
    std::map<int, int> darkMissionRaid;
    int VideoGetShardTimes = 0;
    std::map<int, int> unlimitedTowerSkill;
    int unlimitedTowerFloor = 0;
    int XmasTowerFloor = 0;
    int usingSubHero = 0;
    int UTCoin = 0;
    int unlimitedTimes = 0;
    int FacebookStep = 0;
    int ShowAdsCount = 0;
    int ChristmasAdsCount = 0;
    int FishGameCount = 0;
    // Used as a set: SetSaveHit stores 1 and leaves an existing key alone, so the presence of the
    // key is what marks a hint as shown.
    std::map<std::string, int> saveHint;
    VeskoStartPackStage veskoStartPackStage = VeskoStartPackStage::None;
    int64_t veskoStartPackStageStartTime = 0;
    bool isSkipAds = false;
    bool veskoBuyedDaily = false;
    bool veskoBuyedWeekly = false;
    int veskoSessionCount = 0;
    int64_t veskoNoFocusTime = 0;
    bool isNewUser = false;
    std::string facebookId;
    std::string facebookEmail;
    std::map<int, int> myPet;
    int currentPet = 0;

    UserProfile();
    // Copies own their items and records: nothing is shared with the profile copied.
    UserProfile(const UserProfile& other);
    // Assigning a profile to itself is skipped, so the fields are never copied onto themselves.
    UserProfile& operator=(const UserProfile& other);
    // Has to be asked for, because declaring the copy operations and the destructor stops the
    // compiler from adding moves. Unlike a copy, a move hands over the item pointers themselves,
    // and the source should not be read afterwards without being assigned anew.
    UserProfile(UserProfile&&) = default;
    UserProfile& operator=(UserProfile&&) = default;
    ~UserProfile() override = default;

    int64_t getUserGameID() const { return userGameID; }
    void setUserGameID(int64_t value) { userGameID = value; }
    int64_t getUserCreateAccountTime() const override { return userCreateAccountTime; }
    void setUserCreateAccountTime(int64_t value) { userCreateAccountTime = value; }
    int64_t getUserLastLoginTime() const { return userLastLoginTime; }
    void setUserLastLoginTime(int64_t value) { userLastLoginTime = value; }
    int64_t getUserLastLogoutTime() const { return userLastLogoutTime; }
    void setUserLastLogoutTime(int64_t value) { userLastLogoutTime = value; }
    int getUserLoginDays() const { return userLoginDays; }
    void setUserLoginDays(int value) { userLoginDays = value; }
    int getUserRetentionDays() const { return userRetentionDays; }
    void setUserRetentionDays(int value) { userRetentionDays = value; }
    // The map getters return a reference to the live field, so changes through it take effect at
    // once and still need a separate save. They are not const and cannot be called on a const
    // profile.
    std::map<int, int>& getUserSettingMap() { return userSettingMap; }
    // Taken by value and moved in: a caller that passes a temporary or uses std::move avoids
    // copying the map. The old contents are replaced, not merged.
    void setUserSettingMap(std::map<int, int> value) { userSettingMap = std::move(value); }
    int getUserLv() const { return userLv; }
    void setUserLv(int value) { userLv = value; }
    int getUserExp() const { return userExp; }
    void setUserExp(int value) { userExp = value; }
    int getUserCoin() const { return userCoin; }
    // Stores the value as given, with no range check; AddThisGameItem is the path that goes
    // through the clamped addition.
    void setUserCoin(int value) { userCoin = value; }
    int getUserGem() const { return userGem; }
    void setUserGem(int value) { userGem = value; }
    std::map<int, UserWarrior>& getUserWarriorMap() { return userWarriorMap; }
    void setUserWarriorMap(std::map<int, UserWarrior> value) { userWarriorMap = std::move(value); }
    std::map<int, UserSetting>& getUserAbilityMap() { return userAbilityMap; }
    void setUserAbilityMap(std::map<int, UserSetting> value) { userAbilityMap = std::move(value); }
    std::map<int, int>& getUserPassiveAbilityMap() { return userPassiveAbilityMap; }
    void setUserPassiveAbilityMap(std::map<int, int> value) { userPassiveAbilityMap = std::move(value); }
    std::map<int, int64_t>& getUserCountDown() { return userCountDown; }
    void setUserCountDown(std::map<int, int64_t> value) { userCountDown = std::move(value); }
    std::map<int, int>& getUserMissionData() { return userMissionData; }
    void setUserMissionData(std::map<int, int> value) { userMissionData = std::move(value); }
    int getPlayerEnergy() const { return playerEnergy; }
    void setPlayerEnergy(int value) { playerEnergy = value; }
    int getPlayerEnergyMax() const { return playerEnergyMax; }
    void setPlayerEnergyMax(int value) { playerEnergyMax = value; }
    int getIapShop_LimitRefreshTimes() const { return iapShop_LimitRefreshTimes; }
    void setIapShop_LimitRefreshTimes(int value) { iapShop_LimitRefreshTimes = value; }
    SystemSettings& getSystemSettings() { return systemSettings; }
    void setSystemSettings(SystemSettings value) { systemSettings = value; }
    int64_t getCommonBits() const { return commonBits; }
    void setCommonBits(int64_t value) { commonBits = value; }
    int getDailyWatchCount() const { return dailyWatchCount; }
    void setDailyWatchCount(int value) { dailyWatchCount = value; }
    // The accessor's name is shorter than the field's: this pair works on
    // specialOfferSmallPurchaseCount, the name used in the saved form.
    int getSpecialOfferPurchaseCount() const { return specialOfferSmallPurchaseCount; }
    void setSpecialOfferPurchaseCount(int value) { specialOfferSmallPurchaseCount = value; }
    std::vector<int>& getIapShop_LimitPurchase() { return iapShop_LimitPurchase; }
    void setIapShop_LimitPurchase(std::vector<int> value) { iapShop_LimitPurchase = std::move(value); }

    // Records a shown hint once: adds `_str` -> 1 unless the hint is already there.
    void SetSaveHit(const std::string& _str);
    // Puts an item into the hero record under key 1 (gear under a new bag id, coins 7001 and gems
    // 7003 into the balances, stacks merged up to 99). False only for none; also false, with a
    // logged error and nothing changed, when the profile has no hero record or a new bag id is
    // already taken.
    bool AddThisGameItem(const GameItemPtr& newItem);

    // A debugging aid: the numbers of the account fields joined with no separator.
    std::string toString() const;

    // What the content tables and item rules read.
    std::optional<int> GetHeroMainLevel(int heroId) const override;
    // Counts keys, not finished missions: a map of {1:0, 2:3} gives 2.
    int GetNormalAreaCount() const override { return static_cast<int>(userMissionData.size()); }
    int GetDarkAreaCount() const override { return static_cast<int>(userDarkMissionData.size()); }
    double GetAchievementProgress(QV_AchievementType type) const override;
    int GetCurrentPassiveLv(QV_PassiveType type) const override;
};

// treasureBoxSlot holds values of this type, so saving a profile needs their fields listed as
// well. A field added to the struct needs its own entry here.
template <>
struct RecordFields<SaveTreasureBoxClass> {
    static constexpr auto fields =
        std::tuple{SAVED_FIELD(SaveTreasureBoxClass, id), SAVED_FIELD(SaveTreasureBoxClass, startTime)};
};

// Needed for the values of mySkin, for the same reason.
template <>
struct RecordFields<OnlyListClass> {
    static constexpr auto fields = std::tuple{SAVED_FIELD(OnlyListClass, _list)};
};

// Repeats the members of the class one for one and in the same order. A member without an entry
// here is not part of the saved form, and nothing in the class itself shows that.
template <>
struct RecordFields<UserProfile> {
    static constexpr auto fields = std::tuple{
        SAVED_FIELD(UserProfile, userGameID),
        SAVED_FIELD(UserProfile, userCreateAccountTime),
        SAVED_FIELD(UserProfile, userLastLoginTime),
        SAVED_FIELD(UserProfile, userLastLogoutTime),
        SAVED_FIELD(UserProfile, userLoginDays),
        SAVED_FIELD(UserProfile, userRetentionDays),
        SAVED_FIELD(UserProfile, userSettingMap),
        SAVED_FIELD(UserProfile, userIntroStep),
        SAVED_FIELD(UserProfile, userLv),
        SAVED_FIELD(UserProfile, userExp),
        SAVED_FIELD(UserProfile, userCoin),
        SAVED_FIELD(UserProfile, userGem),
        SAVED_FIELD(UserProfile, userWarriorMap),
        SAVED_FIELD(UserProfile, userHeroMap),
        SAVED_FIELD(UserProfile, userAbilityMap),
        SAVED_FIELD(UserProfile, userPassiveAbilityMap),
        SAVED_FIELD(UserProfile, userCountDown),
        SAVED_FIELD(UserProfile, userMissionData),
        SAVED_FIELD(UserProfile, userDarkMissionData),
        SAVED_FIELD(UserProfile, stageReward),
        SAVED_FIELD(UserProfile, stageDarkReward),
        SAVED_FIELD(UserProfile, userAchievementMap),
        SAVED_FIELD(UserProfile, saveHeroRunTimes),
        SAVED_FIELD(UserProfile, runCount),
        SAVED_FIELD(UserProfile, playerEnergy),
        SAVED_FIELD(UserProfile, playerEnergyMax),
        SAVED_FIELD(UserProfile, iapShop_LimitRefreshTimes),
        SAVED_FIELD(UserProfile, systemSettings),
        SAVED_FIELD(UserProfile, commonBits),
        SAVED_FIELD(UserProfile, dailyWatchCount),
        SAVED_FIELD(UserProfile, specialOfferSmallPurchaseCount),
        SAVED_FIELD(UserProfile, iapShop_LimitPurchase),
        SAVED_FIELD(UserProfile, saveResume),
        SAVED_FIELD(UserProfile, cameraMode),
        SAVED_FIELD(UserProfile, mySkin),
        SAVED_FIELD(UserProfile, usingSkin),
        SAVED_FIELD(UserProfile, savePromoCode),
        SAVED_FIELD(UserProfile, mazeReachFloor),
        SAVED_FIELD(UserProfile, mazeFloorData),
        SAVED_FIELD(UserProfile, treasureBoxSlot),
        SAVED_FIELD(UserProfile, timeAttackBestMilliSec),
        SAVED_FIELD(UserProfile, timeAttackBattleTimes),
        SAVED_FIELD(UserProfile, myInviteIdCode),
        SAVED_FIELD(UserProfile, myAddedInviteId),
        SAVED_FIELD(UserProfile, eventWeekGotReward),
        SAVED_FIELD(UserProfile, isPopupedEventWeek),
        SAVED_FIELD(UserProfile, NextEventWeekEndDate),
        SAVED_FIELD(UserProfile, DailyMission),
        SAVED_FIELD(UserProfile, myEquipRune),
        SAVED_FIELD(UserProfile, RuneBag),
        SAVED_FIELD(UserProfile, lastRuneBagIndex),
        SAVED_FIELD(UserProfile, saveClickedBagId),
        SAVED_FIELD(UserProfile, totalNoOnlineTimeSec),
        SAVED_FIELD(UserProfile, currentLuckyWalkRound),
        SAVED_FIELD(UserProfile, currentLuckyWalkStep),
        SAVED_FIELD(UserProfile, currentLuckyWalkRoundGameItem),
        SAVED_FIELD(UserProfile, luckyWalkDrawTimes),
        SAVED_FIELD(UserProfile, mySimRanking),
        SAVED_FIELD(UserProfile, simRankingDay_3_StartTime),
        SAVED_FIELD(UserProfile, simRankingDay_3_CanGetReward),
        SAVED_FIELD(UserProfile, simRankingScore),
        SAVED_FIELD(UserProfile, DailyMisisonActivity),
        SAVED_FIELD(UserProfile, dailyMissionActivityRewardBox),
        SAVED_FIELD(UserProfile, iconId),
        SAVED_FIELD(UserProfile, haveIconIdList),
        SAVED_FIELD(UserProfile, playerName),
        SAVED_FIELD(UserProfile, missionRaid),
        SAVED_FIELD(UserProfile, darkMissionRaid),
        SAVED_FIELD(UserProfile, VideoGetShardTimes),
        SAVED_FIELD(UserProfile, unlimitedTowerSkill),
        SAVED_FIELD(UserProfile, unlimitedTowerFloor),
        SAVED_FIELD(UserProfile, XmasTowerFloor),
        SAVED_FIELD(UserProfile, usingSubHero),
        SAVED_FIELD(UserProfile, UTCoin),
        SAVED_FIELD(UserProfile, unlimitedTimes),
        SAVED_FIELD(UserProfile, FacebookStep),
        SAVED_FIELD(UserProfile, ShowAdsCount),
        SAVED_FIELD(UserProfile, ChristmasAdsCount),
        SAVED_FIELD(UserProfile, FishGameCount),
        SAVED_FIELD(UserProfile, saveHint),
        SAVED_FIELD(UserProfile, veskoStartPackStage),
        SAVED_FIELD(UserProfile, veskoStartPackStageStartTime),
        SAVED_FIELD(UserProfile, isSkipAds),
        SAVED_FIELD(UserProfile, veskoBuyedDaily),
        SAVED_FIELD(UserProfile, veskoBuyedWeekly),
        SAVED_FIELD(UserProfile, veskoSessionCount),
        SAVED_FIELD(UserProfile, veskoNoFocusTime),
        SAVED_FIELD(UserProfile, isNewUser),
        SAVED_FIELD(UserProfile, facebookId),
        SAVED_FIELD(UserProfile, facebookEmail),
        SAVED_FIELD(UserProfile, myPet),
        SAVED_FIELD(UserProfile, currentPet),
    };
};
// Stops the build when the list grows or shrinks without this number being changed too; a 93rd
// field means raising it to 93. It counts list entries, so it cannot point out a member that was
// never listed, nor an entry that was swapped for another.
static_assert(FieldCount<UserProfile>() == 92, "the profile saves 92 fields");

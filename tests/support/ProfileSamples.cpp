/*
 * Builds one profile full of values that are hard to store and read back, and can grow its bags to
 * a chosen size. Small builders derive an item, setting or rune from a number n, so records made
 * with different n differ in several fields and a mix-up shows. FullyPopulatedProfile joins these
 * with the hero and the resume record and returns the result by value. AddBagItems works on an
 * existing profile and counts on lastMaxItemSlotId being at least the highest gear key in use.
 */
#include "support/ProfileSamples.h"

#include "data/content/GameEquip.h"

namespace testing_support {

namespace {

AddonEffectClass Effect(int n) {
    AddonEffectClass effect;
    effect.qv_EffectType = static_cast<QV_EffectType>(n);
    effect.effectType = EffectType::CriticalDamage;
    effect.unLockRare = 3;
    effect.effectValue = 0.1f * static_cast<float>(n);
    effect.locked = false;
    return effect;
}

// Sets what the three item classes share but leaves itemType to the callers, which set it
// afterwards. It runs on a constructed object, so itemId ends as 10000 + n whatever number the
// constructor was given.
void FillItem(GameItem& item, int n) {
    item.bagId = n;
    item.itemId = 10000 + n;
    item.materialType = MaterialType::Crystal;
    // Wraps into 1 to 90 for a non-negative n: 89 gives 90, and 90 gives 1 again.
    item.itemMainLevel = n % 90 + 1;
    item.itemResearchLv = 2;
    item.itemRarity = RarityType::Legendary;
    item.itemPurchaseCost = 250 * n;
    item.carryNumber = n * 3 + 1;
    item.maxCarryNumber = 99999;
    // The float nearest to one third; cut to seven digits, 0.3333333 would be a different float.
    item.weight = 0.333333343f;
    item.itemEffect = 17;
    item.effectType = EffectType::FireRed;
    item.maxLevelCap = 80;
    item.quality = 2;
    item.isLocked = true;
    item.holdIsNewItem = {n, n + 1};
    item.qv_itemType = QV_ItemType::Armor;
}

GameItemPtr Weapon(int n) {
    auto weapon = std::make_shared<GameWeapon>(4000 + n, WeaponType::SamuraiSword);
    FillItem(*weapon, n);
    weapon->itemType = ItemType::Weapon;
    weapon->weaponAttack = 1000 + n;
    // Two neighbouring effects, Effect(1) and Effect(2) for Weapon(1), so a change of their order
    // shows.
    weapon->addOnEffect = {Effect(n), Effect(n + 1)};
    return weapon;
}

GameItemPtr Equip(int n) {
    auto equip = std::make_shared<GameEquip>(14000 + n, EquipmentType::Ring);
    FillItem(*equip, n);
    equip->itemType = ItemType::Equipment;
    equip->equipDef = 12.5f + static_cast<float>(n);
    equip->extraUMA = 4;
    equip->addOnEffect = {Effect(n)};
    equip->equipSkillDamage = 33;
    return equip;
}

GameItemPtr Stack(int n) {
    auto item = std::make_shared<GameItem>();
    FillItem(*item, n);
    item->itemType = ItemType::HeroPiece;
    return item;
}

// The LL suffix makes the last product 64-bit: Setting(1000) gives -10^15, far outside a 32-bit
// int. For n = 7 the expression 0.1 * n is 0.7000000000000001, which fifteen digits would round to
// 0.7.
UserSetting Setting(int n) { return UserSetting(n, n * 2, 0.1 * n, "note \"" + std::to_string(n) + "\" ü", -n * 1000000000000LL); }

RuneData Rune(int n) {
    RuneData rune;
    rune.Id = 20000 + n;
    rune.Rarity = RarityType::Heroic_2;
    rune.Exp = 40 + n;
    rune.Lv = 3;
    rune.bagId = n;
    rune.isLocked = true;
    rune.MainRune = MainRuneType::Ice;
    rune.MainRuneValue = 1.23456789f;
    rune.SubRune = {1, 1004};
    rune.SubRuneValue = {0.5f, 2.75f};
    return rune;
}

UserWarrior Hero() {
    UserWarrior hero;
    hero.warriorId = 3;
    hero.warriorRank = 2;
    hero.warriorLv = 44;
    hero.warriorPower = 9000;
    // One third has no finite binary or decimal form, and 123456789.125 is exact in a double but
    // would turn into 123456792 as a float, so narrowing or short printing of these amounts shows.
    hero.warriorCarryCoin = 1.0 / 3.0;
    hero.warriorCarryExp = 2.5e-7;
    hero.warriorCarrySoul = 123456789.125;
    hero.warriorMaxHp = 610.5f;
    hero.warriorMaxFp = 130.25f;
    hero.warriorCurrentHp = 77.7f;
    hero.warriorVigor = 600;
    hero.warriorStrength = 10;
    hero.warriorStamina = 1;
    hero.warriorResistance = 2;
    hero.warriorAccuracy = 3;
    hero.warriorIntelligence = 4;
    hero.warriorSpeed = 1.05555558f;
    hero.warriorAtk = 10.5f;
    hero.warriorDef = 0.1f;
    hero.warriorCriticalChance = 5.5f;
    hero.warriorCriticalDamage = 30.5f;
    hero.warriorHeightInCm = 181.3f;
    hero.warriorWeightInKg = 72.9f;
    hero.warriorBMI = 20.000002f;
    hero.warriorCharacterType = CharacterType::Scholar;
    hero.warriorBodyId = 8;
    hero.warriorCurrentWeapon = 2;
    hero.warriorWeaponSlot = {{0, 1}, {1, 0}, {2, 5}};
    hero.warriorEquipSlot = {{static_cast<EquipmentType>(1), 1},
                             {static_cast<EquipmentType>(100), 15001},
                             {static_cast<EquipmentType>(7), -5},
                             {EquipmentType::CombatItem, 1}};
    hero.warriorMaxItemSlot = 50;
    hero.warriorItemSlot = {{10002, Stack(2)}};
    hero.warriorLastPosition = 6;
    // Has to match the highest key of warriorGearSlot below. AddBagItems raises it before use, so
    // a lower number here would make an added item replace one of these.
    hero.lastMaxItemSlotId = 3;
    hero.warriorGearSlot = {{1, Weapon(1)}, {2, Equip(2)}, {3, Stack(3)}};
    hero.allocatedLevelPoint = 9;
    hero.combatItemlevel = 4;
    hero.iapShopSeed = 77;
    hero.iapShopPurchasedBit = 5;
    hero.combatSlot = {{0, 7700}};
    hero.holdIsNewItem = {2, 3};
    return hero;
}

OffLineSaveResumeClass Resume() {
    OffLineSaveResumeClass resume;
    resume.Area = 3;
    resume.SessionId = 12;
    resume.lv = 5;
    resume.currentHp = 88.5f;
    resume.subCurrentHp = 10.25f;
    resume.MaxHp = 600;
    resume.staticMaxHp = 610;
    resume.killedEnemy = 41;
    BattleSkill skill;
    skill.Id = 4;
    skill.maxLevel = 3;
    skill.mainSkillType = MainSkillType::Multishot;
    skill.mainEffectValue = 1.5f;
    skill.MinHp = 100;
    skill.DrawRare = 5;
    skill.DrawFactor = 0.75f;
    skill.chance = 99.5f;
    skill.effectValue2 = 0.01f;
    skill.time = 999;
    skill.isRun = true;
    // A filled skill and a default one, so both kinds of record sit in one list.
    resume.listOfSkill = {skill, BattleSkill{}};
    resume.listOfSkillInt = {4, 0};
    resume.rewardItems = {{10000, 250}};
    resume.RewardGold = 12.75f;
    resume.CurrentBattleXP = 300;
    resume.thisRoundBoss = {7, 9};
    resume.extraLife = 1;
    resume.countDead = 2;
    resume.Hp1Revive = true;
    resume._currentValue = 0.6f;
    resume.camMode = CamMode::play;
    resume.isDarkMode = true;
    resume.CurrentGameMode = MultiPlayMode::UnlimitedTower;
    resume.hpChallengeTimes = 1;
    resume.atkChallengeTimes = 2;
    resume.asChallengeTimes = 3;
    resume.critChallengeTimes = 4;
    resume.petHp = 55;
    return resume;
}

}  // namespace

UserProfile FullyPopulatedProfile() {
    UserProfile p;
    // 2^53 + 1, the first whole number a double cannot hold: it would come back as
    // 9007199254740992.
    p.userGameID = 9007199254740993;
    // Doubles of this size lie 128 apart, so these three times would collapse into one. Their last
    // digits differ so that swapped fields show as well.
    p.userCreateAccountTime = 638700000000000001;
    p.userLastLoginTime = 638700000000000002;
    p.userLastLogoutTime = 638700000000000003;
    p.userLoginDays = 12;
    p.userRetentionDays = 4;
    p.userSettingMap = {{7700, 7701}, {7701, 1}};
    p.userIntroStep = 9;
    p.userLv = 37;
    p.userExp = 1234;
    p.userCoin = 2147483647;
    p.userGem = -3;
    // Stored under key 1, the key AddBagItems looks up, although the record's own warriorId is 3.
    p.userWarriorMap.emplace(1, Hero());
    // The second key holds a null item, so code that walks this map must test the pointer first.
    p.userHeroMap = {{15001, Equip(15)}, {15002, nullptr}};
    p.userAbilityMap = {{1, Setting(1)}};
    p.userPassiveAbilityMap = {{1, 3}, {9, 1}};
    p.userCountDown = {{1, -1}, {12001, std::numeric_limits<int64_t>::max()}, {11000, 638699000000000000}};
    p.userMissionData = {{1, 14}, {2, 3}};
    p.userDarkMissionData = {{1, 2}};
    p.stageReward = {{1, 2}};
    p.stageDarkReward = {{1, 1}};
    p.userAchievementMap = {{7, Setting(7)}, {1000, Setting(1000)}};
    p.saveHeroRunTimes = {{15001, 20}};
    p.runCount = 20;
    p.playerEnergy = 17;
    p.playerEnergyMax = 20;
    p.iapShop_LimitRefreshTimes = 2;
    p.systemSettings = SystemSettings{-7, 1LL << 60};
    // The sign bit plus bits 0 and 2, in decimal -9223372036854775803. A double would lose the low
    // bits.
    p.commonBits = std::numeric_limits<int64_t>::min() | 5;
    p.dailyWatchCount = 3;
    p.specialOfferSmallPurchaseCount = 1;
    p.iapShop_LimitPurchase = {1, 2, 3};
    p.saveResume = std::make_shared<OffLineSaveResumeClass>(Resume());
    p.cameraMode = CamMode::play;
    p.mySkin = {{15001, OnlyListClass{{1, 2}}}, {15002, OnlyListClass{}}};
    p.usingSkin = 2;
    p.savePromoCode = {"WELCOME", "\"quoted\"\\slash"};
    p.mazeReachFloor = 8;
    p.mazeFloorData = {{1, QV_MazeSaveClass{{0, 4}, 0.75f, true}}};
    p.treasureBoxSlot = {{0, SaveTreasureBoxClass{5, 638700000000000000}}, {3, SaveTreasureBoxClass{}}};
    // 1e-300 is far below the range of a float and would become 0 there.
    p.timeAttackBestMilliSec = {{1, 61234.567890123456}, {2, 1e-300}};
    p.timeAttackBattleTimes = {{1, 2}};
    p.myInviteIdCode = "INV-42";
    p.myAddedInviteId = {"A1", "ünïcødé"};
    p.eventWeekGotReward = {{EventWeekType::ThanksGiving, 3}, {EventWeekType::NewHandDay, 1}};
    p.isPopupedEventWeek = true;
    p.NextEventWeekEndDate = 638701000000000000;
    p.DailyMission = {{0, Setting(0)}, {113, Setting(113)}};
    p.myEquipRune = {{1, Rune(1)}};
    p.RuneBag = {{1, Rune(2)}, {2, Rune(3)}};
    p.lastRuneBagIndex = 2;
    p.saveClickedBagId = {1, 2};
    p.totalNoOnlineTimeSec = 86400.000000001;
    p.currentLuckyWalkRound = 3;
    p.currentLuckyWalkStep = 11;
    p.currentLuckyWalkRoundGameItem = {{0, Stack(40)}, {1, Weapon(41)}};
    p.luckyWalkDrawTimes = 2;
    p.mySimRanking = SimRankingClass{4, 2, "Rin", 5, 7777, SimPlayerHardworkingLevel::Level5, 60, 638700000000000007,
                                     638700000000000008};
    p.simRankingDay_3_StartTime = 638700000000000009;
    p.simRankingDay_3_CanGetReward = true;
    p.simRankingScore = {1, 2};
    p.DailyMisisonActivity = 40;
    p.dailyMissionActivityRewardBox = {{0, 1}};
    p.iconId = 101;
    p.haveIconIdList = {1, 101};
    p.playerName = "Rin of the \"North\"";
    p.missionRaid = {{1, 1}};
    p.darkMissionRaid = {{1, 2}};
    p.VideoGetShardTimes = 1;
    p.unlimitedTowerSkill = {{2, 3}, {12, 1}};
    p.unlimitedTowerFloor = 15;
    p.XmasTowerFloor = 2;
    p.usingSubHero = 15003;
    p.UTCoin = 500;
    p.unlimitedTimes = 1;
    p.FacebookStep = 2;
    p.ShowAdsCount = 30;
    p.ChristmasAdsCount = 1;
    p.FishGameCount = 2;
    p.saveHint = {{"HeroPage", 1}, {"Shop", 1}};
    p.veskoStartPackStage = VeskoStartPackStage::End;
    p.veskoStartPackStageStartTime = 638700000000000010;
    p.isSkipAds = true;
    p.veskoBuyedDaily = true;
    p.veskoBuyedWeekly = true;
    p.veskoSessionCount = 31;
    p.veskoNoFocusTime = 638700000000000011;
    p.isNewUser = true;
    p.facebookId = "fb-1";
    p.facebookEmail = "rin@example.org";
    p.myPet = {{1, 4}};
    p.currentPet = 1;
    return p;
}

void AddBagItems(UserProfile& profile, int count) {
    // The lookup creates the record even for a count of 0. The reference stays valid because the
    // loop adds nothing to userWarriorMap.
    UserWarrior& hero = profile.userWarriorMap[1];
    for (int n = 0; n < count; ++n) {
        // Both bags share this counter, so stacks use up numbers too and a second call goes on
        // where the first stopped. On the full profile, where it stands at 3, a count of 4 gives
        // weapon 4, equipment 5, stack 6 and weapon 7.
        const int bagId = ++hero.lastMaxItemSlotId;
        switch (n % 3) {
            case 0: hero.warriorGearSlot[bagId] = Weapon(bagId); break;
            case 1: hero.warriorGearSlot[bagId] = Equip(bagId); break;
            // Keyed by 20000 + bagId, not by the stack's itemId of 10000 + bagId: stack 6 sits at
            // 20006, clear of the 10002 entry that Hero() makes.
            default: hero.warriorItemSlot[20000 + bagId] = Stack(bagId); break;
        }
    }
}

}  // namespace testing_support

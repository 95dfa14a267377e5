// Pickups made from their templates: they land, wait for the end of the wave (hearts do not),
// rise, fly to the hero and are applied once.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/CombatLoot.h"
#include "battle/combat/TrapTemplates.h"
#include "battle/effects/EffectTemplates.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "battle/skills/BattleSkillManager.h"
#include "support/FakeBattleContext.h"

namespace {

// Gives each pickup test a battle with a hero standing six units along x from the drop point, so a
// flight toward the hero has a known direction and takes some time.
class PickupTest : public trap_testing::TrapTest {
protected:
    BattleManager* hub = nullptr;
    DetectorHandler* hero = nullptr;

    void SetUp() override {
        TrapTest::SetUp();
        trap_templates::RegisterTemplates();
        hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
        eng::GameObject::Create("mode")->AddComponent<BattleKillEnemyModeHandler>();
        hero = MakeVictim(RoleType::Player, 100, 0, {6, 0, 0});
        hub->player = hero;
        // The rewards and the door flag are static, so they are reset here or one test's gold
        // would count in the next.
        BattleBase::InitValue();
        BattleBase::rewardItems.clear();
        BattleBase::isOpenedDoor = false;
    }

    // The mode is kept both in the battle manager and in the fake battle context, and the two have
    // to agree.
    void SetMode(MultiPlayMode mode) {
        hub->CurrentGameMode = mode;
        battle->mode = mode;
    }

    // A pickup of that template dropped at the origin, its drop animation started.
    CollectItemHandler* Drop(const char* path, int worth = 0) {
        // A test that follows a pickup to its end stores the returned pointer in a handle, because
        // the object is destroyed once it has been applied.
        GameObject* go = eng::Resources::LoadTemplate(path).Instantiate({0, 0.2f, 0}, eng::Quaternion::identity());
        auto* pickup = go->GetComponent<CollectItemHandler>();
        pickup->coin = worth;
        pickup->PlayDropAnimation(0);
        return pickup;
    }
    // A handle turns false when its object is destroyed, which is how the tests see that a pickup
    // has arrived or been thrown away.
    bool Gone(const eng::Handle<CollectItemHandler>& pickup) { return !pickup; }
    using GameObject = eng::GameObject;
};

// Follows one coin through its whole life: landing, waiting, release, rise, flight and payment.
// The hero's bonus of 0.5 turns a worth of 5 into 5 * 1.5 = 7.5 gold.
TEST_F(PickupTest, CoinWaitsForTheWaveThenRisesFliesAndPaysOnce) {
    hero->coinBonus = 0.5f;
    eng::Handle<CollectItemHandler> coin = Drop(trap_templates::kCoins, 5);
    EXPECT_EQ(CollectItemHandler::listOfItemOnGround.size(), 1u);
    tw.RunSeconds(2);
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->isReachGround) << "the drop animation lands";
    EXPECT_FALSE(coin->_hasCollect) << "and the coin waits for the end of the wave";
    const eng::Vector3 resting = coin->transform()->position();

    CollectItemHandler::CollectAllItem();
    EXPECT_TRUE(CollectItemHandler::listOfItemOnGround.empty());
    // After 18 frames the coin has risen 18 * 0.08 = 1.44, still under 1.5. The 19th frame brings
    // it to 1.52 and starts the flight.
    tw.RunFrames(18);
    EXPECT_NEAR(coin->transform()->position().y - resting.y, 18 * 0.08f, 1e-3f) << "rises a fixed step a frame";
    EXPECT_FALSE(coin->_startGoToCharacter);
    tw.RunFrames(1);
    EXPECT_TRUE(coin->_startGoToCharacter) << "past 1.5 it flies";
    ASSERT_TRUE(tw.RunUntil([&] { return Gone(coin); }, 200));
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 7.5f);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 10);
    // Runs on after the coin is gone to show that no second payment follows.
    tw.RunSeconds(1);
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 7.5f) << "applied once";
}

TEST_F(PickupTest, ACoinGlintsWhereItLiesAndStreaksAsItFliesAndAHeartDoesNeither) {
    eng::Handle<CollectItemHandler> coin = Drop(trap_templates::kCoins, 5);
    eng::Transform* sparkle = coin->transform()->Find(effect_templates::kSparkleName);
    ASSERT_NE(sparkle, nullptr);
    auto* glints = sparkle->gameObject()->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(glints, nullptr);
    EXPECT_TRUE(glints->main.loop);
    tw.RunSeconds(2);
    EXPECT_GT(glints->particleCount(), 0) << "it glints while it waits";
    auto* streak = coin->GetComponent<eng::TrailRenderer>();
    ASSERT_NE(streak, nullptr);
    CollectItemHandler::CollectAllItem();
    // The handle is tested first because the coin may be destroyed while the condition is still
    // being polled.
    ASSERT_TRUE(tw.RunUntil([&] { return coin && coin->_startGoToCharacter; }, 100));
    tw.RunFrames(3);
    // The streak belongs to the coin, so the coin must still exist before the raw pointer is read.
    ASSERT_TRUE(coin);
    EXPECT_GE(streak->positionCount(), 2) << "a streak behind the flying coin";

    eng::Handle<CollectItemHandler> heart = Drop(trap_templates::kHearts);
    EXPECT_EQ(heart->transform()->Find(effect_templates::kSparkleName), nullptr);
}

// One way of paying out a coin worth 5. The two experience bonuses are fractions, so 0.5 means
// half as much again.
struct CoinCase {
    const char* name;
    MultiPlayMode mode;
    bool intro;
    float smartExp;
    float expRune;
    float gold;
    int xp;
};

void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

// The bonuses multiply: 10 * 1.5 * 1.2 = 18, where adding them would give 17. FishGame replaces
// the coin's own worth with 20 and leaves the experience alone, while HitBox, TimeAttack and the
// guided battle change only the experience.
const CoinCase kCoinCases[] = {
    {"MainMode", MultiPlayMode::None, false, 0, 0, 5, 10},
    {"MainModeWithSkillAndRune", MultiPlayMode::None, false, 0.5f, 0.2f, 5, 18},
    {"FishGamePaysTwenty", MultiPlayMode::FishGame, false, 0, 0, 20, 10},
    {"HitBoxPaysNoExperience", MultiPlayMode::HitBox, false, 0, 0, 5, 0},
    {"TimeAttack", MultiPlayMode::TimeAttack, false, 0, 0, 5, 25},
    {"GuidedFirstBattle", MultiPlayMode::None, true, 0, 0, 5, 25},
};

class CoinByMode : public PickupTest, public testing::WithParamInterface<CoinCase> {};

TEST_P(CoinByMode, PaysGoldAndBattleExperience) {
    const CoinCase& c = GetParam();
    SetMode(c.mode);
    CombatLoot::context.introBattle = c.intro;
    BattleSkillManager::smartEXPRate = c.smartExp;
    battle->runes[RuneAffectType::BattleExp_Percent] = c.expRune;
    // With the door open the released coin does not have to land first, so the release can follow
    // straight after the drop.
    BattleBase::isOpenedDoor = true;
    eng::Handle<CollectItemHandler> coin = Drop(trap_templates::kCoins, 5);
    CollectItemHandler::CollectAllItem();
    ASSERT_TRUE(tw.RunUntil([&] { return Gone(coin); }, 200));
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), c.gold);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), c.xp);
    // The loot context is static, so the guided flag is cleared for the tests that follow.
    CombatLoot::context.introBattle = false;
}

INSTANTIATE_TEST_SUITE_P(Modes, CoinByMode, testing::ValuesIn(kCoinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickupTest, HeartFliesAsSoonAsItLandsAndHealsOnce) {
    // Set apart from the hero's own maximum of 100 to show which one counts: 5 % of 210 is 10.5,
    // rounded to 11, and 50 + 11 = 61. Taking it from 100 would give 55.
    BattleSkillManager::staticMaxHp = 210;
    hero->currentHp = 50;
    eng::Handle<CollectItemHandler> heart = Drop(trap_templates::kHearts);
    EXPECT_TRUE(CollectItemHandler::listOfItemOnGround.empty()) << "a heart does not wait for the wave";
    ASSERT_TRUE(tw.RunUntil([&] { return Gone(heart); }, 300));
    EXPECT_FLOAT_EQ(hero->currentHp, 61) << "the rounded 5 % of the run's base maximum";
    tw.RunSeconds(1);
    EXPECT_FLOAT_EQ(hero->currentHp, 61);
}

// Two pickups carrying 3 and 2 of the same id end up as a single entry of 5. The count is added
// when the items are released, not when they reach the hero, so rewards are complete even while
// items are still in the air.
TEST_F(PickupTest, ItemsOfOneIdAddUpInOneRewardEntryAtRelease) {
    for (int count : {3, 2}) {
        CollectItemHandler* pickup = Drop(trap_templates::kItems);
        auto item = std::make_shared<GameItem>();
        item->itemId = 10009;
        item->carryNumber = count;
        pickup->SetUpItem(item);
    }
    CollectItemHandler::CollectAllItem();
    EXPECT_EQ(BattleBase::rewardItems[10009], 5);
    tw.RunSeconds(3);
    EXPECT_EQ(BattleBase::rewardItems[10009], 5) << "nothing more on arrival";
}

TEST_F(PickupTest, OpenExitSendsAReleasedCoinOffBeforeItLands) {
    eng::Handle<CollectItemHandler> coin = Drop(trap_templates::kCoins, 1);
    CollectItemHandler::CollectAllItem();
    // Opened after the release and while the coin is still falling, so the flight can only come
    // from the door and not from a finished landing.
    BattleBase::isOpenedDoor = true;
    tw.RunFrames(2);
    EXPECT_FALSE(coin->isReachGround);
    // The hero stands on the positive x side and the drop falls at x = 0, so a growing x means
    // flight toward the hero.
    EXPECT_GT(coin->coinObject->transform()->position().x, 0.1f) << "flying toward the hero already";
}

// Releasing a pickup takes it off the ground list, so a later clear finds only the second coin.
// The final gold of 1 shows that the released coin still paid and the cleared one did not.
TEST_F(PickupTest, ClearingAfterTheReleaseLeavesReleasedPickupsFlying) {
    eng::Handle<CollectItemHandler> released = Drop(trap_templates::kCoins, 1);
    CollectItemHandler::CollectAllItem();
    eng::Handle<CollectItemHandler> waiting = Drop(trap_templates::kCoins, 1);
    CollectItemHandler::ClearAllItem();
    tw.RunFrames(1);
    EXPECT_FALSE(waiting) << "an unreleased pickup is thrown away";
    ASSERT_TRUE(released);
    ASSERT_TRUE(tw.RunUntil([&] { return Gone(released); }, 300));
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 1);
}

TEST_F(PickupTest, MazeKeyTakesOneKeyOffItsRoomOnce) {
    SetMode(MultiPlayMode::Maze);
    testing_support::FakeModeRules maze;
    // Each entry pairs a room with the keys it has left. The current room is 4, so its entry goes
    // from (4, 1) to (4, 0) and the entry of room 3 must stay as it is.
    maze.mazeLists[MazeFloorList::DoorKey] = {{3, 2}, {4, 1}};
    maze.mazeIndex = 4;
    // A reference to the live list, so the checks below see the change made when the key arrives.
    const std::vector<eng::Vector2>& doorKeys = maze.mazeLists[MazeFloorList::DoorKey];
    eng::Handle<CollectItemHandler> key = Drop(trap_templates::kMazeNormalDoorKey);
    tw.RunSeconds(1);
    CollectItemHandler::CollectAllItem();
    ASSERT_TRUE(tw.RunUntil([&] { return Gone(key); }, 300));
    EXPECT_EQ(doorKeys[1], eng::Vector2(4, 0)) << "the room had one key and has none left, not -1";
    EXPECT_EQ(doorKeys[0], eng::Vector2(3, 2));
    EXPECT_EQ(maze.keysFound, std::vector<bool>{false}) << "a normal key, counted once";
    EXPECT_EQ(maze.notices.size(), 1u);
    EXPECT_EQ(maze.roomsRefreshed, std::vector<int>{4});
}

TEST_F(PickupTest, HealingPickupNeverMoves) {
    CollectItemHandler* healing = Drop(trap_templates::kHearts);
    healing->type = CollectItemType::Healing;
    // Collected and landed are the conditions under which a coin would start to rise. With both
    // forced on, only the Healing type can be what holds the pickup still.
    healing->_hasCollect = true;
    healing->isReachGround = true;
    const eng::Vector3 at = healing->coinObject->transform()->position();
    tw.RunSeconds(2);
    EXPECT_LT(eng::Vector3::Distance(healing->coinObject->transform()->position(), at), 1e-3f);
    EXPECT_FALSE(healing->_startGoToCharacter);
}

}  // namespace

namespace {

// Covers the second way to gather coins: a SuckCoin holds groups, each group holds coins, and they
// go to its target instead of the hero. The coin is neither dropped nor released through
// CollectAllItem, which shows that the gathering object moves it by itself.
TEST_F(PickupTest, GatheredCoinsRiseThenFlyToTheGatheringPointAndHideThereWithoutPaying) {
    auto* gather = eng::GameObject::Create("SuckCoin");
    gather->transform()->SetPosition({4, 0, 0});
    auto* suck = gather->AddComponent<SuckCoin>();
    suck->target = gather;
    auto* group = eng::GameObject::Create("Group")->AddComponent<CoinHere>();
    suck->coinsHere.push_back(group);
    CollectItemHandler* coin = eng::Resources::LoadTemplate(trap_templates::kCoins)
                                   .Instantiate({0, 0, 0}, eng::Quaternion::identity())
                                   ->GetComponent<CollectItemHandler>();
    coin->moveSpeed = 40;
    group->coinsHere.push_back(coin);
    // Seven frames lift the coin by 7 * 0.2 = 1.4, below the limit of 1.5. The eighth reaches 1.6
    // and the flight begins.
    tw.RunFrames(7);
    EXPECT_FALSE(coin->_startGoToCharacter) << "0.2 a frame up to 1.5";
    EXPECT_TRUE(coin->trailEffect->activeSelf());
    tw.RunFrames(1);
    EXPECT_TRUE(coin->_startGoToCharacter);
    // The coin is only deactivated on arrival, not destroyed, so the plain pointer stays valid
    // here, unlike with pickups the hero collects.
    ASSERT_TRUE(tw.RunUntil([&] { return !coin->gameObject()->activeSelf(); }, 100));
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 0);
}

}  // namespace

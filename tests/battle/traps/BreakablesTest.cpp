// Breakables and treasure chests: who may break them, what stays of a broken crate, a chest's
// stages and its loot by mode.
#include <gtest/gtest.h>

#include "TrapFixture.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/QV_StartMoney3D.h"
#include "battle/combat/BreakableItemController.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/CombatLoot.h"
#include "battle/combat/PickupDrops.h"
#include "battle/combat/QV_TreasureBox.h"
#include "battle/combat/TrapTemplates.h"

namespace {

// Loot goes to a recording sink instead of a real drop system, so the tests read what a breakable
// asked for: coins, hearts and items.
class BreakableTest : public trap_testing::TrapTest {
protected:
    std::shared_ptr<PickupDrops> drops = std::make_shared<PickupDrops>();
    BattleManager* hub = nullptr;
    BattleBase* mode = nullptr;

    void SetUp() override {
        TrapTest::SetUp();
        // Templates have to be registered before any test loads one by path.
        trap_templates::RegisterTemplates();
        hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
        mode = eng::GameObject::Create("mode")->AddComponent<BattleKillEnemyModeHandler>();
        mode->SetOnMission(true);
        CombatLoot::sink = drops;
    }
    void TearDown() override {
        // The sink is static and would otherwise carry this test's recorder over into the next
        // test.
        CombatLoot::sink = nullptr;
        TrapTest::TearDown();
    }
    // The mode is held both by the hub and by the battle context, and the two must agree.
    void SetMode(MultiPlayMode m) {
        hub->CurrentGameMode = m;
        battle->mode = m;
    }
    template <class T>
    T* Make(const char* path) {
        auto* go = eng::Resources::LoadTemplate(path).Instantiate({2, 0, 2}, eng::Quaternion::identity());
        tw.RunFrames(1);  // the scene start registers it
        return go->GetComponent<T>();
    }
};

TEST_F(BreakableTest, StagedChestShowsEachStageThenOpensAndPaysOnce) {
    // A handle turns false once its object is destroyed, which the last check relies on. A raw
    // pointer would be left dangling there.
    eng::Handle<QV_TreasureBox> chest = Make<QV_TreasureBox>(trap_templates::kStagedTreasureBox);
    ASSERT_EQ(chest->subObj.size(), 2u);
    EXPECT_TRUE(InBreakableItems(chest->transform()));
    // Two stages mean three breaks: closed to stage 0, stage 0 to stage 1, and stage 1 to open.
    // Only the last one marks the chest broken, takes it off the breakable list and pays.
    chest->BreakItem(RoleType::Player);
    EXPECT_FALSE(chest->CloseObj->activeSelf());
    EXPECT_TRUE(chest->subObj[0]->activeSelf());
    EXPECT_FALSE(chest->isBroken());
    chest->BreakItem(RoleType::Player);
    EXPECT_FALSE(chest->subObj[0]->activeSelf());
    EXPECT_TRUE(chest->subObj[1]->activeSelf());
    EXPECT_TRUE(drops->coinRequests.empty()) << "a stage pays nothing";
    chest->BreakItem(RoleType::Player);
    EXPECT_TRUE(chest->isBroken());
    EXPECT_TRUE(chest->OpenObj->activeSelf());
    EXPECT_FALSE(chest->subObj[1]->activeSelf());
    EXPECT_FALSE(InBreakableItems(chest->transform()));
    ASSERT_EQ(drops->coinRequests.size(), 1u);
    // The total is exact, while the number of coins it is split into may be anything from 5 to 9.
    EXPECT_FLOAT_EQ(drops->lastCoinTotal, 30);
    EXPECT_GE(drops->coinRequests[0], 5);
    EXPECT_LE(drops->coinRequests[0], 9);
    chest->BreakItem(RoleType::Player);
    EXPECT_EQ(drops->coinRequests.size(), 1u) << "a broken chest pays no more";
    // Just past the 5.5 s after which an opened chest is removed.
    tw.RunSeconds(5.6f);
    EXPECT_FALSE(chest) << "removed 5.5 s after opening";
}

TEST_F(BreakableTest, OnlyTheMainModeDropsTheFlaggedLootTheChestsOwnItemDropsEverywhere) {
    for (MultiPlayMode m : {MultiPlayMode::None, MultiPlayMode::FishGame, MultiPlayMode::UnlimitedTower}) {
        SCOPED_TRACE(static_cast<int>(m));
        SetMode(m);
        // The recorder is shared by the three rounds, so it is emptied before each new chest.
        drops->coinRequests.clear();
        drops->items.clear();
        auto* chest = Make<QV_TreasureBox>(trap_templates::kTreasureBox);
        chest->dropItemId = 10009;
        chest->BreakItem(RoleType::Player);
        EXPECT_EQ(drops->coinRequests.size(), m == MultiPlayMode::None ? 1u : 0u);
        ASSERT_FALSE(drops->items.empty());
        // In the main mode flagged loot may come before it, so the chest's own item is looked for
        // at the end of the list.
        EXPECT_EQ(drops->items.back()->itemId, 10009);
        EXPECT_EQ(drops->items.back()->carryNumber, 1) << "its own item, one of it";
    }
}

TEST_F(BreakableTest, HeartRuneOfTwoHundredPercentMakesTheBigHeartDropCertain) {
    for (float rune : {0.0f, 2.0f}) {
        SCOPED_TRACE(rune);
        // Runes are held as fractions here, so 2.0 stands for 200 percent.
        battle->runes[RuneAffectType::RedHeartDropRate_Percent] = rune;
        drops->heartRequests.clear();
        auto* chest = Make<QV_TreasureBox>(trap_templates::kTreasureBox);
        // The other kinds of loot are switched off so that a heart request can come only from the
        // big heart, and so that no draw of theirs uses up the pushed numbers.
        chest->isDropCoins = false;
        chest->isDropHeartSmaller = false;
        chest->isDropGear = false;
        chest->isDropHeart = true;
        // Pushed numbers are used up in order, so the break sound must take the first one. The
        // heart then gets the worst possible draw, which fails without the rune and succeeds with
        // it.
        tw.random().Push(0.0f);    // the break sound
        tw.random().Push(0.999f);  // the heart draw: 29, the highest
        chest->BreakItem(RoleType::Player);
        EXPECT_EQ(drops->heartRequests.size(), rune > 0 ? 1u : 0u);
    }
}

TEST_F(BreakableTest, ChestBrokenOutsideAMissionHasItsLootCollectedAtOnce) {
    // SetUp started a mission; ending it here means there is no end of a wave left for the loot to
    // wait for.
    mode->SetOnMission(false);
    auto* chest = Make<QV_TreasureBox>(trap_templates::kTreasureBox);
    chest->BreakItem(RoleType::Player);
    ASSERT_FALSE(drops->coinRequests.empty());
    EXPECT_TRUE(CollectItemHandler::listOfItemOnGround.empty()) << "released, not waiting";
    int released = 0;
    // Counts the coins in the world that are already released and compares them with the number
    // made, so a single coin left waiting would show.
    for (CollectItemHandler* pickup : eng::World::Get().FindObjectsOfType<CollectItemHandler>())
        if (pickup->type == CollectItemType::Coin) released += pickup->_hasCollect;
    EXPECT_EQ(released, drops->coinsMade);
}

struct ProtectionCase {
    RoleType breaker;
    bool breaks;
};

// The three enemy roles are refused, while the player and a breaker with no role get through. Each
// round makes a fresh crate and chest, because a broken one could not be tested again.
TEST_F(BreakableTest, ProtectedCratesAndChestsResistOnlyEnemies) {
    const ProtectionCase cases[] = {{RoleType::Enemy_MiniBoss, false}, {RoleType::Enemy_Boss, false},
                                    {RoleType::Enemy_Normal, false},   {RoleType::Player, true},
                                    {RoleType::None, true}};
    for (const ProtectionCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.breaker));
        auto* crate = Make<BreakableItemController>(trap_templates::kCrate);
        crate->cantBreakByEnemy = true;
        crate->BreakItem(c.breaker);
        EXPECT_EQ(crate->isBroken(), c.breaks);
        auto* chest = Make<QV_TreasureBox>(trap_templates::kTreasureBox);
        chest->cantBreakByEnemy = true;
        chest->BreakItem(c.breaker);
        EXPECT_EQ(chest->isBroken(), c.breaks);
    }
}

TEST_F(BreakableTest, CrateWithoutASkinnedMeshStaysBrokenWithItsCollidersOff) {
    eng::Handle<BreakableItemController> crate = Make<BreakableItemController>(trap_templates::kCrate);
    int called = 0;
    crate->breakCallback = [&] { ++called; };
    crate->BreakItem(RoleType::Player);
    // The second break must be ignored, so the callback count stays at 1.
    crate->BreakItem(RoleType::Player);
    EXPECT_EQ(called, 1);
    // Six seconds is longer than the 5.5 s after which a broken item with a skinned mesh is
    // removed, so finding the crate still there shows that it stays for good.
    tw.RunSeconds(6);
    ASSERT_TRUE(crate);
    EXPECT_FALSE(crate->solidCollider->enabled());
    EXPECT_FALSE(InBreakableItems(crate->transform()));

    eng::Handle<BreakableItemController> skinned = Make<BreakableItemController>(trap_templates::kCrate);
    // The mesh has to be set before the break, which swaps its material and later removes the
    // crate.
    skinned->skinMesh = skinned->gameObject()->AddComponent<eng::SkinnedMeshRenderer>();
    skinned->BreakItem(RoleType::Player);
    EXPECT_EQ(skinned->skinMesh->sharedMaterial()->name, "containers_alpha");
    tw.RunSeconds(5.6f);
    EXPECT_FALSE(skinned);
}

TEST_F(BreakableTest, EnemyWalkingIntoACrateBreaksItUnlessProtected) {
    auto* crate = Make<BreakableItemController>(trap_templates::kCrate);
    auto* guarded = Make<BreakableItemController>(trap_templates::kCrate);
    guarded->cantBreakByEnemy = true;
    DetectorHandler* enemy = MakeVictim(RoleType::Enemy_Normal, 100, 1);
    // The contact is sent directly instead of moving the enemy, so no walking or physics step
    // decides the result.
    for (auto* item : {crate, guarded})
        eng::World::Get().SendTriggerEnter(*item->gameObject(), enemy->GetComponent<eng::CapsuleCollider>());
    EXPECT_TRUE(crate->isBroken());
    EXPECT_FALSE(guarded->isBroken());
}

TEST_F(BreakableTest, ReusableChestIsArmedAgainWhenReEnabled) {
    auto* chest = Make<QV_TreasureBox>(trap_templates::kTreasureBox);
    chest->isReusable = true;
    // Keeps the chest from being removed after it opens, since it has to live on to be used again.
    chest->keepNoDestroy = true;
    chest->BreakItem(RoleType::Player);
    ASSERT_TRUE(chest->isBroken());
    // Switching the chest off is what raises enableNum; switching it on again closes it and puts
    // it back on the breakable list.
    chest->gameObject()->SetActive(false);
    EXPECT_EQ(chest->enableNum, 1);
    chest->gameObject()->SetActive(true);
    EXPECT_FALSE(chest->isBroken());
    EXPECT_TRUE(chest->CloseObj->activeSelf());
    EXPECT_FALSE(chest->OpenObj->activeSelf());
    EXPECT_TRUE(InBreakableItems(chest->transform()));
}

}  // namespace

namespace {

TEST_F(BreakableTest, BreakingOneStartChestOpensAllThree) {
    auto* setUp = eng::GameObject::Create("StartCoins");
    // The object is held inactive while the component is added, then switched on with it in place.
    setUp->SetActive(false);
    auto* boxes = setUp->AddComponent<QV_StartMoney3D>();
    setUp->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        auto* chest = Make<QV_TreasureBox>(trap_templates::kTreasureBox);
        chest->transform()->SetParent(setUp->transform(), true);
        boxes->skillbox3D.push_back(chest);
    }
    // The middle chest is broken, so a chest on either side of it in the list has to follow.
    boxes->skillbox3D[1]->BreakItem(RoleType::Player);
    for (const auto& chest : boxes->skillbox3D) EXPECT_TRUE(chest->isBroken());
    EXPECT_EQ(drops->coinRequests.size(), 1u) << "only the chest the hero broke drops loot";
}

}  // namespace

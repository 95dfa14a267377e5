// The meters in a real room: the coins the hero picks up fill the experience meter, and the
// level-ups they bring open one three-skill choice when the next stage starts.
#include <gtest/gtest.h>

#include "battle/combat/CollectItemHandler.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "screens/battle_ui/BattleMetersLayout.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_CoinMeter.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/ProfileWorld.h"

namespace {

// The first area entered from the home scene, with the meters in a HUD kept across scenes.
struct MeterRoom {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    QV_BattleExpMeter* meter = nullptr;
    QV_CoinMeter* counter = nullptr;

    MeterRoom() {
        map_content::RegisterMapScenes();
        eng::SceneManager::Register(MapManager::MenuUI, [] {
            eng::GameObject::Create("Home");
            eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        });
        pw.profile->userIntroStep = 10;  // past the guided battles
        for (int area = 1; area <= 14; ++area) pw.profile->userMissionData[area] = 1;
        ProfileChecker::CheckProfile();
        StaticBattleSkill::MakeFakeSkillList();
        eng::Object::DontDestroyOnLoad(eng::World::Get().FindObjectOfType<SaveDataManager>()->gameObject());
        auto* hud = eng::GameObject::Create("BattleUI");
        eng::Object::DontDestroyOnLoad(hud);
        popup_layout::MakeCanvas(*hud, 10);
        eng::RectTransform* root = popup_layout::Stretch("Root", hud->transform());
        meter = BuildExpMeter(root);
        counter = BuildCoinMeter(root);
        eng::SceneManager::LoadScene(map_content::kBattleScene);
        tw.RunFrames(1);
        eng::SceneManager::LoadScene(MapManager::MenuUI);
        tw.RunFrames(1);
    }

    void EnterFirstArea() {
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 1;
        BattleManager::isDarkMode = false;
        MapManager::instance->TeleportFloor(800001);
        ASSERT_TRUE(tw.RunUntil([&] { return MapManager::instance->mapReady(); }, 600));
        // as the HUD does when the battle's group is shown
        meter->ResetData();
        counter->ResetData();
        tw.RunSeconds(1.0f);
    }

    DetectorHandler* hero() { return BattleManager::instance->player.get(); }

    // `count` coins worth one each, dropped at the hero's feet and called to it.
    void PickUpCoins(int count) {
        hero()->isInvincible = true;
        BattleManager::instance->DropCoin(static_cast<float>(count), hero()->transform()->position(), 1.0f, count);
        // the coins fall one a tenth of a second after the other
        tw.RunSeconds(0.1f * static_cast<float>(count) + 1.5f);
        CollectItemHandler::CollectAllItem();
        ASSERT_TRUE(tw.RunUntil([] { return eng::World::Get().FindObjectsOfType<CollectItemHandler>().empty(); }, 600));
    }
};

TEST(BattleMetersRoom, PickedUpCoinsFillTheMeterAndTheirLevelUpsOpenOneChoiceAtTheNextStage) {
    MeterRoom r;
    r.EnterFirstArea();
    ASSERT_NE(BattleManager::instance, nullptr);
    BattleBase::setCurrentBattleXP(0);

    r.PickUpCoins(50);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 500) << "ten experience a coin";
    EXPECT_FLOAT_EQ(r.meter->expBar->fillAmount(), 500.0f / 950.0f);
    EXPECT_EQ(r.counter->coinLabel->text(), std::to_string(static_cast<int>(BattleBase::RewardGold())));

    // 950 for the first level, then the second level's 1050: two level-ups in one stage
    r.PickUpCoins(150);
    EXPECT_EQ(r.meter->currentBattleLv, 3);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 0);
    r.tw.RunFrames(1);
    EXPECT_TRUE(r.meter->levelUpAction) << "queued for the next stage";
    EXPECT_EQ(QV_RandomGameSkill::instance, nullptr) << "no choice in the middle of a stage";

    int opened = 0;
    QV_TeleportMaster::instance->StartTeleportStage();
    ASSERT_TRUE(r.tw.RunUntil([] { return QV_RandomGameSkill::instance != nullptr; }, 300))
        << "the choice opens after the next stage starts";
    ++opened;
    EXPECT_TRUE(BattleManager::instance->isPauseBattle()) << "the battle waits for the choice";
    EXPECT_FALSE(r.meter->needLevelUp);
    EXPECT_EQ(r.meter->lvLabel->text(), QV_BattleExpMeter::LevelText(3, false));
    QV_RandomGameSkill::instance->PressBtn(0);
    ASSERT_TRUE(r.tw.RunUntil([] { return QV_RandomGameSkill::instance == nullptr; }, 300));
    EXPECT_FALSE(BattleManager::instance->isPauseBattle());
    EXPECT_FALSE(r.meter->block->activeSelf());

    // the next stage start brings no second choice for the same level-ups
    QV_TeleportMaster::instance->StartTeleportStage();
    r.tw.RunSeconds(3.0f);
    if (QV_RandomGameSkill::instance) ++opened;
    EXPECT_EQ(opened, 1);
}

TEST(BattleMetersRoom, ARunAfterOneThatEndedOnItsResultPageLevelsUpAsTheFirstDid) {
    MeterRoom r;
    r.EnterFirstArea();
    ASSERT_NE(BattleManager::instance, nullptr);
    // the first run ends on its result page and the player goes home
    BattleManager::instance->lastResultPage = BattleResultPage::Result;
    MapManager::instance->TeleportFloor(MapManager::MenuUI);
    ASSERT_TRUE(r.tw.RunUntil([] { return eng::SceneManager::GetActiveScene().name == MapManager::MenuUI; }, 600));
    r.tw.RunSeconds(1.0f);
    r.EnterFirstArea();
    BattleBase::setCurrentBattleXP(0);

    r.PickUpCoins(100);
    EXPECT_EQ(r.meter->currentBattleLv, 2) << "the first level's 950 is reached again";
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 50);
    r.tw.RunFrames(1);
    EXPECT_TRUE(r.meter->levelUpAction) << "the level-up waits for the next stage's choice";
}

}  // namespace

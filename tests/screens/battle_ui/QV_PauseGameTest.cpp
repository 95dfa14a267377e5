/*
 * Drives the pause menu in a small simulated battle and checks what its handlers do to the hub,
 * the settings, the camera, the run and the profile. PauseWorld builds the battle objects; Open
 * brings up the menu and runs one frame, after which a test calls the press methods directly and
 * reads the outcome. Much of that state is static, such as the quality level, stage number, gold
 * and skill lists, so tests set the values they depend on. ReplayWorld adds a run that has moved
 * on since its stage began, for the replay tests.
 */
#include "screens/battle_ui/QV_PauseGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/settings/GameSettings.h"
#include "data/text/GameLanguageManager.h"
#include "data/text/LanguageType.h"
#include "data/types/MainSkillType.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "platform/core/GameObject.h"
#include "platform/core/PlayerPrefs.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "support/ProfileWorld.h"

namespace {

// A null part counts as not shown, so a missing button fails an expectation rather than crashing.
// The check follows the hierarchy: a part under a hidden parent is not shown even if its own
// switch is on.
bool Shown(const eng::Component* part) { return part && part->gameObject()->activeInHierarchy(); }
bool Shown(const eng::GameObject* object) { return object && object->activeInHierarchy(); }

// A battle hub, its stage change and experience meter, and the pause menu opened as the pause
// button opens it; the battle is frozen one frame later, once the menu has started.
struct PauseWorld {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    QV_TeleportMaster* master = eng::GameObject::Create("TeleportMaster")->AddComponent<QV_TeleportMaster>();
    QV_BattleExpMeter* meter = eng::GameObject::Create("ExpMeter")->AddComponent<QV_BattleExpMeter>();

    // A null instance skips Setup but still runs the frame and is handed back, so the caller has
    // to check the result before using it. Calling Open again while a menu is closing must give a
    // new one.
    QV_PauseGame* Open() {
        QV_PauseGame* menu = QV_PauseGame::instance();
        if (menu) menu->Setup();
        tw.RunFrames(1);
        return menu;
    }
    // Adds the same skill n times. Repeats are meant to stay separate entries: three calls give
    // three icons in the grid, not one.
    static void TakeSkills(int n) {
        for (int i = 0; i < n; ++i) BattleSkillManager::AddSkill(static_cast<int>(MainSkillType::DodgeMaster));
    }
};

// The shown cells of the grid in their order: 'S' an icon, 'E' an empty cell.
std::string Grid(const QV_PauseGame& menu) {
    std::string cells;
    eng::Transform* holder = menu.SkillBox_Holder.get();
    for (int i = 0; i < holder->childCount(); ++i) {
        eng::GameObject* cell = holder->GetChild(i)->gameObject();
        // Cells that are switched off are skipped, so the string describes what the player sees
        // and not how many cells the holder keeps. Three skills read as SSS followed by twelve E.
        if (!cell->activeSelf()) continue;
        cells += cell->GetComponent<QV_SkillBox>() ? 'S' : 'E';
    }
    return cells;
}

class QVPauseGameGrid : public testing::TestWithParam<int> {};

TEST_P(QVPauseGameGrid, ShowsTheSkillsThenEmptyCellsUpToFifteen) {
    const int skills = GetParam();
    PauseWorld w;
    PauseWorld::TakeSkills(skills);
    QV_PauseGame* menu = w.Open();
    ASSERT_NE(menu, nullptr);
    // The test on 15 keeps the subtraction from going negative: with 20 skills, 15 - 20 would turn
    // into a huge unsigned length. So 3 skills expect 3 S and 12 E, while 20 expect 20 S and no E.
    const std::string expected = std::string(skills, 'S') + std::string(skills < 15 ? 15 - skills : 0, 'E');
    EXPECT_EQ(Grid(*menu), expected);
    EXPECT_TRUE(Shown(menu->Pf_Scroll.get()));
    // The icons must carry the id of the skill taken and stay pressable. The number of icons is
    // covered by the grid string, since this loop has nothing to check when the list is empty.
    for (const auto& box : menu->skillBoxList) {
        SCOPED_TRACE(box->tempId);
        EXPECT_EQ(box->tempId, static_cast<int>(MainSkillType::DodgeMaster));
        EXPECT_TRUE(box->TheButton->interactable());
    }
}

// The counts cover an empty grid, a partly filled one, one filled exactly to fifteen, and one that
// grows past it.
INSTANTIATE_TEST_SUITE_P(Counts, QVPauseGameGrid, testing::Values(0, 3, 15, 20));

TEST(QVPauseGame, OpeningFreezesTheBattleAndContinueResumesIt) {
    PauseWorld w;
    QV_PauseGame* menu = w.Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(w.hub->isPauseBattle());
    menu->PressContinue();
    EXPECT_FALSE(w.hub->isPauseBattle());
    // a second close of the same menu changes nothing
    w.hub->PauseBattle(false);
    // The battle is expected to be frozen after this call, so closing a menu that has already
    // closed must not resume a battle paused in the meantime.
    menu->Exit();
    EXPECT_TRUE(w.hub->isPauseBattle());
}

TEST(QVPauseGame, APressWhileTheMenuClosesOpensANewOneThatStays) {
    PauseWorld w;
    QV_PauseGame* first = w.Open();
    // Continue only starts the closing, so the first menu still exists when Open runs next.
    // Reusing it would hand back a menu about to vanish.
    first->PressContinue();
    QV_PauseGame* second = w.Open();
    EXPECT_NE(second, first);
    // One second is long enough for the first menu to finish closing. Its end must neither clear
    // the live menu, which is now the second, nor resume the battle the second one holds.
    w.tw.RunSeconds(1.0f);
    EXPECT_EQ(QV_PauseGame::Live(), second);
    EXPECT_TRUE(w.hub->isPauseBattle());
}

TEST(QVPauseGame, QualityAfterTheHighestIsTheLowestAndIsStored) {
    PauseWorld w;
    // Level 4 is the highest of the five, so one press has to wrap to 0 rather than reach 5. The
    // value is checked both in the static setting and under its stored key.
    GameSettings::QualitySettingNum = 4;
    QV_PauseGame* menu = w.Open();
    menu->OnClickGraphics();
    EXPECT_EQ(GameSettings::QualitySettingNum, 0);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("Quality"), 0);
    EXPECT_EQ(menu->graphicsQuality->text(), GameLanguageManager::GetStringById(933115));
    // no resolution manager stands in this world: the level is kept and the log says why
    EXPECT_TRUE(w.tw.log().Contains("quality 0 is stored; no resolution manager applies it now", eng::LogLevel::Warning));
}

TEST(QVPauseGame, QualityTextsByLevel) {
    PauseWorld w;
    QV_PauseGame* menu = w.Open();
    // Entry i is the text after i + 1 presses starting from level 0, so it belongs to level (i +
    // 1) % 5: 110030 goes with level 1, and the last entry, 933115, with level 0.
    const int texts[5] = {110030, 933110, 933109, 933116, 933115};
    // Set after the menu has opened, so the first press can reach 1 only if it reads the setting
    // at that moment rather than a level remembered from opening.
    GameSettings::QualitySettingNum = 0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        menu->OnClickGraphics();
        EXPECT_EQ(GameSettings::QualitySettingNum, (i + 1) % 5);
        EXPECT_EQ(menu->graphicsQuality->text(), GameLanguageManager::GetStringById(texts[i]));
    }
}

TEST(QVPauseGame, FollowCameraOffForcesItsViewAndOnGivesTheSlidersBack) {
    PauseWorld w;
    auto* camera = eng::GameObject::Create("Camera")->AddComponent<v3rdPersonCamera>();
    QV_PauseGame* menu = w.Open();
    // While the follow camera is on, moving a slider reaches the camera at once: the distance
    // slider sets defaultDistance and the rotation slider sets mouseY. These two values are also
    // what the second press below must bring back.
    menu->distSlider->SetValue(25.0f);
    menu->rotSlider->SetValue(40.0f);
    EXPECT_FLOAT_EQ(camera->defaultDistance, 25.0f);
    EXPECT_FLOAT_EQ(camera->mouseY, 40.0f);

    // Switching off forces the camera to 32 and 65 but leaves the distance slider at 25. Keeping
    // the player's value there is what lets switching on restore the view. Meanwhile the sliders
    // are blocked and faded to 0.15.
    menu->OnClickFollowCamera();
    EXPECT_FALSE(QV_PlayerPref::GetFollowCamOn());
    EXPECT_FLOAT_EQ(camera->defaultDistance, 32.0f);
    EXPECT_FLOAT_EQ(camera->mouseY, 65.0f);
    EXPECT_FALSE(camera->followCamOn);
    EXPECT_TRUE(menu->sliderBlock->activeSelf());
    EXPECT_FLOAT_EQ(menu->sliderCanvasGroup->alpha(), 0.15f);
    EXPECT_FLOAT_EQ(menu->distSlider->value(), 25.0f);

    menu->OnClickFollowCamera();
    EXPECT_TRUE(QV_PlayerPref::GetFollowCamOn());
    EXPECT_FLOAT_EQ(camera->defaultDistance, 25.0f);
    EXPECT_FLOAT_EQ(camera->mouseY, 40.0f);
    EXPECT_TRUE(camera->followCamOn);
    EXPECT_FALSE(menu->sliderBlock->activeSelf());
    EXPECT_FLOAT_EQ(menu->sliderCanvasGroup->alpha(), 1.0f);
}

TEST(QVPauseGame, AMenuOpenedWithTheFollowCameraOffForcesItsView) {
    PauseWorld w;
    auto* camera = eng::GameObject::Create("Camera")->AddComponent<v3rdPersonCamera>();
    // The preference is stored before the menu opens, and no button is pressed afterwards, so the
    // forced view has to come from opening the menu.
    QV_PlayerPref::SetFollowCamOn(false);
    w.Open();
    EXPECT_FLOAT_EQ(camera->defaultDistance, 32.0f);
    EXPECT_FLOAT_EQ(camera->mouseY, 65.0f);
    EXPECT_FALSE(camera->followCamOn);
}

TEST(QVPauseGame, SwitchesAndSlidersAreKeptAcrossAReopen) {
    PauseWorld w;
    QV_PauseGame* menu = w.Open();
    menu->PressSound_TurnOff();
    menu->PressMusic_TurnOff();
    menu->PressJoystick_TurnOff();
    menu->OnClickDamgerText();
    menu->OnClickShakeCamera();
    menu->distSlider->SetValue(30.0f);
    menu->rotSlider->SetValue(45.0f);
    menu->PressContinue();
    w.tw.RunSeconds(1.0f);
    // The first menu must be gone before the reopen. Otherwise the checks below could be reading
    // the old menu's own state instead of settings that outlived it.
    ASSERT_EQ(QV_PauseGame::Live(), nullptr);

    QV_PauseGame* again = w.Open();
    ASSERT_NE(again, menu);
    EXPECT_TRUE(Shown(again->Btn_Sound_Off.get()));
    EXPECT_FALSE(Shown(again->Btn_Sound_On.get()));
    EXPECT_TRUE(Shown(again->Btn_Music_Off.get()));
    EXPECT_TRUE(Shown(again->Btn_Joystick_Off.get()));
    EXPECT_TRUE(Shown(again->DamageTextOff.get()));
    EXPECT_FALSE(Shown(again->DamageTextOn.get()));
    EXPECT_TRUE(Shown(again->shakeCamOff.get()));
    EXPECT_FLOAT_EQ(again->distSlider->value(), 30.0f);
    EXPECT_FLOAT_EQ(again->rotSlider->value(), 45.0f);

    again->PressSound_TurnOn();
    EXPECT_TRUE(QV_PlayerPref::GetSoundOn());
    EXPECT_TRUE(Shown(again->Btn_Sound_On.get()));
}

// The run as it stood when stage 3 began, and what happened since.
struct ReplayWorld : PauseWorld {
    // What is set before FinishTeleport is the stage start that a replay must return to: 120 gold,
    // level 2, 30 experience and two skills. What follows it is progress to be undone: 260 gold,
    // level 3, 5 experience and a third skill. Moving a line across that call changes what the
    // replay tests mean.
    ReplayWorld() {
        BattleManager::missionSessionId = 3;
        BattleBase::setRewardGold(120);
        meter->currentBattleLv = 2;
        BattleBase::setCurrentBattleXP(30);
        TakeSkills(2);
        hub->canSave = true;
        master->FinishTeleport();
        // since: coins, a level-up and the skill choice it earned
        BattleBase::setRewardGold(260);
        meter->currentBattleLv = 3;
        BattleBase::setCurrentBattleXP(5);
        BattleSkillManager::AddSkill(static_cast<int>(MainSkillType::ExtraLife));
    }
};

TEST(QVPauseGame, ReplayGivesBackTheStageStartWithItsSkills) {
    ReplayWorld w;
    QV_PauseGame* menu = w.Open();
    menu->PressResetPlayerPosition();
    EXPECT_TRUE(Shown(menu->Reset_Confirm.get()));
    // Replay takes two steps: the first press only shows the confirmation, and this one rewinds
    // the run, starts the teleport and closes the menu.
    menu->pressConfirmResetPlayerPosition();
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 120.0f);
    EXPECT_EQ(w.meter->currentBattleLv, 2);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 30);
    const int dodge = static_cast<int>(MainSkillType::DodgeMaster);
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, (std::vector<int>{dodge, dodge}));
    // The skills are held in two lists, and both must drop from three entries to two. Rewinding
    // just one would leave them disagreeing about what the player has.
    EXPECT_EQ(BattleSkillManager::listOfSkill.size(), 2u);
    EXPECT_FALSE(w.hub->canSave);
    EXPECT_TRUE(QV_PauseGame::isReset);
    EXPECT_TRUE(QV_TeleportMaster::isTeleporting);
    EXPECT_TRUE(menu->closing());
}

TEST(QVPauseGame, ReplayIsRefusedInTheFirstStage) {
    ReplayWorld w;
    // Changed after ReplayWorld has passed its stage 3 start, so there is a state to return to and
    // the stage number alone is the reason for the refusal.
    BattleManager::missionSessionId = 1;
    QV_PauseGame* menu = w.Open();
    EXPECT_FLOAT_EQ(menu->resetButton->alpha(), 0.5f);
    menu->PressResetPlayerPosition();
    EXPECT_FALSE(Shown(menu->Reset_Confirm.get()));
    // Called although the confirmation was not shown, so the confirming method has to refuse by
    // itself and not rely on the first press. Gold stays at 260, level at 3, and the battle stays
    // paused under the open menu.
    menu->pressConfirmResetPlayerPosition();
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 260.0f);
    EXPECT_EQ(w.meter->currentBattleLv, 3);
    EXPECT_EQ(BattleSkillManager::listOfSkillInt.size(), 3u);
    EXPECT_FALSE(QV_PauseGame::isReset);
    EXPECT_FALSE(QV_TeleportMaster::isTeleporting);
    EXPECT_FALSE(menu->closing());
    EXPECT_TRUE(w.hub->isPauseBattle());
}

TEST(QVPauseGame, LeavingDeletesTheSnapshotAndGrantsNothing) {
    PauseWorld w;
    OffLineSaveResumeClass snapshot;
    snapshot.SessionId = 3;
    snapshot.currentHp = 100;
    w.pw.profile->saveResume = std::make_shared<OffLineSaveResumeClass>(snapshot);
    // Coins and experience are noted before the run is given 500 gold, so a payout on leaving
    // would show up as a difference from these values.
    const auto coins = w.pw.profile->userCoin;
    const auto experience = w.pw.profile->userExp;
    BattleBase::setRewardGold(500);
    QV_PauseGame* menu = w.Open();
    menu->PressHome();
    EXPECT_TRUE(Shown(menu->Home_Confirm.get()));
    menu->PressConfirmExit();
    EXPECT_EQ(w.pw.profile->saveResume, nullptr);
    EXPECT_FALSE(SaveDataManager::Store().Exists(SaveDataManager::storeSettings().resume.name));
    EXPECT_EQ(w.pw.profile->userCoin, coins);
    EXPECT_EQ(w.pw.profile->userExp, experience);
    // no map loader stands in this world to travel with
    EXPECT_TRUE(w.tw.log().Contains("leaving the run: no map loader to go home with", eng::LogLevel::Error));
}

TEST(QVPauseGame, IntroShowsTheInertLeaveButton) {
    PauseWorld w;
    w.pw.profile->userIntroStep = -3;
    QV_PauseGame* menu = w.Open();
    EXPECT_FALSE(Shown(menu->homeButton.get()));
    EXPECT_TRUE(Shown(menu->homeButtonFake.get()));
}

}  // namespace

namespace {

// The menu's own words: its title, settings, buttons, confirmations and the hero card's stats.
constexpr int kMenuWords[] = {241001, 241002, 241003, 241004, 241005, 241006, 241007, 241008, 241009,
                              241010, 241011, 241012, 241013, 241014, 241015, 241016, 241017, 241018,
                              241019, 241020, 241021, 241022, 241023, 241024, 210091, 3759, 3395};

}  // namespace

TEST(QVPauseGame, AMenuBuiltInJapaneseShowsNoneOfItsWordsInEnglish) {
    PauseWorld w;
    // The lookup answers from the table loaded last, so the English words are collected first, and
    // the language is then switched and loaded again before the menu is built.
    QV_PlayerPref::SetLanguage(static_cast<int>(LanguageType::English));
    GameLanguageManager::InitText();
    std::vector<std::string> english;
    for (int id : kMenuWords) english.push_back(GameLanguageManager::GetStringById(id));

    QV_PlayerPref::SetLanguage(static_cast<int>(LanguageType::Japanese));
    GameLanguageManager::InitText();
    QV_PauseGame* menu = w.Open();
    ASSERT_NE(menu, nullptr);

    std::vector<std::string> shown;
    // The argument true includes inactive children, so labels on panels that are still hidden,
    // such as the confirmations, are searched as well.
    for (eng::Text* label : menu->gameObject()->GetComponentsInChildren<eng::Text>(true)) shown.push_back(label->text());
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i]);
        const std::string japanese = GameLanguageManager::GetStringById(kMenuWords[i]);
        // If both tables held the same word, a correct Japanese label would be counted as English
        // below. This check names that cause first.
        EXPECT_NE(japanese, english[i]) << "the Japanese table keeps the English word";
        EXPECT_EQ(std::count(shown.begin(), shown.end(), english[i]), 0) << "a label still reads English";
    }
    // the words are on the menu, in Japanese
    for (const int id : {241001, 241002, 241022, 210091}) {
        SCOPED_TRACE(id);
        // A menu without labels would pass the loop above, so a few of the words must really be
        // found.
        EXPECT_GE(std::count(shown.begin(), shown.end(), GameLanguageManager::GetStringById(id)), 1);
    }
}

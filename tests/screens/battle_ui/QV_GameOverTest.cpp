/*
 * Checks the popup offered over a fallen hero: its gem, heart and video ways back to life, the
 * count-down ring, and the revive effects themselves. A test builds a FallWorld, sets the purse,
 * flags or runes, and only then opens the popup, because the buttons it shows are settled on
 * opening. It then presses a button or calls a handler, steps simulated time, and reads the
 * outcome from the hero, the hub and the profile. Several flags are static (isGameOver, isCHOS,
 * showing, countDead, the skill values), so tests set the ones they depend on instead of relying
 * on what ran before.
 */
#include "screens/battle_ui/QV_GameOver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/combat/DetectorHandler.h"
#include "battle/effects/SoundHandler.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/SaveResumeData.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/settings/GameSettings.h"
#include "data/types/OffLineSaveResumeClass.h"
#include "platform/core/GameObject.h"
#include "screens/battle_ui/QV_BattleUI.h"
#include "screens/shop/QV_Insufficient.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"
#include "support/RuneValuesView.h"

namespace {

using testing_support::RuneValuesView;

// A battle with its hub, a fallen hero and a profile, in a world stepping 1/50 s frames.
struct FallWorld {
    // Stays the first member: tw and profile refer into it, and members are initialised in
    // declaration order, so the objects created below already find a world to live in.
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    UserProfile& profile = *pw.profile;
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    DetectorHandler* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();

    explicit FallWorld(const testing_support::TestWorldOptions& options = {}) : pw(options) {
        hub->player = hero;
        hero->SetMaxHp(100);
        Fall();
        // At step 8 the intro does not force the video offer; steps 0 and -11 do, as the offer
        // test shows.
        profile.userIntroStep = 8;
    }
    // The flag is static and outlives the world, so a regional case would otherwise carry over
    // into the next test.
    ~FallWorld() { GameSettings::isCHOS = false; }

    // Sets the end state of a death directly instead of dealing damage. It can be called again
    // after a revive to stage the next death.
    void Fall() {
        hero->currentHp = 0;
        hero->isDead = true;
        BattleManager::isGameOver = true;
    }
    // The unit starts at full health and is entered in the hub's list, so a later value below hp
    // means something hurt it in between.
    DetectorHandler* Enemy(RoleType role, float hp) {
        auto* unit = eng::GameObject::Create("Enemy")->AddComponent<DetectorHandler>();
        unit->roleType_ = role;
        unit->SetMaxHp(hp);
        unit->currentHp = hp;
        hub->enemys.push_back(unit);
        return unit;
    }
    // The popup as the hub opens it, 2 s after the fall.
    QV_GameOver* Open() {
        // Goes straight to the screen, so no delay has to be stepped. The once-per-run test goes
        // through the hub's GameOver instead and waits the delay out.
        BattleScreens::Get().ShowGameOver();
        return QV_GameOver::Current();
    }
    int Hearts() { return InventoryDataManager::GetNumberOfRequireItem(QV_GameOver::kReviveHeartId); }
    // Held means that the count-down clip has speed 0. A missing clip state also gives false, so
    // false alone does not prove that the ring is running.
    static bool Held(QV_GameOver& popup) {
        const eng::AnimationState* state = popup.CircleAni->GetState(QV_GameOver::kCountDownClip);
        return state && state->speed() == 0.0f;
    }
    // Seconds left on the ring, or -1 if the clip has no state, a value no running count-down can
    // give.
    static float Left(QV_GameOver& popup) {
        const eng::AnimationState* state = popup.CircleAni->GetState(QV_GameOver::kCountDownClip);
        return state ? QV_GameOver::kCountDownSeconds - state->time() : -1;
    }
    // Counts over everything played so far, so expected numbers are running totals: 5 and later
    // 10, not 5 and 5.
    int CountDownSounds() {
        const auto& played = SoundHandler::Get().played();
        return static_cast<int>(std::count(played.begin(), played.end(), std::string("Footsteps_1-old1")));
    }
};

enum class Press { Gem, Heart, Video };

// One row of the button table: the first fields set up the world and the press, those from revived
// on are what must hold afterwards.
struct ReviveCase {
    const char* name;
    int gems;
    int hearts;
    // Decides what a gem press without enough gems leads to: a short notice when true, the store
    // when false.
    bool regional;
    eng::AdMode ads;
    Press press;
    bool revived;
    int gemsAfter;
    int heartsAfter;
    bool storeOpens;
    bool heldAfterPress;  // the ring stops while the store or the video is open
};

// GoogleTest finds this by overload and prints the row's name in failures instead of its raw
// bytes.
void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name; }

class GameOverRevive : public testing::TestWithParam<ReviveCase> {};

// Both outcomes share the checks right after the press. A revive then has to close the popup
// without a result page, while a press that failed has to leave the ring able to run out and end
// the run.
TEST_P(GameOverRevive, EachButtonRevivesOrLetsTheRingRunOn) {
    const ReviveCase& c = GetParam();
    FallWorld w;
    w.profile.userGem = c.gems;
    if (c.hearts > 0) InventoryDataManager::AddItemToInventory(QV_GameOver::kReviveHeartId, c.hearts, RarityType::NoRank);
    GameSettings::isCHOS = c.regional;
    OneAdsManager::Ads().SetMode(c.ads);
    QV_GameOver* popup = w.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(QV_GameOver::showing);
    EXPECT_TRUE(w.hub->isPauseBattle()) << "the popup holds the battle";
    // Heart and gem buttons exclude each other: owning a heart shows the heart button, owning none
    // shows the gem button.
    EXPECT_EQ(popup->Heart_Btn->gameObject()->activeSelf(), c.hearts > 0);
    EXPECT_EQ(popup->Gem_Btn->gameObject()->activeSelf(), c.hearts == 0);
    // Lets the ring run for 2 s first, so the press lands in the middle of a count-down.
    w.tw.RunSeconds(2.0f);

    // The handle turns false once the popup is destroyed, whereas the raw pointer would dangle and
    // could not be tested.
    eng::Handle<QV_GameOver> held = popup;
    switch (c.press) {
        case Press::Gem: popup->Gem_Btn->onClick.Invoke(); break;
        case Press::Heart: popup->Heart_Btn->onClick.Invoke(); break;
        // Called directly because the video button may be hidden: outside the regional edition and
        // the intro it depends on a roll.
        case Press::Video: popup->ClickVideoRevive(); break;
    }
    EXPECT_EQ(!w.hero->isDead, c.revived);
    EXPECT_EQ(QV_GameOver::showing, !c.revived);
    EXPECT_EQ(BattleManager::isGameOver, !c.revived);
    EXPECT_EQ(w.profile.userGem, c.gemsAfter);
    EXPECT_EQ(w.Hearts(), c.heartsAfter);
    EXPECT_EQ(QV_Insufficient::Current() != nullptr, c.storeOpens);
    if (c.revived) {
        EXPECT_FLOAT_EQ(w.hero->currentHp, 100);
        EXPECT_FALSE(w.hub->isPauseBattle());
        w.tw.RunSeconds(0.5f);
        EXPECT_FALSE(held) << "the popup closes after a revive";
        EXPECT_EQ(w.hub->lastResultPage, BattleResultPage::None) << "and no result follows";
        return;
    }
    // Stops here if the popup has gone, since the lines below dereference the raw pointer.
    ASSERT_TRUE(held);
    EXPECT_EQ(FallWorld::Held(*popup), c.heldAfterPress);
    if (c.storeOpens) {
        // Pressed while the store is still up: canClick has to stay false until the store closes.
        popup->Gem_Btn->onClick.Invoke();
        EXPECT_FALSE(popup->canClick) << "a second press while the store is open does nothing";
        QV_Insufficient::Current()->PressClose();
        w.tw.RunSeconds(0.5f);
        EXPECT_TRUE(popup->canClick) << "back from the store, the gem button works again";
        EXPECT_TRUE(FallWorld::Held(*popup)) << "the ring waits 3 s after the store";
        // Together with the 0.5 s above this makes 3.5 s since the store closed, past the 3 s
        // wait, so the ring must be moving again.
        w.tw.RunSeconds(3.0f);
    } else if (c.regional && c.press == Press::Gem) {
        // The notice locks the gem button but does not stop the ring, which is why this row
        // expects heldAfterPress to be false.
        EXPECT_FALSE(popup->canClick);
        w.tw.RunSeconds(QV_MiddleJumpNotice::kShowSeconds + 0.1f);
        EXPECT_TRUE(popup->canClick) << "the gem button works again after its notice";
    } else {
        // Covers a failed video, which had stopped the ring, and the case with no video ready,
        // which never stopped it. Both must be running after this time.
        w.tw.RunSeconds(1.5f);
    }
    EXPECT_FALSE(FallWorld::Held(*popup)) << "the count-down goes on";
    // Part of the ring was used up before the press, so one more full length is certain to reach
    // its end.
    w.tw.RunSeconds(QV_GameOver::kCountDownSeconds);
    EXPECT_EQ(w.hub->lastResultPage, BattleResultPage::Result) << "the ring ran out: the result follows";
    EXPECT_TRUE(w.hero->isDead);
}

// The rows sit on the edges: a revive costs 30 gems, so 30 leaves 0 and 29 buys nothing and stays
// 29. A heart revive takes one of 2 hearts and leaves the 5 gems alone. A failed video holds the
// ring at first, while no video ready does not hold it at all. Row names become part of the test
// names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Paths, GameOverRevive,
    testing::Values(
        ReviveCase{"ThirtyGems", 30, 0, false, eng::AdMode::NoneReady, Press::Gem, true, 0, 0, false, false},
        ReviveCase{"TwentyNineGems", 29, 0, false, eng::AdMode::NoneReady, Press::Gem, false, 29, 0, true, true},
        ReviveCase{"TwentyNineGemsRegional", 29, 0, true, eng::AdMode::NoneReady, Press::Gem, false, 29, 0, false, false},
        ReviveCase{"AHeart", 5, 2, false, eng::AdMode::NoneReady, Press::Heart, true, 5, 1, false, false},
        ReviveCase{"VideoWatched", 5, 0, false, eng::AdMode::Succeed, Press::Video, true, 5, 0, false, false},
        ReviveCase{"VideoFailed", 5, 0, false, eng::AdMode::Fail, Press::Video, false, 5, 0, false, true},
        ReviveCase{"NoVideoReady", 5, 0, false, eng::AdMode::NoneReady, Press::Video, false, 5, 0, false, false}),
    [](const testing::TestParamInfo<ReviveCase>& info) { return std::string(info.param.name); });

TEST(GameOverPopup, NoVideoReadyTellsThePlayerAndTheHeartButtonStaysInert) {
    FallWorld w;
    OneAdsManager::Ads().SetMode(eng::AdMode::NoneReady);
    QV_GameOver* popup = w.Open();
    popup->ClickVideoRevive();
    EXPECT_TRUE(w.tw.log().Contains("No rewarded video is ready (ad kind 3)", eng::LogLevel::Info));
    EXPECT_FALSE(FallWorld::Held(*popup));
    // The heart button is hidden when no heart is owned, so the handler is called directly to
    // prove that it checks the stock itself.
    popup->OnClickHeart();
    EXPECT_TRUE(w.hero->isDead) << "no heart owned: nothing happens";
}

TEST(GameOverPopup, TheVideoIsOfferedInTheRegionalEditionInTheIntroOrOneTimeInFive) {
    struct Case {
        const char* name;
        bool regional;
        int introStep;
        double draw;  // the unit draw behind the 0..99 roll
        bool offered;
    };
    // A draw of 0.195 gives roll 19, inside the lucky 0 to 19, and 0.205 gives roll 20, just
    // outside. The other rows draw 0.9, a losing roll of 90, so where the video is offered there,
    // the edition or the intro step must be the reason.
    const Case cases[] = {
        {"roll 19", false, 8, 0.195, true},   {"roll 20", false, 8, 0.205, false},
        {"regional", true, 8, 0.9, true},     {"intro step 0", false, 0, 0.9, true},
        {"new player", false, -11, 0.9, true}, {"intro step 1", false, 1, 0.9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FallWorld w;
        GameSettings::isCHOS = c.regional;
        w.profile.userIntroStep = c.introStep;
        // Queued before Open, because the button's visibility is decided while the popup opens.
        w.tw.random().Push(c.draw);
        QV_GameOver* popup = w.Open();
        EXPECT_EQ(popup->Adv_Btn->gameObject()->activeSelf(), c.offered);
    }
}

TEST(GameOverPopup, TheRingSoundsEachSecondAndItsEndOpensTheResultOnce) {
    FallWorld w;
    w.profile.userGem = 12;
    w.profile.playerEnergy = 15;
    QV_GameOver* popup = w.Open();
    EXPECT_EQ(popup->Gem->text(), "12");
    EXPECT_EQ(popup->Energy->text(), "15/20");
    // 15 of 20 energy is a fill of 0.75.
    EXPECT_FLOAT_EQ(popup->Energy_Filled->fillAmount(), 0.75f);
    eng::Handle<QV_GameOver> held = popup;
    int ended = 0;
    // Counts the hub's end events, which shows a repeated ending that lastResultPage alone would
    // hide.
    w.hub->events().runEnded.AddListener([&](BattleResultPage) { ++ended; });
    w.tw.RunSeconds(4.5f);
    EXPECT_EQ(w.CountDownSounds(), 5) << "at 0, 1, 2, 3 and 4 s";
    // The ring lasts 10 s, so after 4.5 s the share left is 5.5 / 10 = 0.55.
    EXPECT_NEAR(popup->ring->fillAmount(), 0.55f, 0.01f) << "the ring shows the share left";
    popup->PauseIt();
    // Far longer than the 5.5 s left, so a ring that kept running would have ended the run by now.
    w.tw.RunSeconds(20);
    EXPECT_EQ(w.CountDownSounds(), 5) << "held: no sound and no end";
    // The tolerance of 0.03 s leaves room for one frame of 0.02 s.
    EXPECT_NEAR(FallWorld::Left(*popup), 5.5f, 0.03f);
    EXPECT_EQ(ended, 0);
    popup->ResumeIt();
    // 6 s outlasts the 5.5 s left. The sounds at 5 to 9 s bring the total to 10, with none at the
    // end itself.
    w.tw.RunSeconds(6);
    EXPECT_EQ(w.CountDownSounds(), 10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.hub->lastResultPage, BattleResultPage::Result);
    EXPECT_FALSE(held) << "the popup is gone";
    EXPECT_FALSE(QV_GameOver::showing);
}

TEST(GameOverPopup, TheRingsEndRoutesToTheResultOfTheMode) {
    struct Case {
        MultiPlayMode mode;
        BattleResultPage page;
    };
    const Case cases[] = {{MultiPlayMode::None, BattleResultPage::Result},
                          {MultiPlayMode::Maze, BattleResultPage::Maze},
                          {MultiPlayMode::UnlimitedTower, BattleResultPage::UnlimitedTower},
                          {MultiPlayMode::FishGame, BattleResultPage::FishGame},
                          {MultiPlayMode::TimeAttack, BattleResultPage::TimeAttack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        FallWorld w;
        w.hub->CurrentGameMode = c.mode;
        QV_GameOver* popup = w.Open();
        popup->Exit();
        // No frame passes between the two calls, so the popup still exists; the second one must
        // leave the chosen page as it is.
        popup->Exit();
        EXPECT_EQ(w.hub->lastResultPage, c.page);
    }
}

TEST(GameOverPopup, ThePopupIsOfferedOncePerRunOrTwiceWithTheRuneOfASecondRevive) {
    for (float rune : {0.0f, 1.0f}) {
        SCOPED_TRACE(rune);
        FallWorld w;
        // Installed before ResetCountDead, which reads the rune: the count starts at -1 with it
        // and at 0 without, and that one step lower is what allows the second popup.
        RuneValuesView::Installed runes({{RuneAffectType::ReviveTwoTimes, rune}});
        // Enough for three revives at 30 gems each, so the purse is not what ends the offers.
        w.profile.userGem = 100;
        QV_GameOver::ResetCountDead();
        EXPECT_EQ(QV_GameOver::countDead, rune > 0 ? -1 : 0);
        int popups = 0;
        // Three deaths are one more than the highest number of popups expected, so the loop also
        // sees the fall that gets no offer.
        for (int death = 0; death < 3; ++death) {
            w.Fall();
            w.hub->GameOver(0);
            // Just past the 2 s the hub waits after a fall before it opens the popup.
            w.tw.RunSeconds(2.1f);
            if (!QV_GameOver::showing) break;
            ++popups;
            QV_GameOver::Current()->OnClickRevive();
            ASSERT_FALSE(w.hero->isDead);
            // Gives the popup time to close before the next fall is staged.
            w.tw.RunSeconds(0.5f);
        }
        EXPECT_EQ(popups, rune > 0 ? 2 : 1);
        EXPECT_EQ(w.hub->lastResultPage, BattleResultPage::Result) << "the next fall goes straight to the result";
    }
}

TEST(GameOverPopup, ASecondReviveStillOpenIsKeptByTheResumeSnapshot) {
    // The other fields get plausible values, so that countDead alone decides whether the check
    // reports a problem.
    OffLineSaveResumeClass snapshot;
    snapshot.Area = 1;
    snapshot.SessionId = 3;
    snapshot.MaxHp = 100;
    snapshot.currentHp = 40;
    for (int count : {-1, 0, 1}) {
        SCOPED_TRACE(count);
        snapshot.countDead = count;
        EXPECT_EQ(ResumeSnapshotCheck::Problem(snapshot), std::nullopt);
    }
    // The rune lowers the starting count only to -1, so -2 cannot come from a real run and must be
    // refused.
    snapshot.countDead = -2;
    EXPECT_NE(ResumeSnapshotCheck::Problem(snapshot), std::nullopt);
}

TEST(GameOverPopup, TheReviveRuneHurtsMiniBossesOnly) {
    FallWorld w;
    RuneValuesView::Installed runes({{RuneAffectType::AfterReviveAllEnemyDie, 0.3f}});
    // Says for each role whether the revive should cost it hit points. Bosses are spared just like
    // normal enemies and zombies.
    const std::map<RoleType, bool> hurt = {{RoleType::Enemy_Normal, false},
                                           {RoleType::Enemy_MiniBoss, true},
                                           {RoleType::Enemy_Zombie, false},
                                           {RoleType::Enemy_Boss, false}};
    std::map<RoleType, DetectorHandler*> enemies;
    for (const auto& [role, _] : hurt) enemies[role] = w.Enemy(role, 1000);
    w.tw.RunFrames(1);
    QV_GameOver::ReviveInternal(false);
    for (const auto& [role, expected] : hurt) {
        SCOPED_TRACE(static_cast<int>(role));
        // Checks only that hit points were lost, not how many.
        EXPECT_EQ(enemies[role]->currentHp < 1000, expected);
    }
}

// Both passes end with the same checks. In the second the battle ends while the raises are active,
// and taking them back late would push the freshly set values below their start, for example
// extraAtk from 0 to -50.
TEST(GameOverPopup, ReviveRaisesLastFiveSecondsAndNeverReachTheNextBattle) {
    for (bool battleEndsFirst : {false, true}) {
        SCOPED_TRACE(battleEndsFirst ? "the battle ends at 2 s" : "the battle goes on");
        FallWorld w;
        RuneValuesView::Installed runes({{RuneAffectType::AfterReviveAddAttack, 0.5f},
                                         {RuneAffectType::AfterReviveAddAttackSpeed, 0.25f},
                                         {RuneAffectType::AfterReviveAddCriticalChance, 0.1f},
                                         {RuneAffectType::AfterReviveAddCriticalDamage, 0.4f}});
        eng::GameObject* modeObject = eng::GameObject::Create("Mode");
        modeObject->AddComponent<BattleKillEnemyModeHandler>();
        w.tw.RunFrames(1);
        // Round starting values make each raise readable: half of 100 attack is 50, and a quarter
        // on speed 1 gives 1.25. The critical values are static, so they are zeroed for each pass.
        w.hero->setBaseAttack(100);
        w.hero->setBaseShootAttack(100);
        w.hero->extraAtk = 0;
        w.hero->extraShootAtk = 0;
        w.hero->_baseAttackSpeed = 1;
        BattleSkillManager::criticalChance = 0;
        BattleSkillManager::criticalDamage = 0;

        QV_GameOver::ReviveInternal(false);
        EXPECT_FLOAT_EQ(w.hero->extraAtk, 50);
        EXPECT_FLOAT_EQ(w.hero->extraShootAtk, 50);
        EXPECT_FLOAT_EQ(w.hero->_baseAttackSpeed, 1.25f);
        EXPECT_FLOAT_EQ(BattleSkillManager::criticalChance, 0.1f);
        EXPECT_FLOAT_EQ(BattleSkillManager::criticalDamage, 0.4f);
        w.tw.RunSeconds(2);
        if (battleEndsFirst) {
            // the map goes, and the next battle sets the hero's values afresh
            eng::Object::Destroy(modeObject);
            // Lets the destruction take effect before the next battle's values are written;
            // otherwise ending the raises could still change them.
            w.tw.RunFrames(1);
            BattleSkillManager::ClearBattleSkill();
            w.hero->extraAtk = 0;
            w.hero->extraShootAtk = 0;
            w.hero->_baseAttackSpeed = 1;
        }
        // 2 s plus 3.1 s is just past the 5 s that the raises last.
        w.tw.RunSeconds(3.1f);
        EXPECT_FLOAT_EQ(w.hero->extraAtk, 0);
        EXPECT_FLOAT_EQ(w.hero->extraShootAtk, 0);
        EXPECT_FLOAT_EQ(w.hero->_baseAttackSpeed, 1);
        // Adding and then subtracting a float share need not return exactly to 0, hence a
        // tolerance.
        EXPECT_NEAR(BattleSkillManager::criticalChance, 0, 1e-6);
        EXPECT_NEAR(BattleSkillManager::criticalDamage, 0, 1e-6);
    }
}

// A negative hp in a row selects the overload that restores full health; other values go to the
// overload that takes hit points. Only hit points given by a skill use up haveHp1Revive.
TEST(GameOverPopup, TheFullReviveTellsOfItAndTheHitPointReviveOnlyWhenASkillGaveIt) {
    struct Case {
        const char* name;
        int hp;
        bool bySkill;
        float hpAfter;
        bool hp1ReviveKept;
    };
    const Case cases[] = {{"full", -1, false, 100, true},
                          {"full by a skill", -1, true, 100, true},
                          {"rune's tenth", 10, false, 10, true},
                          {"skill's half", 50, true, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FallWorld w;
        // Set again in each round, because the flag is static and the last row is expected to
        // clear it.
        BattleSkillManager::haveHp1Revive = true;
        if (c.hp < 0)
            QV_GameOver::ReviveInternal(c.bySkill);
        else
            QV_GameOver::ReviveInternal(c.hp, c.bySkill);
        EXPECT_FLOAT_EQ(w.hero->currentHp, c.hpAfter);
        EXPECT_FALSE(w.hero->isDead);
        EXPECT_TRUE(w.hero->isBuffInvincible);
        EXPECT_EQ(BattleSkillManager::haveHp1Revive, c.hp1ReviveKept);
    }
}

TEST(GameOverPopup, TheFallHidesTheBattleDisplaysAnimationAndTheReviveShowsIt) {
    FallWorld w;
    auto* display = eng::GameObject::Create("Display")->AddComponent<QV_BattleUI_Display>();
    eng::GameObject* animated = eng::GameObject::Create("Animated");
    display->animationObject = animated;
    // Hides the animation directly, so the test needs no full fall to check that the revive brings
    // it back.
    BattleScreens::Get().ShowBattleDisplayAnimation(false);
    EXPECT_FALSE(animated->activeSelf());
    QV_GameOver::ReviveInternal(false);
    EXPECT_TRUE(animated->activeSelf());
}

// The popup over a fallen hero in landscape and upright windows: every label a text of the
// table inside the window, and the box with its ring and buttons inside the window too.
TEST(GameOverPopup, ItsLabelsAndButtonsFitLandscapeAndUprightWindows) {
    for (eng::Vector2 window : testing_support::kTallFitWindows) {
        SCOPED_TRACE(testing::Message() << window.x << " x " << window.y);
        // The window size goes in with the world's options, so the popup is laid out for it from
        // the start.
        FallWorld w({.device = {.screenWidth = static_cast<int>(window.x), .screenHeight = static_cast<int>(window.y)}});
        GameLanguageManager::InitText();
        w.profile.userGem = 45;
        QV_GameOver* popup = w.Open();
        ASSERT_NE(popup, nullptr);
        w.tw.RunSeconds(0.6f);
        // The minimum of 5 labels keeps a popup with missing texts from passing, since the check
        // would then have little to look at.
        EXPECT_GE(testing_support::ExpectLabelsReadableInside(*popup->gameObject(), window), 5);
        const auto* box = static_cast<eng::RectTransform*>(popup->transform()->Find("Box"));
        ASSERT_NE(box, nullptr);
        testing_support::ExpectInsideWindow(*box, window);
        // Measures all three buttons, including any that are hidden in this state, because each
        // can appear in another one.
        for (const eng::Button* button : {popup->Gem_Btn.get(), popup->Heart_Btn.get(), popup->Adv_Btn.get()}) {
            ASSERT_NE(button, nullptr);
            SCOPED_TRACE(button->gameObject()->name());
            EXPECT_TRUE(testing_support::LiesWithin(*eng::RectTransform::Of(button->transform()), *box));
        }
    }
}

}  // namespace

/*
 * Drives the experience meter by setting the battle's experience and checks the level, the
 * experience left, the healing, the text and the waiting level-up. Level, remainder and healing
 * change inside the setter itself, through the hub's event, so many tests run no frame. The queued
 * action, the "Level up!" text and the burst come on a later frame, so tests of those run frames
 * first. Each test that needs a battle builds its own MeterWorld, which puts the shared rules,
 * profile and texts in place before the meter.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "battle/combat/DetectorHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/rules/BattleRulesView.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "screens/battle_ui/BattleMetersLayout.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "support/FakeProfileView.h"
#include "support/TestWorld.h"

namespace {

constexpr float kHealPerLevel = 100;  // the level-up heal talent at level 2, no rune worn

// A running battle's rules: a mode, the learnt tower skill that raises the level cap, and runes.
class MeterRules final : public BattleRulesView {
public:
    MeterRules(MultiPlayMode mode, float levelLimited, std::map<RuneAffectType, float> runes)
        : mode_(mode), levelLimited_(levelLimited), runes_(std::move(runes)) {}
    MultiPlayMode CurrentGameMode() const override { return mode_; }
    int UnlimitedTowerUsingId() const override { return 0; }
    // A rune missing from the map counts as 0, so a case lists only the runes it needs.
    float GetRuneAffectValue(RuneAffectType kind) const override {
        auto it = runes_.find(kind);
        return it == runes_.end() ? 0 : it->second;
    }
    // The skill's value is handed out in every mode. That it counts in the tower alone is
    // therefore decided by the code under test, which TheTowerSkillIsIgnoredElsewhere relies on.
    float GetUnlimitedSkillValue(UnlimitedTowerSkill skill) const override {
        return skill == UnlimitedTowerSkill::LevelLimited ? levelLimited_ : 0;
    }
    float damageDefend() const override { return 0; }
    DamageTextColors DamageColors() const override { return {}; }

private:
    MultiPlayMode mode_;
    float levelLimited_;
    std::map<RuneAffectType, float> runes_;
};

// A battle with its hub, a wounded hero, a saved profile and the meter built in a HUD canvas.
struct MeterWorld {
    // Declared first, so it is built before the objects below and destroyed after them.
    testing_support::TestWorld tw{{.seed = 1, .frameTime = 0.02f}};
    BattleManager* hub = nullptr;
    DetectorHandler* hero = nullptr;
    QV_BattleExpMeter* meter = nullptr;
    std::shared_ptr<testing_support::FakeProfileView> passives;

    explicit MeterWorld(MultiPlayMode mode = MultiPlayMode::None, float levelLimited = 0,
                        std::map<RuneAffectType, float> runes = {}) {
        eng::StoreSettings settings;
        // A low iteration count keeps key derivation quick, as a new profile is made for each
        // test. The settings go in before the manager is created.
        settings.store.pbkdf2Iterations = 1000;
        SaveDataManager::SetStoreSettings(settings);
        eng::GameObject::Create("SaveDataManager")->AddComponent<SaveDataManager>();
        SaveDataManager::CreateNewProfile();
        passives = testing_support::FakeProfileView::Install();
        // Level 2 of this talent is what makes one level-up heal kHealPerLevel; another level here
        // would upset Heals() and the heal cases.
        passives->passiveLevels[QV_PassiveType::HealLvUp] = 2;
        // Each entry is an id, a backtick and the text, ended by a newline.
        GameLanguageManager::AddIntoTextMap(GameLanguageManager::languageMap, "3001`Lv.\n3009`Level up!\n");

        hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        hub->CurrentGameMode = mode;
        BattleRulesView::SetCurrent(std::make_shared<MeterRules>(mode, levelLimited, std::move(runes)));
        hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
        // The base is far above anything the cases heal (200 at most), so a limit at full health
        // cannot hide part of a heal.
        hero->_baseHp = 100000;
        hero->currentHp = 10;
        hub->player = hero;
        auto* hud = eng::GameObject::Create("HUD");
        popup_layout::MakeCanvas(*hud, 10);
        // Built last, when the hub exists: the meter is listening as soon as it is built, and
        // tests set experience without running a frame.
        meter = BuildExpMeter(popup_layout::Stretch("Root", hud->transform()));
    }
    // The current rules are static, so they are cleared here to keep this battle's mode and runes
    // out of the next test.
    ~MeterWorld() { BattleRulesView::SetCurrent(nullptr); }

    // Counts level-ups from the health gained: 210 gives (210 - 10) / 100 = 2. It holds only
    // without runes, so the heal cases compare the health directly.
    int Heals() const { return static_cast<int>((hero->currentHp - 10) / kHealPerLevel); }
    std::string LevelShown() const { return meter->lvLabel->text(); }
};

// `level` is where the bar starts, `experience` the total then set, and `remainder` what the
// battle still holds once the levels are paid for.
struct GainCase {
    const char* name;
    MultiPlayMode mode;
    float levelLimited;
    int level;
    int experience;
    int levelAfter;
    int remainder;
    int heals;
    const char* shown;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the
// struct's bytes.
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

// A gain worth two levels takes the first level's cost twice (950 + 950 of 1900), as the battle
// level has always done: two levels from 1900 where the costs would ask 950 + 1050.
const GainCase kGainCases[] = {
    {"EqualToTheCost", MultiPlayMode::None, 0, 1, 950, 2, 0, 1, "Lv.2"},
    {"ShortOfTheCost", MultiPlayMode::None, 0, 1, 949, 1, 949, 0, "Lv.1"},
    {"DoubleGainTakesTheFirstCostTwice", MultiPlayMode::None, 0, 1, 1900, 3, 0, 2, "Lv.3"},
    {"DoubleGainWithARemainder", MultiPlayMode::None, 0, 2, 2150, 4, 50, 2, "Lv.4"},
    {"ReachingTheCapShowsTheLevelFirst", MultiPlayMode::None, 0, 14, 2250, 15, 0, 1, "Lv.15"},
    {"AtTheCapNothingChanges", MultiPlayMode::None, 0, 15, 5000, 15, 5000, 0, "Lv.15(MAX)"},
    {"TheTowerSkillIsIgnoredElsewhere", MultiPlayMode::None, 3, 15, 2350, 15, 2350, 0, "Lv.15(MAX)"},
    {"TowerRaisesTheCap", MultiPlayMode::UnlimitedTower, 3, 15, 2350, 16, 0, 1, "Lv.16"},
    {"TowerCapIsEighteen", MultiPlayMode::UnlimitedTower, 3, 17, 4000, 18, 0, 1, "Lv.18"},
    {"AtTheTowerCapNothingChanges", MultiPlayMode::UnlimitedTower, 3, 18, 9000, 18, 9000, 0, "Lv.18(MAX)"},
    {"TheTowerSkillIsTruncated", MultiPlayMode::UnlimitedTower, 3.9f, 18, 9000, 18, 9000, 0, "Lv.18(MAX)"},
};

class QVBattleExpMeterGain : public testing::TestWithParam<GainCase> {};

// DoubleGainWithARemainder, traced: level 2 costs 1050, taken twice from 2150, which leaves 50 at
// level 4. In the tower a skill of 3 lifts the cap from 15 to 18, and 3.9 gives 18 as well.
// Reaching the cap leaves no remainder (4000 at level 17 ends at 0), while experience set at the
// cap stays untouched.
TEST_P(QVBattleExpMeterGain, LevelRemainderAndHeals) {
    const GainCase& c = GetParam();
    MeterWorld w(c.mode, c.levelLimited);
    // The starting level must be set first, because setting the experience levels up at once.
    w.meter->SetupBar(c.level);
    BattleBase::setCurrentBattleXP(c.experience);
    EXPECT_EQ(w.meter->currentBattleLv, c.levelAfter);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), c.remainder);
    EXPECT_EQ(w.Heals(), c.heals);
    EXPECT_EQ(w.meter->needLevelUp, c.heals > 0) << "one waiting level-up for any number of them";
    // No frame has run, so the label still shows the level even with a level-up waiting. "(MAX)"
    // appears only for a gain made at the cap, not for the one that reaches it.
    EXPECT_EQ(w.LevelShown(), c.shown);
    if (c.heals > 0) {
        UserProfile* profile = SaveDataManager::GetProfile();
        ASSERT_TRUE(profile->saveResume) << "a level-up keeps the run's snapshot";
        EXPECT_EQ(profile->saveResume->lv, c.levelAfter);
    }
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, QVBattleExpMeterGain, testing::ValuesIn(kGainCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QVBattleExpMeter, TheBarShowsTheExperienceAgainstTheLevelsCost) {
    MeterWorld w;
    BattleBase::setCurrentBattleXP(475);
    EXPECT_FLOAT_EQ(w.meter->expBar->fillAmount(), 0.5f);
    EXPECT_EQ(w.meter->currentNextEXP, 950);
    // With no tower the cap is 15, so the 100 set next must not move the bar from its earlier
    // half.
    w.meter->SetupBar(15);
    BattleBase::setCurrentBattleXP(100);
    EXPECT_FLOAT_EQ(w.meter->expBar->fillAmount(), 475.0f / 950.0f) << "at the cap the bar stays as it was";
}

struct HealCase {
    const char* name;
    std::map<RuneAffectType, float> runes;
    int heal;
};

void PrintTo(const HealCase& c, std::ostream* os) { *os << c.name; }

// 100 from the talent; with the runes: trunc(100 + 15) = 115, trunc(1.25 x 115) = 143,
// trunc(1.1 x 143) = 157 (one truncation at the end would give 158).
const HealCase kHealCases[] = {
    {"TalentOnly", {}, 100},
    {"ThreeRunes",
     {{RuneAffectType::LevelUpAddHp, 15}, {RuneAffectType::Heal, 0.25f}, {RuneAffectType::LevelUpAddHp_Percent, 0.1f}},
     157},
    {"FlatRuneOnly", {{RuneAffectType::LevelUpAddHp, 15.7f}}, 115},
};

class QVBattleExpMeterHeal : public testing::TestWithParam<HealCase> {};

// FlatRuneOnly gives trunc(100 + 15.7) = 115. The amount is checked twice: as computed, then as
// applied by one real level-up, where ThreeRunes takes the hero from 10 to 167.
TEST_P(QVBattleExpMeterHeal, ALevelUpHealsInThreeTruncations) {
    const HealCase& c = GetParam();
    MeterWorld w(MultiPlayMode::None, 0, c.runes);
    EXPECT_EQ(QV_BattleExpMeter::LevelUpHeal(), c.heal);
    BattleBase::setCurrentBattleXP(950);
    EXPECT_FLOAT_EQ(w.hero->currentHp, 10.0f + static_cast<float>(c.heal));
}

INSTANTIATE_TEST_SUITE_P(Table, QVBattleExpMeterHeal, testing::ValuesIn(kHealCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QVBattleExpMeter, NoLevelUpIsQueuedWhilePausedAndOneOnTheFirstFrameAfter) {
    MeterWorld w;
    // A pause holds back only the queueing: the 1900 still buys two levels, and the label goes on
    // showing the level.
    w.meter->paused = true;
    BattleBase::setCurrentBattleXP(1900);
    w.tw.RunFrames(3);
    EXPECT_FALSE(w.meter->levelUpAction);
    EXPECT_FALSE(w.meter->readyLevelUp);
    EXPECT_EQ(w.LevelShown(), "Lv.3");
    w.meter->paused = false;
    w.tw.RunFrames(1);
    EXPECT_TRUE(w.meter->levelUpAction);
    EXPECT_TRUE(w.meter->readyLevelUp);
    EXPECT_EQ(w.LevelShown(), "Level up!");

    // the main mode takes the action at its stage start: one choice for both levels
    auto action = std::move(w.meter->levelUpAction);
    // A moved-from callable is not sure to be empty, so the field is cleared by hand; otherwise
    // the last check could see the old action.
    w.meter->levelUpAction = nullptr;
    // The action takes a callback, empty here. Running it must drop both flags, or the next frames
    // would queue another choice.
    action([] {});
    EXPECT_FALSE(w.meter->needLevelUp);
    EXPECT_FALSE(w.meter->readyLevelUp);
    w.tw.RunFrames(2);
    EXPECT_FALSE(w.meter->levelUpAction) << "nothing is queued again";
}

TEST(QVBattleExpMeter, ALevelUpBurstsRoundTheHeroOnceWhileTheChoiceWaits) {
    MeterWorld w;
    // Away from the origin, so a burst left at the default position would fail the distance check.
    w.hero->transform()->SetPosition({3, 0, 4});
    BattleBase::setCurrentBattleXP(1900);
    w.tw.RunFrames(6);
    ASSERT_TRUE(w.meter->readyLevelUp);
    const auto& bursts = PSEffectManager::Get().psEffects[PSEffectManager::kLevelUpBurst];
    ASSERT_EQ(bursts.size(), 1u) << "one burst, not one a frame";
    ASSERT_TRUE(bursts[0]);
    EXPECT_TRUE(bursts[0]->activeSelf());
    EXPECT_NEAR(eng::Vector3::Distance(bursts[0]->transform()->position(), PSEffectManager::DamageTextOrigin(*w.hero)), 0.0f,
                1e-4f);
}

TEST(QVBattleExpMeter, NothingChangesOnceTheRunIsOnItsResultPage) {
    MeterWorld w;
    // The setter still stores the 5000; it is the meter that must take nothing from it.
    w.hub->lastResultPage = BattleResultPage::Result;
    BattleBase::setCurrentBattleXP(5000);
    EXPECT_EQ(w.meter->currentBattleLv, 1);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 5000);
    EXPECT_EQ(w.Heals(), 0);
    EXPECT_FALSE(w.meter->needLevelUp);
}

TEST(QVBattleExpMeter, ResetDataStartsOverAtLevelOneWithNoLevelUpWaiting) {
    MeterWorld w;
    w.meter->SetupBar(7);
    BattleBase::setCurrentBattleXP(1550);  // level 7's cost
    w.tw.RunFrames(1);
    ASSERT_TRUE(w.meter->levelUpAction);
    w.meter->block->SetActive(true);
    BattleBase::setCurrentBattleXP(0);  // as a new run starts
    w.meter->ResetData();
    EXPECT_EQ(w.meter->currentBattleLv, 1);
    EXPECT_EQ(w.meter->currentNextEXP, 950);
    EXPECT_FALSE(w.meter->block->activeSelf());
    EXPECT_EQ(w.LevelShown(), "Lv.1");
    EXPECT_FALSE(w.meter->needLevelUp) << "the last run's level-up is no choice in the next";
    EXPECT_FALSE(w.meter->readyLevelUp);
    EXPECT_FALSE(w.meter->levelUpAction);
    // Further frames show that no flag survived the reset to queue the action again.
    w.tw.RunFrames(2);
    EXPECT_FALSE(w.meter->levelUpAction);
}

TEST(QVBattleExpMeter, ADestroyedMeterIsNeverCalled) {
    MeterWorld w;
    EXPECT_EQ(w.hub->events().experienceGained.listenerCount(), 1);
    eng::Object::Destroy(w.meter->gameObject());
    // The destruction is carried out during a frame, so the instance and the listener count are
    // read only after one.
    w.tw.RunFrames(1);
    EXPECT_EQ(QV_BattleExpMeter::instance, nullptr);
    EXPECT_EQ(w.hub->events().experienceGained.listenerCount(), 0);
    BattleBase::setCurrentBattleXP(950);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 950) << "no meter took a level's cost";
    EXPECT_EQ(w.Heals(), 0);
}

TEST(QVBattleExpMeter, AMeterOutlivingItsBattleListensOnTheNextOne) {
    MeterWorld w;
    eng::Object::Destroy(w.hub->gameObject());
    w.tw.RunFrames(1);
    BattleBase::setCurrentBattleXP(950);  // no battle: nobody is told
    EXPECT_EQ(w.meter->currentBattleLv, 1);

    auto* next = eng::GameObject::Create("NextBattle")->AddComponent<BattleManager>();
    next->player = w.hero;
    // The meter finds the new hub on a frame, not when the hub is created.
    w.tw.RunFrames(1);
    EXPECT_EQ(next->events().experienceGained.listenerCount(), 1);
    // The setter replaces the 950 stored earlier: 1000 - 950 leaves 50 at level 2, where a sum of
    // 1950 would have reached level 3.
    BattleBase::setCurrentBattleXP(1000);
    EXPECT_EQ(w.meter->currentBattleLv, 2);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), 50);
    w.meter->SetupBar(2);
    EXPECT_EQ(next->events().experienceGained.listenerCount(), 1) << "a setup replaces the listener";
}

TEST(QVBattleExpMeter, TheLanguageTableHoldsTheMetersTexts) {
    testing_support::TestWorld tw;
    // The map is static, so entries left by other tests are removed; the texts checked below must
    // come from the shipped table.
    GameLanguageManager::languageMap.clear();
    const std::optional<std::string> table = eng::Resources::LoadText("QVProjectText/GameText_EN");
    ASSERT_TRUE(table);
    GameLanguageManager::AddIntoTextMap(GameLanguageManager::languageMap, *table);
    EXPECT_EQ(QV_BattleExpMeter::LevelText(3, false), "Lv.3");
    EXPECT_EQ(QV_BattleExpMeter::LevelText(15, true), "Lv.15(MAX)");
    EXPECT_EQ(GameLanguageManager::GetStringById(QV_BattleExpMeter::kLevelUpTextId), "Level up!");
}

}  // namespace

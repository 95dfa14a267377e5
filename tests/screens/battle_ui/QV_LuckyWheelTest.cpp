/*
 * Checks how the wheel popup opens, spins, pays and closes during a battle. WheelWorld builds the
 * battle and the profile, and Open picks the wheel through the static drawType and passes SetUp a
 * callback that counts follow-ups. A test steers a spin by writing finalResult and queueing a
 * random draw before PressStart, then lets simulated time carry the roll, the payment and the
 * close. Table-driven cases cover amounts, resting angles, the change from boss to video wheel,
 * the video gate and the payment by id. Area, dark flag, purse and the showing flags are static,
 * so tests set or restore what they depend on.
 */
#include "screens/battle_ui/QV_LuckyWheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/QV_TreasureBox.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/QV_StartMoney3D.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "data/profile/UserProfile.h"
#include "data/services/OneAdsManager.h"
#include "data/text/GameLanguageManager.h"
#include "data/types/MultiPlayMode.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

// Key of the profile counter that holds the video spins taken today; tests preset it through
// pw.Count to bring the wheel to its limit of eight.
constexpr int kSpinsId = 10005;

// A battle with its hub and hero, a profile, and a wheel opened by an encounter whose follow-up
// is counted.
struct WheelWorld {
    // Members initialise in declaration order, so pw has to stay first: tw and profile are
    // references into it, and the battle objects below are created once it exists.
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    UserProfile& profile = *pw.profile;
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    DetectorHandler* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    int followUps = 0;

    // The area, the dark flag and the purse are static and outlive a test, so each world resets
    // them. Area 1 outside the dark run makes ids -101, -102 and -103 worth 100, 200 and 300,
    // which the payment tests count on.
    WheelWorld() {
        hub->player = hero;
        hero->SetMaxHp(100);
        BattleManager::missionFloorNumber = 1;
        BattleManager::isDarkMode = false;
        BattleBase::setRewardGold(0);
    }
    ~WheelWorld() { BattleManager::isDarkMode = false; }

    // drawType has to be written before SetUp, which fills the wheel and its labels for that type.
    // A test that needs another area or game mode sets it before calling Open for the same reason.
    // The callback captures this, so the world must outlive the close of the wheel.
    QV_LuckyWheel* Open(QV_LuckyWheel::DrawType type) {
        QV_LuckyWheel::drawType = type;
        QV_LuckyWheel* wheel = QV_LuckyWheel::instance();
        wheel->SetUp([this] { ++followUps; });
        return wheel;
    }
    // The offset of the next spin within its sector.
    void NextOffset(int offset) {
        // The pushed value lies in the middle of the wanted integer's slot, so rounding cannot tip
        // it into a neighbour. With bounds of -30 and 29 the span is 60, and offset 0 pushes 30.5
        // / 60, about 0.508.
        const double span = QV_LuckyWheel::kMaxOffset - QV_LuckyWheel::kMinOffset + 1;
        tw.random().Push((offset - QV_LuckyWheel::kMinOffset + 0.5) / span);
    }
    // A free spin onto `segment`, until its reward is paid and the popup has decided to close.
    void SpinOnto(QV_LuckyWheel& wheel, int segment) {
        // PressStart keeps a finalResult set beforehand, so the outcome is fixed here and the
        // queued draw settles the offset. The 0.7 seconds beyond the roll leave time for the
        // payment and the decision to close or carry on.
        wheel.finalResult = segment;
        NextOffset(0);
        wheel.PressStart();
        tw.RunSeconds(QV_LuckyWheel::kRollSeconds + 0.7f);
    }
};

// Corners 0 and 2 are diagonal opposites, so their midpoint is the middle of the rectangle
// whatever its pivot or rotation. The cast is unchecked: t must be a RectTransform.
eng::Vector2 Centre(eng::Transform* t) {
    const auto c = static_cast<eng::RectTransform*>(t)->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

// The angle in degrees, 0 to 360, at which `t` stands seen from `centre`.
float AngleFrom(eng::Vector2 centre, eng::Transform* t) {
    const eng::Vector2 at = Centre(t);
    // atan2 yields -180 to 180 degrees; negative results are lifted by a full turn, so -90 becomes
    // 270.
    float degrees = std::atan2(at.y - centre.y, at.x - centre.x) * 180.0f / 3.14159265f;
    return degrees < 0 ? degrees + 360 : degrees;
}

// Shortest way round between two angles, from 0 to 180. For 350 and 10 the plain difference is
// 340, and 360 - 340 gives 20; without the wrap, icons on either side of zero would seem far
// apart.
float Apart(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// One area and mode with the payments expected for ids -101, -102 and -103. The amounts do not
// grow by one common factor: area 3 pays 6 times area 1 for the small purse but 4 times for the
// large, so a new row needs each value worked out separately.
struct AmountCase {
    const char* name;
    int area;
    bool dark;
    float small, medium, large;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure
// instead of the raw bytes, so it has to stay in the namespace of AmountCase.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.name; }

class LuckyWheelAmounts : public testing::TestWithParam<AmountCase> {};

// GetRewardAmount is static and reads the area and the dark flag when called, so setting these two
// is enough and no popup is opened.
TEST_P(LuckyWheelAmounts, PurseAmountsGrowWithTheAreaAndTheDarkRun) {
    const AmountCase& c = GetParam();
    testing_support::TestWorld tw;
    BattleManager::missionFloorNumber = c.area;
    BattleManager::isDarkMode = c.dark;
    EXPECT_FLOAT_EQ(QV_LuckyWheel::GetRewardAmount(-101), c.small);
    EXPECT_FLOAT_EQ(QV_LuckyWheel::GetRewardAmount(-102), c.medium);
    EXPECT_FLOAT_EQ(QV_LuckyWheel::GetRewardAmount(-103), c.large);
    // the other rewards do not depend on the area
    const std::vector<std::pair<int, float>> fixed = {{-10005, 100}, {-10004, 50}, {-10003, 20}, {-10002, 10},
                                                      {-10001, 5},   {-203, 6},    {-201, 6},    {-104, 0},
                                                      {-200, 0},     {-10006, 0},  {12, 0}};
    // Ids without an amount, such as -104, -200, -10006 and the skill id 12, must give 0 and not
    // the value of a neighbouring range.
    for (const auto& [id, amount] : fixed) EXPECT_FLOAT_EQ(QV_LuckyWheel::GetRewardAmount(id), amount) << id;
    // There is no WheelWorld here to reset the flag; left on, it would raise the purse amounts in
    // a later test that builds only a TestWorld.
    BattleManager::isDarkMode = false;
}

INSTANTIATE_TEST_SUITE_P(Areas, LuckyWheelAmounts,
                         testing::Values(AmountCase{"NormalArea1", 1, false, 100, 200, 300},
                                         AmountCase{"NormalArea3", 3, false, 600, 900, 1200},
                                         AmountCase{"DarkArea1", 1, true, 900, 1350, 1800}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QVLuckyWheel, TablesHoldSixWeightedSegmentsEach) {
    testing_support::TestWorld tw;
    // In each entry x is the reward id and y its weight. The start weights add up to 100 (15 + 20
    // + 20 + 20 + 20 + 5), the video weights to 60 in equal shares, and the boss weights to about
    // 100.
    const auto start = QV_LuckyWheel::GetWheelStyle(WheelStyle::startGameWheel);
    const std::vector<eng::Vector2> expectStart = {{-101, 15}, {-102, 20}, {-101, 20}, {-102, 20}, {-101, 20}, {-103, 5}};
    EXPECT_EQ(start, expectStart);
    const auto video = QV_LuckyWheel::GetWheelStyle(WheelStyle::adsWheel);
    const std::vector<eng::Vector2> expectVideo = {{-10002, 10}, {-101, 10}, {-10002, 10},
                                                   {-102, 10},   {-10003, 10}, {-103, 10}};
    EXPECT_EQ(video, expectVideo);
    const auto boss = QV_LuckyWheel::GetWheelStyle(WheelStyle::bossWheel);
    ASSERT_EQ(boss.size(), 6u);
    EXPECT_EQ(boss[0].x, -201);
    EXPECT_EQ(boss[2].x, -202);
    EXPECT_EQ(boss[4].x, -203);
    // The odd boss segments hold skills whose exact ids are left open, so only the sign is
    // checked: skill ids are zero or more, while the other rewards are negative.
    for (int skill : {1, 3, 5}) EXPECT_GE(boss[static_cast<size_t>(skill)].x, 0) << "segment " << skill << " is a skill";
    for (const auto& segment : boss) EXPECT_FLOAT_EQ(segment.y, 16.666666f);
}

// The start coin boxes of a run pay what the start wheel draws: one of its purse amounts.
TEST(QVLuckyWheel, StartCoinBoxesPayTheStartWheelsAmount) {
    for (int area : {1, 3}) {
        SCOPED_TRACE(area);
        testing_support::TestWorld tw;
        BattleManager::missionFloorNumber = area;
        // The template has to be registered before instance() is called, so that the popup has
        // something to be built from. It carries three chests for Setup to fill.
        eng::Resources::RegisterTemplate("QVProject/QV_StartMoney_3DVersion", [](eng::GameObject& root) {
            auto* setUp = root.AddComponent<QV_StartMoney3D>();
            for (int i = 0; i < 3; ++i)
                setUp->skillbox3D.push_back(
                    eng::GameObject::Create("Chest", root.transform())->AddComponent<QV_TreasureBox>());
        });
        const std::set<int> amounts = area == 1 ? std::set<int>{100, 200, 300} : std::set<int>{600, 900, 1200};
        // The amounts are drawn, so several runs are made and each chest only has to hold one of
        // the three allowed values. Destroying the popup after each run lets the next instance()
        // start with fresh chests.
        for (int run = 0; run < 6; ++run) {
            QV_StartMoney3D* setUp = QV_StartMoney3D::instance();
            ASSERT_NE(setUp, nullptr);
            setUp->Setup();
            for (auto& chest : setUp->skillbox3D) EXPECT_TRUE(amounts.count(chest->dropDoins)) << chest->dropDoins;
            eng::Object::DestroyImmediate(setUp->gameObject());
        }
    }
}

// offset is in degrees from the middle of the winning sector; the cases use its two ends, -30 and
// 29.
struct StopCase {
    int segment;
    int offset;
};

class LuckyWheelStop : public testing::TestWithParam<StopCase> {};

// Whatever the offset, the wheel comes to rest with the winning segment under the pointer.
TEST_P(LuckyWheelStop, TheSpinEndsInsideTheWinningSector) {
    const StopCase& c = GetParam();
    WheelWorld w;
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::coin);
    ASSERT_NE(wheel, nullptr);
    eng::Handle<QV_LuckyWheel> held = wheel;
    eng::Transform* pointer = wheel->Wheel->parent()->Find("Pointer");
    ASSERT_NE(pointer, nullptr);
    wheel->finalResult = c.segment;
    w.NextOffset(c.offset);
    wheel->PressStart();
    EXPECT_TRUE(wheel->isRotating);
    // Five full turns, then 60 degrees per segment, then the offset. Segment 5 with offset 29
    // gives 1800 + 300 + 29 = 2129, which is 329 degrees past the last full turn.
    EXPECT_FLOAT_EQ(wheel->calDegree, 1800.0f + 60.0f * c.segment + c.offset);
    w.tw.RunSeconds(QV_LuckyWheel::kRollSeconds / 2);
    EXPECT_GT(Apart(wheel->Wheel->localEulerAngles().z, 0), 1.0f) << "the wheel is turning half-way";
    // Stopping just 0.05 seconds after the roll catches the wheel at rest while the popup still
    // exists; the handle check that follows guards the reads of its icons.
    w.tw.RunSeconds(QV_LuckyWheel::kRollSeconds / 2 + 0.05f);
    ASSERT_TRUE(held);
    const eng::Vector2 centre = Centre(wheel->Wheel.get());
    const float up = AngleFrom(centre, pointer);
    const float won = Apart(AngleFrom(centre, wheel->RewardIcon[static_cast<size_t>(c.segment)]->transform()), up);
    // Icons stand 60 degrees apart, so the winner is at most 30 from the pointer and its
    // neighbours at least 30. At offset -30 the pointer is right on the border and both distances
    // are 30, hence the 0.1 tolerance on either side; at 29 they are 29 and 31.
    EXPECT_LE(won, 30.0f + 0.1f) << "the winning segment is under the pointer";
    EXPECT_NEAR(won, std::abs(c.offset), 0.5f);
    for (int other = 0; other < QV_LuckyWheel::kSegments; ++other) {
        if (other == c.segment) continue;
        EXPECT_GE(Apart(AngleFrom(centre, wheel->RewardIcon[static_cast<size_t>(other)]->transform()), up), 30.0f - 0.1f)
            << "segment " << other;
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, LuckyWheelStop,
                         testing::Values(StopCase{0, -30}, StopCase{0, 29}, StopCase{1, -30}, StopCase{2, 29},
                                         StopCase{3, -30}, StopCase{4, 29}, StopCase{5, -30}, StopCase{5, 29}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the sign is spelled out: segment 0 with -30 becomes
                             // Segment0OffsetMinus30.
                             return "Segment" + std::to_string(info.param.segment) + "Offset" +
                                    (info.param.offset < 0 ? "Minus" : "Plus") + std::to_string(std::abs(info.param.offset));
                         });

// spinsToday presets the daily counter before the wheel opens. Seven and eight sit on either side
// of the limit: after seven one video spin remains, after eight none.
struct BossCase {
    const char* name;
    int spinsToday;
    bool turnsIntoVideoWheel;
};

void PrintTo(const BossCase& c, std::ostream* os) { *os << c.name; }

class LuckyWheelBoss : public testing::TestWithParam<BossCase> {};

// After its free spin the boss wheel becomes the video wheel while video spins remain today;
// at eight it closes and runs the encounter's follow-up.
TEST_P(LuckyWheelBoss, TheBossWheelTurnsIntoTheVideoWheelWhileSpinsRemain) {
    const BossCase& c = GetParam();
    WheelWorld w;
    w.pw.Count(kSpinsId) = c.spinsToday;
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::coin_skill);
    eng::Handle<QV_LuckyWheel> held = wheel;
    EXPECT_TRUE(QV_LuckyWheel::showing);
    EXPECT_TRUE(w.hub->isPauseBattle());
    EXPECT_EQ(wheel->currentWheelStyle, WheelStyle::bossWheel);
    EXPECT_FALSE(wheel->Top_Rect->activeSelf());
    EXPECT_FALSE(wheel->Ads_Group->activeSelf());
    w.SpinOnto(*wheel, 0);  // coin pickups: the popup decides at once

    if (!c.turnsIntoVideoWheel) {
        EXPECT_FALSE(QV_LuckyWheel::showing);
        EXPECT_EQ(w.followUps, 1);
        EXPECT_FALSE(w.hub->isPauseBattle()) << "the last popup closed: the battle goes on";
        // The popup counts as closed at once, but its object lives on for kDestroyDelay, so the
        // handle goes empty only after this wait.
        w.tw.RunSeconds(QV_LuckyWheel::kDestroyDelay + 0.1f);
        EXPECT_FALSE(held);
        // An interstitial may be among the calls; what must be absent is a request for a rewarded
        // video.
        EXPECT_TRUE(OneAdsManager::Ads().Calls().empty() ||
                    std::none_of(OneAdsManager::Ads().Calls().begin(), OneAdsManager::Ads().Calls().end(),
                                 [](const eng::AdCall& call) { return call.format == eng::AdFormat::Rewarded; }));
        return;
    }
    ASSERT_TRUE(held) << "the same popup stays open";
    EXPECT_TRUE(QV_LuckyWheel::showing);
    EXPECT_EQ(w.followUps, 0);
    EXPECT_TRUE(w.hub->isPauseBattle());
    // The live popup is reused and the static drawType rewritten, so the table, the top bar and
    // the exit must all have changed to those of the video wheel.
    EXPECT_EQ(QV_LuckyWheel::drawType, QV_LuckyWheel::DrawType::gem);
    EXPECT_EQ(wheel->currentWheelStyle, WheelStyle::adsWheel);
    EXPECT_EQ(wheel->currentWheelReward, QV_LuckyWheel::GetWheelStyle(WheelStyle::adsWheel));
    EXPECT_TRUE(wheel->Top_Rect->activeSelf());
    EXPECT_TRUE(wheel->GemExit->gameObject()->activeSelf());
    EXPECT_TRUE(wheel->SpinBtn->interactable());
    EXPECT_FALSE(wheel->isRotating);
    // Spins left out of eight: none taken shows 8/8, seven taken shows 1/8.
    const std::string left = std::to_string(8 - c.spinsToday) + "/8";
    EXPECT_EQ(wheel->Ads_TimeLeft->text(), left);
    EXPECT_EQ(wheel->Ads_TimeLeft2->text(), left);

    // one spin for a video, then paid and closed
    wheel->finalResult = 1;  // coins for the purse
    // The free spin had its own queued offset, so this one needs another.
    w.NextOffset(0);
    wheel->PressStart();
    EXPECT_TRUE(wheel->isRotating);
    EXPECT_FALSE(wheel->GemExit->gameObject()->activeSelf());
    wheel->PressStart();  // ignored while it turns
    // A video spin waits kVideoRollDelay before it rolls, hence a longer run than in SpinOnto. The
    // counter then rises by one, not two, which shows that the second press did nothing.
    w.tw.RunSeconds(QV_LuckyWheel::kVideoRollDelay + QV_LuckyWheel::kRollSeconds + 0.7f);
    EXPECT_EQ(w.pw.Count(kSpinsId), c.spinsToday + 1);
    EXPECT_FALSE(QV_LuckyWheel::showing);
    EXPECT_EQ(w.followUps, 1);
    // Segment 1 of the video wheel is id -101, worth 100 in area 1. The boss wheel's coins were
    // dropped as pickups and are not in the purse, so the total is exactly 100.
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 100);
}

INSTANTIATE_TEST_SUITE_P(SpinsToday, LuckyWheelBoss,
                         testing::Values(BossCase{"NoneTaken", 0, true}, BossCase{"SevenTaken", 7, true},
                                         BossCase{"EightTaken", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QVLuckyWheel, AtTheDailyLimitTheVideoWheelOnlyTellsSo) {
    WheelWorld w;
    w.pw.Count(kSpinsId) = 8;
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::gem);
    EXPECT_EQ(wheel->Ads_TimeLeft->text(), "0/8");
    // With eight spins taken the press ends in a notice: no video request, no rotation and no
    // change to the counter. The exit must still work afterwards, or the battle would stay held.
    wheel->PressStart();
    EXPECT_FALSE(wheel->isRotating);
    EXPECT_FLOAT_EQ(wheel->Wheel->localEulerAngles().z, 0);
    EXPECT_TRUE(OneAdsManager::Ads().Calls().empty()) << "no video is asked for";
    QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::Find();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->TheMsg->text(), GameLanguageManager::GetStringById(3308));
    EXPECT_EQ(w.pw.Count(kSpinsId), 8);
    wheel->GemExit->onClick.Invoke();
    EXPECT_FALSE(QV_LuckyWheel::showing);
    EXPECT_EQ(w.followUps, 1);
}

// spins stands behind several checks at once: either the wheel turns, the exit hides and the
// counter rises, or none of these happens.
struct VideoCase {
    const char* name;
    eng::AdMode mode;
    bool spins;
    const char* logged;  // what the gate says, or empty
};

void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class LuckyWheelVideo : public testing::TestWithParam<VideoCase> {};

// A failed video, and no video at all, leave the video wheel usable: another press may try again
// and the exit still closes it.
TEST_P(LuckyWheelVideo, OnlyAWatchedVideoSpinsTheWheel) {
    const VideoCase& c = GetParam();
    WheelWorld w;
    OneAdsManager::Ads().SetMode(c.mode);
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::gem);
    eng::Handle<QV_LuckyWheel> held = wheel;
    EXPECT_TRUE(wheel->Top_Rect->activeSelf());
    w.NextOffset(0);
    wheel->PressStart();
    if (*c.logged) {
        EXPECT_TRUE(w.tw.log().Contains(c.logged)) << c.logged;
    }
    EXPECT_EQ(wheel->isRotating, c.spins);
    EXPECT_EQ(wheel->GemExit->gameObject()->activeSelf(), !c.spins);
    // Only the video delay is waited out, not the roll: the spin is already counted by then,
    // before the wheel has come to rest.
    w.tw.RunSeconds(QV_LuckyWheel::kVideoRollDelay + 0.1f);
    EXPECT_EQ(w.pw.Count(kSpinsId), c.spins ? 1 : 0);
    if (c.spins) return;
    EXPECT_TRUE(wheel->SpinBtn->interactable());
    EXPECT_FLOAT_EQ(wheel->Wheel->localEulerAngles().z, 0);
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    wheel->PressStart();
    EXPECT_TRUE(wheel->isRotating) << "the wheel takes another try";
    w.tw.RunSeconds(QV_LuckyWheel::kVideoRollDelay + 0.1f);
    // One, not two: the first press, which brought no video, was not charged against the daily
    // limit.
    EXPECT_EQ(w.pw.Count(kSpinsId), 1);
    ASSERT_TRUE(held);
}

INSTANTIATE_TEST_SUITE_P(Gate, LuckyWheelVideo,
                         testing::Values(VideoCase{"Watched", eng::AdMode::Succeed, true, ""},
                                         VideoCase{"Failed", eng::AdMode::Fail, false, ""},
                                         VideoCase{"NoneReady", eng::AdMode::NoneReady, false,
                                                   "No rewarded video is ready (ad kind 5)"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Made for an encounter: the top bar waits for the video wheel, eight video spins a day, and an
// interstitial is asked for once the popup runs.
TEST(QVLuckyWheel, AFreshPopupHidesItsTopBarAndAsksForAnInterstitial) {
    WheelWorld w;
    OneAdsManager::Ads().SetMode(eng::AdMode::Succeed);
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::coin);
    EXPECT_FALSE(wheel->Top_Rect->activeSelf());
    EXPECT_EQ(wheel->useTimes, 8);
    EXPECT_EQ(QV_LuckyWheel::instance(), wheel) << "one live popup";
    w.tw.RunFrames(1);
    EXPECT_FALSE(wheel->Top_GemIcon->gameObject()->activeSelf());
    const auto& calls = OneAdsManager::Ads().Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const eng::AdCall& call) { return call.format == eng::AdFormat::Interstitial; }),
              1);
}

// The wheel's close resumes the battle only when no other battle popup holds it.
TEST(QVLuckyWheel, ClosingWhileTheSkillChoiceIsOpenKeepsTheBattleFrozen) {
    WheelWorld w;
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::gem);
    // Only the static flag is raised and no skill popup is built, as the flag is enough to keep
    // the battle held when the wheel closes. It is lowered at the end because it would otherwise
    // stay set for later tests.
    QV_RandomGameSkill::showing = true;
    wheel->Exit();
    EXPECT_EQ(w.followUps, 1);
    EXPECT_TRUE(w.hub->isPauseBattle()) << "the skill choice still holds the battle";
    QV_RandomGameSkill::showing = false;
}

TEST(QVLuckyWheel, GemExitClosesTheVideoWheelAndResumesTheBattle) {
    WheelWorld w;
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::gem);
    eng::Handle<QV_LuckyWheel> held = wheel;
    wheel->GemExit->onClick.Invoke();
    // The raw pointer can still be used here because the object is destroyed only after
    // kDestroyDelay; until then the popup just stops taking input.
    wheel->Exit();  // a second close changes nothing
    EXPECT_FALSE(QV_LuckyWheel::showing);
    EXPECT_EQ(w.followUps, 1);
    EXPECT_FALSE(w.hub->isPauseBattle());
    EXPECT_FALSE(wheel->TheResize->interactable());
    w.tw.RunSeconds(QV_LuckyWheel::kDestroyDelay + 0.1f);
    EXPECT_FALSE(held);
    // Current() only looks for a live popup, whereas instance() would make a new one.
    EXPECT_EQ(QV_LuckyWheel::Current(), nullptr);
}

// Expected effect of one reward id on each place a reward can go. A row changes one of them and
// leaves the rest at zero, so a payment that also reaches a second place fails.
struct PayCase {
    const char* name;
    int rewardId;
    int gems;           // added to the profile
    float purse;        // added to the run's coins
    int pickups;        // coin pickups dropped in the room
    bool skill;         // the skill taken
    bool delayedExit;
};

void PrintTo(const PayCase& c, std::ostream* os) { *os << c.name; }

class LuckyWheelPay : public testing::TestWithParam<PayCase> {};

TEST_P(LuckyWheelPay, EachRangeOfIdsPaysItsOwnReward) {
    const PayCase& c = GetParam();
    WheelWorld w;
    // A starting balance of 40 tells adding from overwriting: 20 gems must end at 60.
    w.profile.userGem = 40;
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::gem);
    // Preset to the opposite of the expected value, so the later check passes only if
    // PayRewardResult wrote the flag. Skill ids, which are not negative, are left out of that
    // check.
    wheel->isDelayExit = !c.delayedExit;
    wheel->PayRewardResult(c.rewardId);
    EXPECT_EQ(w.profile.userGem, 40 + c.gems);
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), c.purse);
    EXPECT_EQ(BattleSkillManager::HasSkill(c.rewardId), c.skill);
    int pickups = 0, worth = 0;
    for (auto* pickup : eng::World::Get().FindObjectsOfType<CollectItemHandler>(true)) {
        ++pickups;
        worth += pickup->coin;
    }
    EXPECT_EQ(pickups, c.pickups);
    EXPECT_EQ(worth, c.pickups) << "one coin each";
    if (c.rewardId < 0) {
        EXPECT_EQ(wheel->isDelayExit, c.delayedExit);
    }
    int flying = 0;
    for (eng::Transform* child : wheel->Top_GemIcon->transform()->parent()->children())
        if (child->gameObject()->name() == "FlyingGem") ++flying;
    // Ten gems fly whether 20 or 100 were won, so their number says nothing about the amount.
    EXPECT_EQ(flying, c.gems > 0 ? 10 : 0);
    if (c.gems > 0) {
        EXPECT_FALSE(wheel->Top_GemIcon->gameObject()->activeSelf());
        // The profile is credited at once, as checked above, while the label catches up after the
        // flight.
        w.tw.RunSeconds(QV_LuckyWheel::kGemFlySeconds + 0.1f);
        EXPECT_EQ(wheel->Top_Gem->text(), std::to_string(40 + c.gems)) << "the top bar shows the gems after they land";
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, LuckyWheelPay,
                         testing::Values(PayCase{"Skill", 3, 0, 0, 0, true, false},
                                         PayCase{"TwentyGems", -10003, 20, 0, 0, false, true},
                                         PayCase{"HundredGems", -10005, 100, 0, 0, false, true},
                                         PayCase{"SmallPurse", -101, 0, 100, 0, false, false},
                                         PayCase{"LargePurse", -103, 0, 300, 0, false, false},
                                         PayCase{"CoinPickups", -202, 0, 0, 6, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the fish game a purse segment's amount is random: the label and the payment are one draw.
TEST(QVLuckyWheel, FishGamePursePaysTheAmountItsLabelShows) {
    WheelWorld w;
    // The mode must be set before Open, as the labels draw their amounts during SetUp. Draws are
    // used in the order pushed: six for the labels, then the offset, then the 0.99s, which a
    // second draw at payment would pick up.
    w.hub->CurrentGameMode = MultiPlayMode::FishGame;
    // the six purse labels of the start wheel draw 5000 each; later draws would give 15000
    for (int i = 0; i < 6; ++i) w.tw.random().Push(0.0);
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::coin);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(wheel->RewardText[static_cast<size_t>(i)]->text(), "x5000") << i;
    wheel->finalResult = 5;
    w.NextOffset(0);
    for (int i = 0; i < 4; ++i) w.tw.random().Push(0.99);
    wheel->PressStart();
    w.tw.RunSeconds(QV_LuckyWheel::kRollSeconds + 0.7f);
    EXPECT_FLOAT_EQ(BattleBase::RewardGold(), 5000);
    EXPECT_EQ(w.followUps, 1);
}

TEST(QVLuckyWheel, LabelsShowTheSegmentsRewards) {
    WheelWorld w;
    // Area 3 makes the purse segments 600, 900 and 1200; the gem segments between them do not
    // depend on the area.
    BattleManager::missionFloorNumber = 3;
    QV_LuckyWheel* wheel = w.Open(QV_LuckyWheel::DrawType::gem);
    const std::vector<std::string> labels = {"x10", "x600", "x10", "x900", "x20", "x1200"};
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(wheel->RewardText[i]->text(), labels[i]) << i;
        EXPECT_FALSE(wheel->RewardIcon[i]->sprite().empty()) << i;
    }
    QV_LuckyWheel::drawType = QV_LuckyWheel::DrawType::coin_skill;
    // Sets up the boss wheel on a popup that already shows the video wheel. Its pickups and skills
    // carry no amount label, so the old texts must be cleared and not kept.
    wheel->Setup_CoinSkill();
    for (size_t i : {0u, 1u, 2u, 3u, 4u, 5u}) EXPECT_EQ(wheel->RewardText[i]->text(), "") << i;
    EXPECT_EQ(wheel->RewardIcon[1]->sprite(),
              InterfaceManager::GetSkillSprite(static_cast<int>(wheel->currentWheelReward[1].x)));
}

TEST(QVLuckyWheel, TheWheelIsReadableAndFitsLandscapeAndPortraitWindows) {
    // The helper passes in a world for each window, so the popup is built without WheelWorld and
    // gets an empty follow-up, which SetUp and Exit have to accept.
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        BattleManager::missionFloorNumber = 1;
        QV_LuckyWheel::drawType = QV_LuckyWheel::DrawType::gem;
        QV_LuckyWheel* wheel = QV_LuckyWheel::instance();
        wheel->SetUp({});
        tw.RunFrames(1);
        const int labels = testing_support::ExpectLabelsReadableInside(*wheel->gameObject(), window);
        // Six segment labels and at least five more around the wheel.
        EXPECT_GE(labels, 6 + 5);
        auto* wheelRect = wheel->Wheel.get();
        for (const auto& icon : wheel->RewardIcon)
            EXPECT_TRUE(testing_support::LiesWithin(*static_cast<eng::RectTransform*>(icon->transform()), *wheelRect));
        auto* box = static_cast<eng::RectTransform*>(wheelRect->parent());
        for (eng::RectTransform* part :
             {static_cast<eng::RectTransform*>(wheel->Top_Rect->transform()), wheelRect,
              static_cast<eng::RectTransform*>(wheel->GemExit->transform())})
            EXPECT_TRUE(testing_support::LiesWithin(*part, *box)) << part->gameObject()->name();
        // Closing lowers the static showing flag before the next window opens its own popup.
        wheel->Exit();
    });
}

}  // namespace

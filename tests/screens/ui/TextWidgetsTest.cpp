/*
 * Checks the text widgets that change over time: a countdown, a number that counts towards its
 * target and a label that fades in. The static formatting functions are tested directly with
 * tables of values. The widgets are built on a fresh object, given a time or value, then stepped
 * with a chosen frame time so that each expected text belongs to a known frame.
 */
#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"
#include "data/text/FontPro.h"
#include "screens/ui/QV_CountDown.h"
#include "screens/ui/UICountingLabel.h"

using testing_support::TestWorld;

namespace {

struct CountDownFixture {
    QV_CountDown* timer = nullptr;
    FontPro* label = nullptr;
};

CountDownFixture MakeCountDown() {
    auto* go = eng::GameObject::Create("Timer");
    go->UseTransform<eng::RectTransform>();
    CountDownFixture f;
    f.label = go->AddComponent<FontPro>();
    f.timer = go->AddComponent<QV_CountDown>();
    f.timer->label = f.label;
    return f;
}

template <typename Widget>
Widget* MakeWidget() {
    auto* go = eng::GameObject::Create("Widget");
    go->UseTransform<eng::RectTransform>();
    // The Text goes on first, and the tests then reach it through the widget's label without
    // assigning it. Its unusual colour lets a return to the own colour be told from a reset to
    // white.
    go->AddComponent<eng::Text>()->SetColor(eng::Color(0.2f, 0.4f, 0.6f, 1));
    return go->AddComponent<Widget>();
}

}  // namespace

TEST(QVCountDown, TimesShowAsMinutesAndSecondsOrWithHours) {
    // Fractions are cut, not rounded: 3599.9 stays 59:59. 3725 is 1 h, 2 min and 5 s, so the hours
    // appear; they are not limited to two digits. A slightly negative rest, as a last frame may
    // leave, shows as zero.
    const std::pair<float, const char*> cases[] = {{125.5f, "02:05"},    {3599.9f, "59:59"},   {3725, "01:02:05"},
                                                   {360000, "100:00:00"}, {59, "00:59"},       {0.5f, "00:00"},
                                                   {-0.02f, "00:00"}};
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(QV_CountDown::TimeText(seconds), text);
    }
    EXPECT_EQ(QV_CountDown::ConvertToD2(7), "07");
    EXPECT_EQ(QV_CountDown::ConvertToD2(12), "12");
}

TEST(QVCountDown, RunsItsActionInTheFrameTheTimeRunsOutAndCanRepeat) {
    TestWorld tw({.frameTime = 0.5f});
    auto f = MakeCountDown();
    int runs = 0;
    // The action arms the timer again without passing an action, so the second run proves that the
    // first one is kept. The limit on runs ends the chain at 2.
    std::function<void()> refill = [&] {
        ++runs;
        EXPECT_FALSE(f.timer->gameObject()->activeSelf()) << "switched off before the action runs";
        if (runs < 2) f.timer->InitTimer(1.0);
    };
    f.timer->InitTimer(1.6, refill);
    // 1.6 s less one frame of 0.5 s leaves 1.1 s, shown as 00:01.
    tw.RunFrames(1);
    EXPECT_EQ(f.label->text(), "00:01");
    EXPECT_FALSE(f.label->needcheck) << "digits are drawn in the language's font";
    ASSERT_TRUE(tw.RunUntil([&] { return runs == 1; }, 10));
    ASSERT_TRUE(tw.RunUntil([&] { return runs == 2; }, 10)) << "the action armed it again";
    tw.RunFrames(5);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(f.timer->gameObject()->activeSelf());
}

TEST(QVCountDown, ATimerArmedWithNoTimeDoesNothing) {
    for (double seconds : {0.0, -5.0}) {
        SCOPED_TRACE(seconds);
        TestWorld tw;
        auto f = MakeCountDown();
        f.label->SetText("before");
        int runs = 0;
        // Neither zero nor a negative time may fire the action or overwrite the label.
        f.timer->InitTimer(seconds, [&] { ++runs; });
        tw.RunFrames(5);
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(f.label->text(), "before");
    }
}

TEST(UICountingLabel, NumberFormatsGroupAndRoundHalvesAwayFromZero) {
    // Halves move away from zero, so 2.5 gives 3 and -2.5 gives -3. A value that rounds to zero
    // loses its sign, and doubled braces come out as literal single ones.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"{0:n0}", 1004, "1,004"},     {"{0:n0}", 1234567.5, "1,234,568"}, {"{0:n0}", -2.5, "-3"},
        {"{0:n0}", 0, "0"},            {"{0:N2}", 1234.5, "1,234.50"},     {"{0:F0}", 2.5, "3"},
        {"{0:000}", 7, "007"},         {"x{0}y", 1.5, "x1.5y"},            {"{{0}} {0:n0}", 12, "{0} 12"},
        {"{0:n0}", -0.4, "0"},
    };
    for (const auto& [format, value, text] : cases) {
        SCOPED_TRACE(format);
        EXPECT_EQ(UICountingLabel::FormatNumber(format, value), text);
    }
}

TEST(UICountingLabel, CountsInTwentyStepsOrJumpsForSmallChanges) {
    TestWorld tw({.frameTime = 0.05f});
    auto* counter = MakeWidget<UICountingLabel>();
    counter->prefix = "$";
    counter->AssignValueWithoutCount(1000);
    counter->InputValue(1004);
    EXPECT_EQ(counter->label->text(), "$1,004") << "a difference below 5 jumps at once";

    counter->AssignValueWithoutCount(1000);
    // The step is a twentieth of the difference, 1000 / 20 = 50. After 19 frames the counter
    // stands at 1,950 and is still running; the 20th lands on the target and stops it.
    counter->InputValue(2000);
    tw.RunFrames(1);
    EXPECT_EQ(counter->label->text(), "$1,050");
    tw.RunFrames(18);
    EXPECT_TRUE(counter->startCounter);
    tw.RunFrames(1);
    EXPECT_EQ(counter->label->text(), "$2,000");
    EXPECT_FALSE(counter->startCounter);

    counter->AssignValueWithoutCount(100);
    // Counting down uses a step of -5, so 95 comes first. The 30 further frames are more than
    // needed and would reveal an overshoot below 0.
    counter->InputValue(0);
    tw.RunFrames(1);
    EXPECT_EQ(counter->label->text(), "$95");
    tw.RunFrames(30);
    EXPECT_EQ(counter->currentValue, 0.0) << "ends on the target exactly";
    EXPECT_EQ(counter->label->text(), "$0");
}

TEST(UICountingLabel, StepsAreAtLeastTheIntervalApart) {
    TestWorld tw({.frameTime = 0.015f});
    auto* counter = MakeWidget<UICountingLabel>();
    counter->InputValue(200);
    // Two frames make 0.03 s, which is not enough for a step; the third brings 0.045 s and one
    // step of 200 / 20 = 10.
    tw.RunFrames(2);
    EXPECT_EQ(counter->currentValue, 0.0);
    tw.RunFrames(1);
    EXPECT_EQ(counter->currentValue, 10.0);
}

TEST(UICountingLabel, FlashesAColourAndGoesBackToItsOwn) {
    TestWorld tw({.frameTime = 0.05f});
    auto* counter = MakeWidget<UICountingLabel>();
    const eng::Color own = counter->label->color();
    counter->FlashToColor(eng::Color::red(), 0.3f);
    EXPECT_EQ(counter->label->color(), eng::Color::red());
    // The flash lasts 0.3 s, so it is checked at 0.2 s, still red, and at 0.4 s, restored.
    tw.RunSeconds(0.2f);
    EXPECT_EQ(counter->label->color(), eng::Color::red());
    tw.RunSeconds(0.2f);
    EXPECT_EQ(counter->label->color(), own);
}

TEST(UITypingLabel, NewTextsFadeIn) {
    TestWorld tw({.frameTime = 0.05f});
    auto* typing = MakeWidget<UITypingLabel>();
    // The label drops the "<VR>" mark while targetValue keeps the text as given. The fade starts
    // from alpha 0 and is over by 0.65 s.
    typing->InputValue("Hello<VR>");
    EXPECT_EQ(typing->label->text(), "Hello");
    EXPECT_EQ(typing->targetValue, "Hello<VR>");
    EXPECT_FLOAT_EQ(typing->label->color().a, 0.0f);
    tw.RunSeconds(0.25f);
    EXPECT_GT(typing->label->color().a, 0.0f);
    EXPECT_LT(typing->label->color().a, 1.0f);
    tw.RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(typing->label->color().a, 1.0f);
    typing->AssignStringDirect("At once");
    EXPECT_EQ(typing->label->text(), "At once");
}

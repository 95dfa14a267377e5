/*
 * Checks the bit, number-parsing, list and activation helpers of MyExtensions, then how Debug and
 * Error calls reach the engine log. The bit and parsing tests compare plain return values. Where a
 * log line is expected or a game object is needed, the test builds a TestWorld first and queries
 * its log after the calls.
 */
#include "data/profile/MyExtensions.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/GameObject.h"
#include "support/TestWorld.h"

TEST(MyExtensions, BitSets) {
    EXPECT_EQ(MyExtensions::AddBit(0, 3), 8);
    EXPECT_EQ(MyExtensions::AddBit(8, 3), 8);
    EXPECT_EQ(MyExtensions::RemoveBit(12, 3), 4);
    EXPECT_EQ(MyExtensions::RemoveBit(4, 3), 4);
    // A negative bit number names no bit: the test for it is false even on -1, where every bit is
    // set, and adding or removing it returns the value unchanged.
    EXPECT_FALSE(MyExtensions::ContainBit(-1, -1));
    EXPECT_EQ(MyExtensions::AddBit(5, -1), 5);
    EXPECT_EQ(MyExtensions::RemoveBit(5, -1), 5);
    // For a 32-bit value 33 wraps to 33 - 32 = 1, which gives 2. The 64-bit case below keeps bit
    // 33 as it is.
    EXPECT_EQ(MyExtensions::AddBit(0, 33), 2) << "bit numbers are taken modulo the width";
    EXPECT_EQ(MyExtensions::AddBit(int64_t{0}, 33), int64_t{1} << 33);

    // Bit 63 is the sign bit, so setting it alone gives the smallest int64_t.
    const int64_t top = MyExtensions::AddBit(int64_t{0}, 63);
    EXPECT_EQ(top, std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(MyExtensions::ContainBit(top, 63));
    EXPECT_EQ(MyExtensions::RemoveBit(top, 63), 0);
    EXPECT_EQ(MyExtensions::AddBit(uint32_t{0}, 31), 0x80000000u);
    EXPECT_TRUE(MyExtensions::ContainBit(uint64_t{1} << 40, 40));

    EXPECT_TRUE(MyExtensions::ContainAllBits(7, 3));
    // The value must be exactly the lowest n bits: for n = 3 that is 7, and 15 fails because bit 3
    // is set as well.
    EXPECT_FALSE(MyExtensions::ContainAllBits(15, 3));
    EXPECT_TRUE(MyExtensions::ContainAllBits(0, 0));
    EXPECT_FALSE(MyExtensions::ContainAllBits(7, -1));
    EXPECT_TRUE(MyExtensions::ContainAllBits(uint64_t{0xFFFF}, 16));
}

TEST(MyExtensions, StringToNumber) {
    struct Case {
        const char* text;
        int number;
    };
    // -1 stands for text that is no int, including trailing letters, empty text and overflow.
    // Surrounding blanks and a leading plus are accepted.
    const Case cases[] = {{"12", 12}, {"1x", -1}, {"-5", -5}, {" 7 ", 7}, {"", -1}, {"99999999999", -1}, {"+3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MyExtensions::StringToNumber(c.text), c.number);
    }
}

TEST(MyExtensions, SwapAndClear) {
    std::vector<int> list{1, 2, 3};
    EXPECT_EQ(&MyExtensions::Swap(list, 0, 2), &list);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    testing_support::TestWorld tw;
    // Index 3 is one past the end of three elements, so the list stays as it was and an error is
    // logged.
    MyExtensions::Swap(list, 0, 3);
    EXPECT_EQ(list, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(tw.log().Contains("outside a list of 3", eng::LogLevel::Error));

    std::string text = "abc";
    MyExtensions::Clear(&text);
    MyExtensions::Clear(nullptr);
    EXPECT_TRUE(text.empty());
}

TEST(MyExtensions, BetterSetActiveSendsNoEventsForAnUnchangedState) {
    int enables = 0;
    int disables = 0;
    testing_support::TestWorld tw;
    struct Counter final : eng::Behaviour {
        // Both pointers stay null until AddComponent has returned, so an OnEnable raised while
        // attaching is not counted.
        int* enables = nullptr;
        int* disables = nullptr;
        void OnEnable() override { if (enables) ++*enables; }
        void OnDisable() override { if (disables) ++*disables; }
    };
    eng::GameObject* go = eng::GameObject::Create("Panel");
    auto* counter = go->AddComponent<Counter>();
    counter->enables = &enables;
    counter->disables = &disables;
    MyExtensions::BetterSetActive(go, true);
    EXPECT_EQ(enables + disables, 0);
    MyExtensions::BetterSetActive(go, false);
    // The object is already inactive here, so OnDisable must not run a second time.
    MyExtensions::BetterSetActive(go, false);
    EXPECT_EQ(disables, 1);
    EXPECT_FALSE(go->activeSelf());
    MyExtensions::BetterSetActive(nullptr, true);
}

TEST(Debug, WritesEveryLineToTheEngineLog) {
    testing_support::TestWorld tw;
    eng::GameObject* go = eng::GameObject::Create("Shop");
    Debug::Log("plain");
    Debug::LogWarningFormat("{0} of {1}", 3, 10);
    Debug::LogError("bad bag id", go);
    Debug::LogException(std::runtime_error("boom"));
    Error::LogError("through the shim");
    // Of the two shim calls only LogError reaches the log; Log is discarded.
    Error::Log("dropped");
    EXPECT_TRUE(tw.log().Contains("plain", eng::LogLevel::Info));
    EXPECT_TRUE(tw.log().Contains("3 of 10", eng::LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("bad bag id (object 'Shop')", eng::LogLevel::Error));
    EXPECT_TRUE(tw.log().Contains("boom", eng::LogLevel::Error));
    EXPECT_TRUE(tw.log().Contains("through the shim", eng::LogLevel::Error));
    EXPECT_FALSE(tw.log().Contains("dropped"));
}

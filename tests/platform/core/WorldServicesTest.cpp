/*
 * Checks the table in which a world holds services by their type. Providers pass in an object they
 * own and the lookups return its address. Provide and Withdraw act on one world, while
 * CurrentService looks in the current one and logs when nothing is found.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// The type used as the key. A Fixed is provided and found as a Greeter, not under its own type.
struct Greeter {
    virtual ~Greeter() = default;
    virtual int Answer() const = 0;
};
struct Fixed final : Greeter {
    explicit Fixed(int value) : value_(value) {}
    int Answer() const override { return value_; }
    int value_;
};
struct Unrelated {};

TEST(WorldServices, AProvidedServiceIsFoundByItsTypeUntilItsProviderWithdrawsIt) {
    TestWorld tw;
    Fixed first(1);
    EXPECT_EQ(tw.world().Service<Greeter>(), nullptr);
    tw.world().Provide<Greeter>(first);
    ASSERT_EQ(tw.world().Service<Greeter>(), &first);
    EXPECT_EQ(tw.world().Service<Unrelated>(), nullptr) << "held by type, not shared between types";
    tw.world().Withdraw<Greeter>(first);
    EXPECT_EQ(tw.world().Service<Greeter>(), nullptr);
}

TEST(WorldServices, AWithdrawOfAnOldProviderLeavesItsSuccessorStanding) {
    TestWorld tw;
    Fixed old(1), successor(2);
    tw.world().Provide<Greeter>(old);
    tw.world().Provide<Greeter>(successor);
    // Withdraw goes by the object as well as the type, so a provider that leaves late cannot
    // remove the one that replaced it.
    tw.world().Withdraw<Greeter>(old);
    ASSERT_EQ(tw.world().Service<Greeter>(), &successor);
    EXPECT_EQ(tw.world().Service<Greeter>()->Answer(), 2);
}

TEST(WorldServices, AMissingServiceIsReportedOnceInEachWorld) {
    {
        TestWorld tw;
        EXPECT_EQ(World::CurrentService<Greeter>("no greeter registered"), nullptr);
        // The second miss with the same text must not log again.
        EXPECT_EQ(World::CurrentService<Greeter>("no greeter registered"), nullptr);
        EXPECT_EQ(tw.log().Count(LogLevel::Warning), 1);
        EXPECT_TRUE(tw.log().Contains("no greeter registered", LogLevel::Warning));

        Fixed provided(7);
        tw.world().Provide<Greeter>(provided);
        EXPECT_EQ(World::CurrentService<Greeter>("no greeter registered"), &provided);
        EXPECT_EQ(tw.log().Count(LogLevel::Warning), 1) << "found services say nothing";
    }
    TestWorld fresh;
    EXPECT_EQ(World::CurrentService<Greeter>("no greeter registered", LogLevel::Info), nullptr);
    EXPECT_TRUE(fresh.log().Contains("no greeter registered", LogLevel::Info)) << "a new world says it anew";
}

}  // namespace

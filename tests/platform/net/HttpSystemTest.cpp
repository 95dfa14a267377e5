/*
 * Checks that the callback of an HTTP request runs while frames are being run, on the thread that
 * runs them, and that a connection which cannot be made still reaches it, as an error.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpSystem.h"
#include "support/Loopback.h"
#include "support/TestWorld.h"


TEST(HttpSystem, CallbacksArriveInTheFrameLoopOnTheMainThread) {
    testing_support::TestWorld tw;
    auto mainThread = std::this_thread::get_id();
    bool called = false;
    bool onMain = false;
    eng::HttpError error = eng::HttpError::None;
    // A closed loopback port makes the request fail without needing a server.
    std::string url = "http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/";
    eng::HttpSystem::Client().Get(url, std::chrono::milliseconds(2000), [&](const eng::HttpResponse& r) {
        called = true;
        onMain = std::this_thread::get_id() == mainThread;
        error = r.error;
    });
    EXPECT_FALSE(called) << "nothing runs before a frame";
    ASSERT_TRUE(tw.RunUntil([&] { return called; }, 100000));
    EXPECT_TRUE(onMain);
    EXPECT_EQ(error, eng::HttpError::CannotConnect);
}

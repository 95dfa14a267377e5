#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include "platform/net/HttpSystem.h"
#include "support/TestWorld.h"

namespace {
// A loopback port with nothing listening on it: bind, read the port, close.
int ClosedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}
}  // namespace

TEST(HttpSystem, CallbacksArriveInTheFrameLoopOnTheMainThread) {
    testing_support::TestWorld tw;
    auto mainThread = std::this_thread::get_id();
    bool called = false;
    bool onMain = false;
    eng::HttpError error = eng::HttpError::None;
    std::string url = "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/";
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

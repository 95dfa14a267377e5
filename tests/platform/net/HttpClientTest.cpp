/*
 * Exercises the HTTP client against a scripted server on the loopback address, so replies, delays
 * and sizes are under the tests' control. Sending only queues a request; its callback runs later,
 * on the thread that pumps the client, and gets either a response with a status or a classified
 * error. A cancelled request, or one whose client is destroyed, gets no callback. A capturing log
 * sink is installed around each test, so that warnings and errors can be checked as well.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "support/ScriptedServer.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

// Paths: /hello (200 with a date header), /missing (404), /big (5000 bytes), /echo (the request
// body back), /slow (answers only when the test ends).
testing_support::ServerReply Route(const testing_support::ServerRequest& request) {
    // Routes without the query, so /slow?token=abc is served as /slow. With no '?' find returns
    // npos, and substr then keeps the whole path.
    const std::string route = request.path.substr(0, request.path.find('?'));
    if (route == "/hello") return {.body = "hello", .extraHeaders = "Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n"};
    if (route == "/missing") return {.status = 404, .body = "no such page"};
    if (route == "/big") return {.body = std::string(5000, 'x')};
    if (route == "/echo") return {.body = request.method + " " + request.body};
    if (route == "/slow") return {.body = "late", .holdUpTo = 3s};
    return {};
}

struct LoopbackServer : testing_support::ScriptedServer {
    LoopbackServer() : ScriptedServer(Route) {}
    std::string Url(const std::string& path) const { return Base() + path; }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = std::make_shared<CaptureSink>();
        sinkId_ = Log::AddSink(log_);
    }
    // The log outlives the test, so the sink has to be taken out again by the id it was given.
    void TearDown() override { Log::RemoveSink(sinkId_); }

    // Sends and pumps until the callback has run; the callback must run on this thread.
    HttpResponse Fetch(HttpClient& client, HttpRequest request) {
        HttpResponse got;
        bool called = false;
        auto self = std::this_thread::get_id();
        // The callback writes to locals by reference, which works because the pump below is given
        // time to finish the request before they go out of scope.
        client.Send(std::move(request), [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), self);
            got = r;
            called = true;
        });
        EXPECT_FALSE(called);  // never inside Send
        EXPECT_TRUE(client.PumpUntilIdle(3s));
        EXPECT_TRUE(called);
        return got;
    }

    // The default timeout of 2 s is shorter than the 3 s Fetch pumps for, so a request that hangs
    // ends as a timeout and still runs its callback.
    static HttpRequest GetOf(std::string url, std::chrono::milliseconds timeout = 2s) {
        HttpRequest r;
        r.url = std::move(url);
        r.timeout = timeout;
        return r;
    }

    // Declared before the client, so it is destroyed after it and the client never outlives the
    // server it talks to.
    LoopbackServer server_;
    HttpClient client_;
    std::shared_ptr<CaptureSink> log_;
    int sinkId_ = 0;
};

}  // namespace

TEST_F(HttpClientTest, GetDeliversBodyStatusAndHeadersThroughPump) {
    HttpRequest request = GetOf(server_.Url("/hello"));
    request.headers = {{"Cache-Control", "no-cache"}};
    HttpResponse r = Fetch(client_, request);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    // Asked for as DATE here and as date below: the lookup ignores case.
    ASSERT_NE(r.Header("DATE"), nullptr);
    EXPECT_EQ(*r.Header("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
    ASSERT_EQ(server_.Seen().size(), 1u);
    EXPECT_EQ(server_.Seen()[0].method, "GET");
    EXPECT_NE(server_.Seen()[0].headers.find("cache-control: no-cache"), std::string::npos);
}

TEST_F(HttpClientTest, PostFormSendsEncodedFields) {
    HttpRequest request;
    request.method = HttpMethod::PostForm;
    request.url = server_.Url("/echo");
    request.form = {{"name", "a b&c=d"}, {"id", "7"}};
    HttpResponse r = Fetch(client_, request);
    EXPECT_TRUE(r.Ok());
    // Within a value the space becomes %20, & becomes %26 and = becomes %3D; left as they are, the
    // last two would split the value into further fields. The fields keep the order they were
    // given in.
    EXPECT_EQ(r.body, "POST name=a%20b%26c%3Dd&id=7");
    ASSERT_EQ(server_.Seen().size(), 1u);
    EXPECT_NE(server_.Seen()[0].headers.find("content-type: application/x-www-form-urlencoded"),
              std::string::npos);
}

// A 404 is an answer, not a failed exchange: the error stays None and the body is kept, and only
// Ok tells it from success.
TEST_F(HttpClientTest, ErrorStatusArrivesAsAResponseThatIsNotOk) {
    HttpResponse r = Fetch(client_, GetOf(server_.Url("/missing")));
    EXPECT_EQ(r.error, HttpError::None);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, "no such page");
    EXPECT_FALSE(r.Ok());
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
    HttpResponse r = Fetch(client_, GetOf(server_.Url("/slow?token=abc"), 200ms));
    EXPECT_EQ(r.error, HttpError::Timeout);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.body.empty());
    // 10 ms of leeway below the 200 ms timeout for timer rounding. The upper limit is half the
    // server's 3 s delay, so waiting for the late reply would fail.
    EXPECT_GE(r.elapsed, 190ms);
    EXPECT_LT(r.elapsed, 1500ms);
    EXPECT_TRUE(log_->Contains("HTTP: GET " + server_.Url("/slow") + " failed: timeout", LogLevel::Warning));
    // The URL is logged without its query, which may carry values that don't belong in a log.
    EXPECT_FALSE(log_->Contains("token=abc"));
}

TEST_F(HttpClientTest, FailuresAreClassified) {
    // a port that was just free: nothing listens there
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one at bind. getsockname reads back
    // which it was, and closing the socket leaves nobody listening on it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    // Its limit of 1000 bytes is below the 5000 that /big sends.
    HttpClient small(HttpClientSettings{.maxBodyBytes = 1000});
    struct Row {
        HttpClient* client;
        std::string url;
        HttpError error;
    };
    const Row rows[] = {
        {&client_, refused, HttpError::CannotConnect},
        {&client_, "ftp://127.0.0.1/file", HttpError::BadUrl},
        {&client_, "http://", HttpError::BadUrl},
        {&small, server_.Url("/big"), HttpError::TooLarge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        // Fetch also checks that nothing is called back inside Send, so even a malformed URL is
        // reported through the pump.
        HttpResponse r = Fetch(*row.client, GetOf(row.url));
        EXPECT_EQ(r.error, row.error) << HttpErrorName(r.error) << ": " << r.errorText;
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(r.errorText.empty());
    }
}

TEST_F(HttpClientTest, CancelledRequestsAndDestroyedClientsRunNoCallback) {
    bool called = false;
    HttpRequestId id = client_.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) { called = true; });
    EXPECT_TRUE(client_.Cancel(id));
    // The first call used up the id, so a second finds nothing to cancel.
    EXPECT_FALSE(client_.Cancel(id));
    EXPECT_TRUE(client_.PumpUntilIdle(100ms));
    EXPECT_FALSE(called);

    // a finished but undelivered result is dropped too
    const std::size_t seenBefore = server_.Seen().size();
    HttpRequestId done = client_.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) { called = true; });
    auto until = std::chrono::steady_clock::now() + 2s;
    while (server_.Seen().size() == seenBefore && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    // Time for the reply to travel back. Nothing is pumped meanwhile, so a finished result stays
    // undelivered and can still be cancelled.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(client_.Cancel(done));
    EXPECT_EQ(client_.Pump(), 0);
    EXPECT_FALSE(called);

    {
        // Goes out of scope right after sending, with its request still open and never pumped.
        HttpClient shortLived;
        shortLived.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    int ran = 0;
    client_.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) {
        // Counted before the throw, so both callbacks add to the total of 2.
        ++ran;
        throw std::runtime_error("boom");
    });
    client_.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) { ++ran; });
    EXPECT_TRUE(client_.PumpUntilIdle(3s));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log_->Contains("a completion callback threw: boom", LogLevel::Error));
}

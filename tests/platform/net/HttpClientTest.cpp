#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Log.h"

using namespace eng;
using namespace std::chrono_literals;

namespace {

struct SeenRequest {
    std::string method;
    std::string path;
    std::string headers;  // raw header block, lower-cased
    std::string body;
};

// A one-connection-at-a-time HTTP server on 127.0.0.1 with a port the system picks.
// Paths: /hello (200 with a date header), /missing (404), /big (5000 bytes), /echo (the request
// body back), /slow (answers only when the test ends).
class LoopbackServer {
public:
    LoopbackServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<SeenRequest> Seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    void Serve() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
            }
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    void Answer(int client) {
        std::string data;
        char buf[4096];
        std::size_t headerEnd;
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, static_cast<std::size_t>(n));
        }
        SeenRequest seen;
        std::string head = data.substr(0, headerEnd);
        std::size_t space = head.find(' ');
        seen.method = head.substr(0, space);
        seen.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        std::string route = seen.path.substr(0, seen.path.find('?'));
        seen.headers = Lower(head.substr(head.find("\r\n") + 2));
        std::size_t length = 0;
        if (auto at = seen.headers.find("content-length:"); at != std::string::npos) {
            length = std::stoul(seen.headers.substr(at + 15));
        }
        seen.body = data.substr(headerEnd + 4);
        while (seen.body.size() < length) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            seen.body.append(buf, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
        }
        std::string status = "200 OK";
        std::string body;
        std::string extra;
        if (route == "/hello") {
            body = "hello";
            extra = "Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n";
        } else if (route == "/missing") {
            status = "404 Not Found";
            body = "no such page";
        } else if (route == "/big") {
            body.assign(5000, 'x');
        } else if (route == "/echo") {
            body = seen.method + " " + seen.body;
        } else if (route == "/slow") {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, 3s, [this] { return stop_; });
            body = "late";
        }
        std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                            "\r\n" + extra + "Connection: close\r\n\r\n" + body;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<SeenRequest> seen_;
    std::thread thread_;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        log_ = std::make_shared<CaptureSink>();
        sinkId_ = Log::AddSink(log_);
    }
    void TearDown() override { Log::RemoveSink(sinkId_); }

    // Sends and pumps until the callback has run; the callback must run on this thread.
    HttpResponse Fetch(HttpClient& client, HttpRequest request) {
        HttpResponse got;
        bool called = false;
        auto self = std::this_thread::get_id();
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

    static HttpRequest GetOf(std::string url, std::chrono::milliseconds timeout = 2s) {
        HttpRequest r;
        r.url = std::move(url);
        r.timeout = timeout;
        return r;
    }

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
    EXPECT_EQ(r.body, "POST name=a%20b%26c%3Dd&id=7");
    ASSERT_EQ(server_.Seen().size(), 1u);
    EXPECT_NE(server_.Seen()[0].headers.find("content-type: application/x-www-form-urlencoded"),
              std::string::npos);
}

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
    EXPECT_GE(r.elapsed, 190ms);
    EXPECT_LT(r.elapsed, 1500ms);
    EXPECT_TRUE(log_->Contains("HTTP: GET " + server_.Url("/slow") + " failed: timeout", LogLevel::Warning));
    EXPECT_FALSE(log_->Contains("token=abc"));
}

TEST_F(HttpClientTest, FailuresAreClassified) {
    // a port that was just free: nothing listens there
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    std::string refused = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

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
    EXPECT_FALSE(client_.Cancel(id));
    EXPECT_TRUE(client_.PumpUntilIdle(100ms));
    EXPECT_FALSE(called);

    // a finished but undelivered result is dropped too
    const std::size_t seenBefore = server_.Seen().size();
    HttpRequestId done = client_.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) { called = true; });
    auto until = std::chrono::steady_clock::now() + 2s;
    while (server_.Seen().size() == seenBefore && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(client_.Cancel(done));
    EXPECT_EQ(client_.Pump(), 0);
    EXPECT_FALSE(called);

    {
        HttpClient shortLived;
        shortLived.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    int ran = 0;
    client_.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) {
        ++ran;
        throw std::runtime_error("boom");
    });
    client_.Get(server_.Url("/hello"), 2s, [&](const HttpResponse&) { ++ran; });
    EXPECT_TRUE(client_.PumpUntilIdle(3s));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log_->Contains("a completion callback threw: boom", LogLevel::Error));
}

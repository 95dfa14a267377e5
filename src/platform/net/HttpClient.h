#pragma once
// HTTP GET and form POST over libcurl. Requests run on one worker thread; their results wait
// until the frame loop calls Pump(), which runs the callbacks on the calling (main) thread, so
// game code never sees another thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace eng {

enum class HttpMethod { Get, PostForm };

enum class HttpError {
    None,           // a response arrived (any status)
    Timeout,        // no complete response within the request's time-out
    CannotResolve,  // the host name is unknown
    CannotConnect,  // nothing listens, or the network is down
    BadUrl,         // malformed, or not http/https
    TooLarge,       // the body exceeded the client's limit
    Network,        // any other transfer failure (reset, TLS, protocol)
};

const char* HttpErrorName(HttpError error);

using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpFields form;     // PostForm: name and value pairs, URL-encoded by the client
    HttpFields headers;  // extra request headers, e.g. {"Cache-Control", "no-cache"}
    std::chrono::milliseconds timeout{10000};
    bool followRedirects = true;  // up to 5, to http and https only
};

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;  // 0 when no response arrived
    std::string body;
    HttpFields headers;     // of the final response, names in lower case
    std::string errorText;  // libcurl's explanation when error is not None
    std::chrono::milliseconds elapsed{0};

    // A response with a 2xx status.
    bool Ok() const { return error == HttpError::None && status >= 200 && status < 300; }
    // Case-insensitive; null when absent.
    const std::string* Header(std::string_view name) const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = std::uint64_t;

struct HttpClientSettings {
    std::size_t maxBodyBytes = 16u * 1024u * 1024u;
    std::string userAgent = "Brivane";
};

class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    // Stops the worker; callbacks of requests not yet delivered never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCallback done);
    HttpRequestId Get(std::string url, std::chrono::milliseconds timeout, HttpCallback done);
    HttpRequestId PostForm(std::string url, HttpFields fields, std::chrono::milliseconds timeout,
                           HttpCallback done);

    // The request's callback will not run. False when it already ran or the id is unknown.
    bool Cancel(HttpRequestId id);

    // Runs the callbacks of finished requests, in the order they finished; returns how many ran.
    // A callback that throws is logged and the rest still run.
    int Pump();

    // Sent and not yet delivered by Pump.
    std::size_t InFlight() const;

    // Pumps until nothing is in flight or `limit` has passed (tests and shutdown paths).
    bool PumpUntilIdle(std::chrono::milliseconds limit);

private:
    struct Pending {
        HttpRequestId id;
        HttpRequest request;
        HttpCallback done;
    };
    struct Finished {
        HttpRequestId id;
        HttpResponse response;
        HttpCallback done;
    };
    struct Transfer;

    void Run();
    void Wake();

    HttpClientSettings settings_;
    mutable std::mutex mutex_;
    std::deque<Pending> queued_;
    std::deque<Finished> finished_;
    std::set<HttpRequestId> cancelled_;  // queued or running when cancelled
    std::set<HttpRequestId> inFlight_;
    HttpRequestId nextId_ = 1;
    bool stopping_ = false;
    void* multi_ = nullptr;  // the CURLM handle, kept opaque so callers need no curl header
    std::thread worker_;
};

}  // namespace eng

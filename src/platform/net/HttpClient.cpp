/*
 * Runs HTTP requests on one worker thread through libcurl's multi interface and hands the results
 * to whichever thread calls Pump. Send queues a request and wakes the worker; Run turns it into a
 * Transfer, drives it and puts the result in finished_, from where Pump takes it and runs the
 * callback. The queues and id sets are shared under mutex_, while Transfers belong to the worker
 * alone. An id stays in inFlight_ from Send until Pump takes its result or Cancel removes it.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/Log.h"

namespace eng {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The result is a view into the caller's text and lives no longer than it. Line ends are cut only
// at the back, where libcurl's header lines carry them.
std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// The address without its query and fragment, which may carry tokens that do not belong in a log.
std::string LoggableUrl(std::string_view url) {
    return std::string(url.substr(0, url.find_first_of("?#")));
}

HttpError ErrorOf(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::CannotResolve;
        case CURLE_COULDNT_CONNECT: return HttpError::CannotConnect;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return HttpError::BadUrl;
        // OnBody stops a reply by returning 0, which libcurl reports as a write error; the flag
        // tells that case from other write failures.
        case CURLE_WRITE_ERROR: return tooLarge ? HttpError::TooLarge : HttpError::Network;
        default: return HttpError::Network;
    }
}

}  // namespace

const char* HttpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::Timeout: return "timeout";
        case HttpError::CannotResolve: return "cannot resolve host";
        case HttpError::CannotConnect: return "cannot connect";
        case HttpError::BadUrl: return "bad address";
        case HttpError::TooLarge: return "reply too large";
        case HttpError::Network: return "network error";
    }
    return "?";
}

// OnHeader stores names in lower case, so only the wanted name is folded here. Of a repeated
// header the first is returned.
const std::string* HttpResponse::Header(std::string_view name) const {
    std::string wanted = Lower(name);
    for (const auto& [key, value] : headers) {
        if (key == wanted) return &value;
    }
    return nullptr;
}

// One request while libcurl works on it; lives on the worker thread only.
struct HttpClient::Transfer {
    Pending pending;
    HttpResponse response;
    std::string postBody;
    curl_slist* headerList = nullptr;
    CURL* easy = nullptr;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    // The easy handle goes first, since it still refers to the header list. A transfer that was
    // added to the multi handle must be taken out of it before this runs.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        // Checked before the append, so the body never exceeds maxBody: with a limit of 10 and 8
        // bytes held, 2 more are taken, but 3 more end the transfer.
        if (t->response.body.size() + n > t->maxBody) {
            t->tooLarge = true;
            return 0;  // makes libcurl stop with a write error
        }
        t->response.body.append(data, n);
        return n;
    }

    // The line "Content-Type: text/html" is stored as "content-type" and "text/html". The split is
    // at the first colon, so a value may hold others; the blank line after the headers has none
    // and is skipped.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.rfind("HTTP/", 0) == 0) {
            t->response.headers.clear();  // a redirect or "100 Continue": only the last response counts
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            t->response.headers.emplace_back(Lower(TrimSpace(line.substr(0, colon))),
                                             std::string(TrimSpace(line.substr(colon + 1))));
        }
        return n;
    }

    // False when libcurl refuses an option, which only a bad address can cause.
    bool Configure(const HttpClientSettings& settings) {
        const HttpRequest& r = pending.request;
        easy = curl_easy_init();
        if (!easy) return false;
        maxBody = settings.maxBodyBytes;
        // libcurl keeps raw pointers to this object, its error buffer and its post body, so a
        // configured Transfer must not move; Run holds each through a unique_ptr. The private
        // pointer leads from a finished handle back to its Transfer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        // Zero would mean no time limit to libcurl, so a timeout of 0 or less becomes 1 ms.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, r.timeout.count())));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, settings.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        for (const auto& [name, value] : r.headers) {
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        }
        if (headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        // Fields a = "1 2" and b = "x" become a=1%202&b=x. Setting POSTFIELDS also makes the
        // request a POST, so a form without fields sends an empty body.
        if (r.method == HttpMethod::PostForm) {
            for (const auto& [name, value] : r.form) {
                if (!postBody.empty()) postBody += '&';
                char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
                char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
                postBody += std::string(n ? n : "") + "=" + (v ? v : "");
                curl_free(n);
                curl_free(v);
            }
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody.c_str());
        }
        return curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
    }

    // Moves the response and callback out, so it can be called only once per transfer. An HTTP
    // status such as 404 is no error here and arrives with its body; a failed transfer gives
    // status 0 and an empty body.
    Finished Finish(CURLcode code) {
        response.error = ErrorOf(code, tooLarge);
        if (response.error == HttpError::None) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        } else {
            response.status = 0;
            response.body.clear();
            response.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
            Log::WarningF("HTTP: {} {} failed: {} ({})",
                          pending.request.method == HttpMethod::Get ? "GET" : "POST",
                          LoggableUrl(pending.request.url), HttpErrorName(response.error), response.errorText);
        }
        response.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        return Finished{pending.id, std::move(response), std::move(pending.done)};
    }
};

HttpClient::HttpClient(HttpClientSettings settings) : settings_(std::move(settings)) {
    InitCurlOnce();
    // Must exist before the thread starts, as Run reads it at once.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Run(); });
}

// Wake cuts the worker's poll short so that it sees stopping_ soon. The multi handle is freed
// after the join, when Run has detached its transfers. Requests not yet delivered are dropped
// without a callback.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    Wake();
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// libcurl allows this call from another thread during a poll. A wake that comes before the poll
// ends the next one at once, so a request queued just after Run emptied the queue is not left
// waiting.
void HttpClient::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback done) {
    HttpRequestId id;
    {
        std::lock_guard lock(mutex_);
        id = nextId_++;
        inFlight_.insert(id);
        queued_.push_back(Pending{id, std::move(request), std::move(done)});
    }
    Wake();
    return id;
}

HttpRequestId HttpClient::Get(std::string url, std::chrono::milliseconds timeout, HttpCallback done) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    return Send(std::move(request), std::move(done));
}

HttpRequestId HttpClient::PostForm(std::string url, HttpFields fields, std::chrono::milliseconds timeout,
                                   HttpCallback done) {
    HttpRequest request;
    request.method = HttpMethod::PostForm;
    request.url = std::move(url);
    request.form = std::move(fields);
    request.timeout = timeout;
    return Send(std::move(request), std::move(done));
}

// True means the callback will not run; false, that the id was already delivered, cancelled or
// never given out. A result waiting in finished_ is removed here, since the worker is through with
// it; otherwise the worker drops the request on its next round.
bool HttpClient::Cancel(HttpRequestId id) {
    {
        std::lock_guard lock(mutex_);
        if (!inFlight_.erase(id)) return false;
        auto done = std::find_if(finished_.begin(), finished_.end(), [&](const Finished& f) { return f.id == id; });
        if (done != finished_.end()) {
            finished_.erase(done);
            return true;
        }
        cancelled_.insert(id);
    }
    Wake();
    return true;
}

std::size_t HttpClient::InFlight() const {
    std::lock_guard lock(mutex_);
    return inFlight_.size();
}

int HttpClient::Pump() {
    std::deque<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(finished_);
        // Ids leave before the callbacks run, so a callback that cancels another request of this
        // batch gets false and that one's callback still runs. The lock is released by then, which
        // lets callbacks call Send or Cancel.
        for (const Finished& f : ready) inFlight_.erase(f.id);
    }
    int ran = 0;
    for (Finished& f : ready) {
        ++ran;
        if (!f.done) continue;
        try {
            f.done(f.response);
        } catch (const std::exception& e) {
            Log::ErrorF("HTTP: a completion callback threw: {}", e.what());
        } catch (...) {
            Log::Error("HTTP: a completion callback threw");
        }
    }
    return ran;
}

// Pumps at least once, even with a limit of 0. Requests sent by callbacks are waited for too, and
// a slow callback can carry the call past the limit.
bool HttpClient::PumpUntilIdle(std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (true) {
        Pump();
        if (InFlight() == 0) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void HttpClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<HttpRequestId, std::unique_ptr<Transfer>> running;
    auto remove = [&](std::map<HttpRequestId, std::unique_ptr<Transfer>>::iterator it) {
        // libcurl wants a handle out of the multi before it is cleaned up, which the erase below
        // does through ~Transfer.
        curl_multi_remove_handle(multi, it->second->easy);
        return running.erase(it);
    };
    while (true) {
        std::deque<Pending> fresh;
        std::set<HttpRequestId> cancelled;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            fresh.swap(queued_);
            cancelled.swap(cancelled_);
        }
        // A request can be sent and cancelled before the worker has seen it, so both the running
        // and the fresh ones are searched. An id that has finished meanwhile matches neither.
        for (HttpRequestId id : cancelled) {
            if (auto it = running.find(id); it != running.end()) remove(it);
            std::erase_if(fresh, [&](const Pending& p) { return p.id == id; });
        }
        std::vector<Finished> done;
        for (Pending& p : fresh) {
            auto transfer = std::make_unique<Transfer>();
            transfer->pending = std::move(p);
            if (!transfer->Configure(settings_)) {
                done.push_back(transfer->Finish(CURLE_URL_MALFORMAT));
                continue;
            }
            curl_multi_add_handle(multi, transfer->easy);
            HttpRequestId id = transfer->pending.id;
            running.emplace(id, std::move(transfer));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
            auto it = running.find(transfer->pending.id);
            // The result is read before remove, since the message is no longer valid once its
            // handle has left the multi.
            done.push_back(transfer->Finish(msg->data.result));
            remove(it);
        }
        if (!done.empty()) {
            std::lock_guard lock(mutex_);
            for (Finished& f : done) {
                // a request cancelled while it finished is dropped here
                if (inFlight_.count(f.id) && !cancelled_.count(f.id)) finished_.push_back(std::move(f));
            }
        }
        // Sleeps until a socket is ready, Wake is called or 100 ms have passed; without it the
        // loop would spin.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    while (!running.empty()) remove(running.begin());
}

}  // namespace eng

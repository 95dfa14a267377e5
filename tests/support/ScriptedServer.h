/*
 * Reads a request off a connection, keeps a copy and sends back what the handler returns, all on
 * one background thread. The constructor opens the socket and starts Serve, which accepts a client
 * and passes it to Answer; the destructor stops and joins the thread. mutex_ guards stop_ and
 * seen_, which the test's thread shares. The handler runs without that mutex held, so it may call
 * Seen, but test data it touches needs its own locking.
 */
#pragma once
// An HTTP server on 127.0.0.1 with a port the system picks, answering one connection at a time
// with whatever the test's handler says, and keeping every request it saw.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/TestWorld.h"

namespace testing_support {

struct ServerRequest {
    std::string method;
    std::string path;
    std::string headers;  // the header lines after the request line, lower-cased
    std::string body;
};

struct ServerReply {
    int status = 200;
    std::string body;
    std::string extraHeaders;  // whole lines, each ending in "\r\n"
    // A slow server: the answer waits this long, or until the server is shut down.
    std::chrono::milliseconds holdUpTo{0};
};

class ScriptedServer {
public:
    using Handler = std::function<ServerReply(const ServerRequest&)>;

    explicit ScriptedServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        // Port 0 let the system choose, so the real port is read back after bind. The socket
        // already listens here, so a client that connects before Serve runs waits in the queue.
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedServer() {
        {
            // Set under the mutex so that a held reply cannot miss the wake-up between its test
            // and its wait. The listener is closed after the join because Serve polls it until
            // then.
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        ::close(listener_);
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<ServerRequest> Seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    // The value of a field of a URL-encoded form, decoded; empty when absent.
    static std::string FormField(const std::string& body, const std::string& name) {
        // The first match wins, and names are compared undecoded. With a=1&b=x+y and the name b,
        // the first pair ends at 3, the search goes on at 4 and returns "x y".
        std::size_t at = 0;
        while (at <= body.size()) {
            std::size_t end = body.find('&', at);
            if (end == std::string::npos) end = body.size();
            const std::string pair = body.substr(at, end - at);
            const std::size_t eq = pair.find('=');
            if (eq != std::string::npos && pair.substr(0, eq) == name) return Decode(pair.substr(eq + 1));
            at = end + 1;
        }
        return {};
    }

private:
    static std::string Decode(const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '+') {
                out += ' ';
            } else if (text[i] == '%' && i + 2 < text.size()) {
                // Needs hex digits, as std::stoi throws when it finds none. An escape cut off by
                // the end of the text, such as %4, is copied unchanged.
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    void Serve() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stop_) return;
            }
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit brings the loop back to test stop_; a bare accept would block until
            // a client came.
            if (::poll(&p, 1, 20) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }

    void Answer(int client) {
        std::string data;
        char buf[4096];
        std::size_t headerEnd;
        // The headers may arrive in pieces. recv has no time limit here, so a client must send its
        // whole request or hang up before the thread can go on; a request cut short is not
        // recorded.
        while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, static_cast<std::size_t>(n));
        }
        ServerRequest seen;
        const std::string head = data.substr(0, headerEnd);
        const std::size_t space = head.find(' ');
        seen.method = head.substr(0, space);
        seen.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        seen.headers = head.substr(std::min(head.size(), head.find("\r\n") + 2));
        for (char& c : seen.headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::size_t length = 0;
        if (auto at = seen.headers.find("content-length:"); at != std::string::npos)
            length = std::stoul(seen.headers.substr(at + 15));
        seen.body = data.substr(headerEnd + 4);
        // Part of the body may have come with the headers, so only the rest is awaited. Without a
        // content-length field nothing more is read.
        while (seen.body.size() < length) {
            ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) return;
            seen.body.append(buf, static_cast<std::size_t>(n));
        }
        {
            // Recorded before the handler runs, so a call to Seen from there already includes this
            // request.
            std::lock_guard lock(mutex_);
            seen_.push_back(seen);
        }
        const ServerReply reply = handler_(seen);
        if (reply.holdUpTo.count() > 0) {
            // The wait releases the mutex, so Seen still works meanwhile. After the time or a
            // shutdown the reply is sent all the same.
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, reply.holdUpTo, [this] { return stop_; });
        }
        // MSG_NOSIGNAL turns sending to a client that has left into an error instead of a SIGPIPE,
        // which would by default end the process.
        const std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                                 std::to_string(reply.body.size()) + "\r\n" + reply.extraHeaders +
                                 "Connection: close\r\n\r\n" + reply.body;
        ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<ServerRequest> seen_;
    std::thread thread_;
};

// Runs frames until `done` holds, letting the loopback server's thread answer; false after a few
// seconds of wall time with nothing.
inline bool RunUntilAnswered(testing_support::TestWorld& tw, const std::function<bool()>& done) {
    // 2500 rounds with a 2 ms sleep give the server thread at least 5 s. The test after the loop
    // catches an answer taken in by the last frame.
    for (int i = 0; i < 2500; ++i) {
        if (done()) return true;
        tw.RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

}  // namespace testing_support

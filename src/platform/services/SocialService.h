#pragma once
// Social log-in and graph queries. There is no social network on a desktop, so unless a local
// provider is configured (tests, or a developer's fake account) every request answers
// "not available" cleanly, and callers take their not-logged-in path.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace eng {

enum class SocialStatus { Ok, NotAvailable, NotLoggedIn, Cancelled, Failed };
const char* SocialStatusName(SocialStatus status);

struct SocialAccount {
    std::string id;
    std::string name;
    std::string email;
};

struct SocialLoginResult {
    SocialStatus status = SocialStatus::NotAvailable;
    SocialAccount account;
    std::string error;  // a sentence for the log when status is not Ok
};

struct SocialGraphResult {
    SocialStatus status = SocialStatus::NotAvailable;
    Json data;
    std::string error;
};

// A local provider: the account that logs in and canned graph replies by path ("me").
struct SocialConfig {
    bool available = false;
    bool cancelLogin = false;  // the player closes the log-in dialog
    SocialAccount account;
    std::map<std::string, Json> graph;
};

class SocialService {
public:
    explicit SocialService(SocialConfig config = {}) : config_(std::move(config)) {}

    void Configure(SocialConfig config) { config_ = std::move(config); }
    bool Available() const { return config_.available; }

    // Answers at once (there is no network to wait for).
    void LogIn(const std::vector<std::string>& permissions, const std::function<void(const SocialLoginResult&)>& done);
    void LogOut();
    bool IsLoggedIn() const { return loggedIn_; }
    const SocialAccount* Account() const { return loggedIn_ ? &config_.account : nullptr; }

    // `path` as the social network's graph takes it, e.g. "me?fields=id,name"; the query part is
    // not used to pick the reply.
    void GraphQuery(const std::string& path, const std::function<void(const SocialGraphResult&)>& done);

    // "login public_profile,email", "logout", "graph me?fields=id": what was asked, in order.
    const std::vector<std::string>& Calls() const { return calls_; }

private:
    SocialConfig config_;
    bool loggedIn_ = false;
    bool reportedMissing_ = false;
    std::vector<std::string> calls_;
};

}  // namespace eng

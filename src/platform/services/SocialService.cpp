/*
 * Answers log-in and graph requests from a configured local provider, calling back before the
 * method returns. Each request is noted first, then tested for availability; a graph query also
 * needs the flag that LogIn sets and LogOut clears. Results start out as NotAvailable, so that
 * branch fills in only the error.
 */
#include "platform/services/SocialService.h"

#include "platform/core/Log.h"

namespace eng {

namespace {
constexpr const char* kNotAvailable = "social log-in is not available on this platform";
}

const char* SocialStatusName(SocialStatus status) {
    switch (status) {
        case SocialStatus::Ok: return "ok";
        case SocialStatus::NotAvailable: return "not available";
        case SocialStatus::NotLoggedIn: return "not logged in";
        case SocialStatus::Cancelled: return "cancelled";
        case SocialStatus::Failed: return "failed";
    }
    return "?";
}

void SocialService::LogIn(const std::vector<std::string>& permissions,
                          const std::function<void(const SocialLoginResult&)>& done) {
    std::string call = "login ";
    // No comma before the first entry: "public_profile" and "email" give "login
    // public_profile,email".
    for (std::size_t i = 0; i < permissions.size(); ++i) call += (i ? "," : "") + permissions[i];
    calls_.push_back(call);
    SocialLoginResult result;
    if (!config_.available) {
        if (!reportedMissing_) {
            reportedMissing_ = true;  // said once per run, however often the button is pressed
            Log::Info(std::string("Social: ") + kNotAvailable);
        }
        result.error = kNotAvailable;
    } else if (config_.cancelLogin) {
        // loggedIn_ is not touched, so a cancelled attempt does not end an earlier log-in.
        result.status = SocialStatus::Cancelled;
        result.error = "the player closed the log-in";
    } else {
        loggedIn_ = true;
        result.status = SocialStatus::Ok;
        result.account = config_.account;
    }
    // Called last, with the log-in state already set, so the callback can send a graph query
    // straight away.
    if (done) done(result);
}

void SocialService::LogOut() {
    calls_.push_back("logout");
    loggedIn_ = false;
}

void SocialService::GraphQuery(const std::string& path, const std::function<void(const SocialGraphResult&)>& done) {
    calls_.push_back("graph " + path);
    SocialGraphResult result;
    if (!config_.available) {
        result.error = kNotAvailable;
    } else if (!loggedIn_) {
        result.status = SocialStatus::NotLoggedIn;
        result.error = "a graph query needs a logged-in account";
    } else if (auto it = config_.graph.find(path.substr(0, path.find('?'))); it != config_.graph.end()) {
        // The key is the path up to '?': "me?fields=id,name" finds the reply for "me". Without a
        // '?' the whole path is used.
        result.status = SocialStatus::Ok;
        result.data = it->second;
    } else {
        result.status = SocialStatus::Failed;
        result.error = "no reply for graph path '" + path.substr(0, path.find('?')) + "'";
    }
    if (done) done(result);
}

}  // namespace eng

/*
 * Keeps the logged keys in one set built on first use; its transparent comparison finds a
 * string_view without building a string, and only a new key is copied in.
 */
#include "data/profile/LogOnce.h"

#include <set>

#include "platform/core/StaticReset.h"

namespace {

std::set<std::string, std::less<>>& LoggedKeys() {
    static std::set<std::string, std::less<>> keys;
    static const bool registered = eng::StaticReset::Add([] { keys.clear(); });
    (void)registered;
    return keys;
}

}  // namespace

bool LogOnce(std::string_view key, eng::LogLevel level, std::string_view message) {
    auto& keys = LoggedKeys();
    if (keys.contains(key)) return false;
    keys.emplace(key);
    eng::Log::Write(level, message);
    return true;
}

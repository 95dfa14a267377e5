/*
 * Keeps a sorted set of handler class names, where a repeated name counts once, and a list of
 * callbacks that TellStarted runs for the current world only.
 */
#include "battle/session/ModeHandlers.h"

#include <map>
#include <set>

#include "platform/core/World.h"

namespace mode_handlers {

namespace {

// Built on first use, so a static initialiser in another source file can register before this
// file's own statics are set up.
std::set<std::string>& Names() {
    static std::set<std::string> names;
    return names;
}

struct Watch {
    const eng::World* world = nullptr;
    std::function<void(const std::string&)> callback;
};

std::map<int, Watch>& Watches() {
    static std::map<int, Watch> watches;
    return watches;
}

}  // namespace

bool Register(const std::string& className) {
    Names().insert(className);
    return true;
}

std::vector<std::string> Registered() { return {Names().begin(), Names().end()}; }

int AddStarted(std::function<void(const std::string& className)> callback) {
    static int next = 0;
    Watches()[++next] = Watch{&eng::World::Get(), std::move(callback)};
    return next;
}

void RemoveStarted(int id) { Watches().erase(id); }

void TellStarted(const std::string& className) {
    if (Watches().empty()) return;
    const eng::World* world = &eng::World::Get();
    // Loops over a copy, since a callback may add or remove watches.
    const auto watches = Watches();
    for (const auto& [id, watch] : watches)
        if (watch.world == world && watch.callback) watch.callback(className);
}

}  // namespace mode_handlers

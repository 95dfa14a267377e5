/*
 * Holds the waiting ids in one static vector in the order of posting. Post scans it for a
 * duplicate, and TakeAll leaves an empty vector behind, so a taken id can be posted again.
 */
#include "data/profile/PlayerNotices.h"

#include <algorithm>
#include <utility>

#include "platform/core/StaticReset.h"

namespace {

std::vector<int>& Pending() {
    static std::vector<int> pending;
    static const bool registered = eng::StaticReset::Add([] { Pending().clear(); });
    (void)registered;
    return pending;
}

}  // namespace

void PlayerNotices::Post(int textId) {
    if (!IsPending(textId)) Pending().push_back(textId);
}

bool PlayerNotices::IsPending(int textId) {
    const std::vector<int>& pending = Pending();
    return std::find(pending.begin(), pending.end(), textId) != pending.end();
}

std::vector<int> PlayerNotices::TakeAll() { return std::exchange(Pending(), {}); }

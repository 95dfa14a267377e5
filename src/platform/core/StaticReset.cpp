/*
 * Keeps the reset callbacks in one list and runs them in the order they were added; running leaves
 * the list intact.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace eng {

namespace {
// A function-local static, so the list is constructed even when a static initialiser elsewhere
// calls Add first.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

bool StaticReset::Add(std::function<void()> reset) {
    if (reset) Resets().push_back(std::move(reset));
    return true;
}

void StaticReset::RunAll() {
    for (auto& reset : Resets()) reset();
}

}  // namespace eng

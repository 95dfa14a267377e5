/*
 * Reads, stores and adds to the profile's countdown values, where reading and adding share one
 * lookup that logs a missing profile or entry, and hands a list of weighted vectors on to the
 * plain weighted pick.
 */
#include "data/profile/HalvoUtils.h"

#include <limits>

#include "platform/Engine.h"
#include "data/profile/Debug.h"
#include "data/profile/SaveDataManager.h"

namespace {

// The pointer leads into the profile's own map, so a write through it changes the stored value;
// null means the failure is already logged.
int64_t* FindCountDown(QV_CountItem id, const char* operation) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        Debug::LogErrorFormat("{0}: there is no profile (countdown {1})", operation, static_cast<int>(id));
        return nullptr;
    }
    auto entry = profile->userCountDown.find(static_cast<int>(id));
    if (entry == profile->userCountDown.end()) {
        Debug::LogErrorFormat("{0}: the profile has no countdown {1}", operation, static_cast<int>(id));
        return nullptr;
    }
    return &entry->second;
}

}  // namespace

int64_t HalvoUtils::GetCountDownValue(QV_CountItem _apci) {
    const int64_t* value = FindCountDown(_apci, "GetCountDownValue");
    return value ? *value : 0;
}

void HalvoUtils::SetCountDownValue(QV_CountItem _apci, int64_t _value) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr) {
        Debug::LogErrorFormat("SetCountDownValue: there is no profile (countdown {0})", static_cast<int>(_apci));
        return;
    }
    profile->userCountDown[static_cast<int>(_apci)] = _value;
}

// On overflow the built-in leaves the wrapped sum in the entry, which the limit then replaces; the
// sign of _value tells which end was passed.
void HalvoUtils::AddCountDownValue(QV_CountItem _apci, int64_t _value) {
    int64_t* value = FindCountDown(_apci, "AddCountDownValue");
    if (value == nullptr) return;
    // a tally edited to the top (or bottom) stays there rather than wrapping round
    if (__builtin_add_overflow(*value, _value, value)) {
        *value = _value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
}

// The weights keep the order of _inc, so the picked index is valid for that list too.
int HalvoUtils::GetRandomByPercent(const std::vector<eng::Vector2>& _inc) {
    std::vector<float> weights;
    weights.reserve(_inc.size());
    for (const auto& entry : _inc) weights.push_back(entry.y);
    return GetRandomByPercent(weights);
}

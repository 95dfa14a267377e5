#pragma once
// The unlock popups the home screen shows after a clear opened a feature: a picture of the
// feature, a title, a line of text and a close button, one template per feature.
#include <string>

#include "platform/Engine.h"

namespace home_unlock {

struct UnlockRow {
    const char* name;  // the template's name after the common prefix
    int titleText;
    int lineText;
};

inline constexpr UnlockRow kRows[] = {
    {"Raid", 3260, 3261},    {"LuckyWalk", 3262, 3263},     {"Event", 3264, 3265},   {"DarkArea", 3266, 3267},
    {"Runes", 3268, 3269},   {"OfflineReward", 3270, 3271}, {"NewArea", 3272, 3273}, {"ComingSoon", 3274, 3275},
};
inline constexpr int kSkillTitleText = 3276;
inline constexpr int kSkillLineText = 3277;

std::string TemplatePath(const char* name);
// Registers the eight templates (once).
void RegisterTemplates();
// Makes the popup of a template and returns its root.
eng::GameObject* Open(const char* name);

}  // namespace home_unlock

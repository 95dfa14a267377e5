/*
 * Decides whether a player icon is unlocked and words what unlocking it takes. Both answers go
 * through ConditionOf, which turns the icon's number into a rule and a count, so the check and the
 * text use the same condition. CheckUnlockIcon compares it with the current profile, while
 * ReturnUnlockRequireStr needs no profile and only fills in texts from the caller's lookup. The
 * list of names is independent of this and stays empty until Init or AddNameData runs.
 */
#include "data/content/StaticPlayerIconData.h"

#include "data/content/RivalNames.h"
#include "data/profile/ProfileView.h"

namespace {

std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}

enum class IconRule { None, Hero, NormalArea, DarkArea, Ads };

struct IconCondition {
    IconRule rule = IconRule::None;
    int n = 0;  // hero number, area number or ads count
};

// The number itself carries the condition: 105 is normal area 5 and 203 is dark area 3. A number
// outside the ranges gets no rule.
IconCondition ConditionOf(PlayerIconType type) {
    const int value = static_cast<int>(type);
    if ((value >= 1 && value <= 9) || value == 11) return {IconRule::Hero, value};
    if (value >= 101 && value <= 109) return {IconRule::NormalArea, value - 100};
    if (value >= 201 && value <= 203) return {IconRule::DarkArea, value - 200};
    if (value == 301) return {IconRule::Ads, 100};
    if (value == 302) return {IconRule::Ads, 500};
    return {};
}

constexpr int kHeroBaseId = 15000;
constexpr int kHeroRequirementText = 256000;
constexpr int kNormalAreaText = 2009;
constexpr int kDarkAreaText = 256001;
constexpr int kAdsText = 920009;

std::string ReplaceAll(std::string text, std::string_view mark, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the mark is not
    // replaced again. The mark must not be empty, as that would match without end.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace

const std::vector<std::string>& StaticPlayerIconData::FakeName() { return Names(); }

void StaticPlayerIconData::Init() {
    Names().clear();
    for (const char* name : kFakeNameRows) AddNameData(name);
}

void StaticPlayerIconData::AddNameData(const std::string& _name) { Names().push_back(_name); }

bool StaticPlayerIconData::CheckUnlockIcon(PlayerIconType iconTpye) {
    const ProfileView* profile = ProfileView::Current();
    if (profile == nullptr) return false;
    const auto [rule, n] = ConditionOf(iconTpye);
    switch (rule) {
        case IconRule::Hero: {
            // Icon 3 asks for hero 15003. A missing level and level 0 both count as locked.
            const auto level = profile->GetHeroMainLevel(kHeroBaseId + n);
            return level.has_value() && *level >= 1;
        }
        // an area counts as cleared once the next one has opened
        case IconRule::NormalArea: return profile->GetNormalAreaCount() >= n + 1;
        // Dark area 3 therefore needs a count of at least 4.
        case IconRule::DarkArea: return profile->GetDarkAreaCount() >= n + 1;
        case IconRule::Ads:
            return profile->GetAchievementProgress(QV_AchievementType::WatchAdsAmount) >= static_cast<double>(n);
        // An icon without a rule stays locked, and its requirement text is empty.
        case IconRule::None: break;
    }
    return false;
}

std::string StaticPlayerIconData::ReturnUnlockRequireStr(PlayerIconType iconTpye, const TextById& getStringById) {
    const auto [rule, n] = ConditionOf(iconTpye);
    switch (rule) {
        // The hero id doubles as a text id here.
        case IconRule::Hero: return getStringById(kHeroRequirementText) + " - " + getStringById(kHeroBaseId + n);
        case IconRule::NormalArea: return ReplaceAll(getStringById(kNormalAreaText), "<AREA>", std::to_string(n));
        case IconRule::DarkArea: return ReplaceAll(getStringById(kDarkAreaText), "<AREA>", std::to_string(n));
        case IconRule::Ads: return ReplaceAll(getStringById(kAdsText), "<VALUE>", std::to_string(n));
        case IconRule::None: break;
    }
    return {};
}

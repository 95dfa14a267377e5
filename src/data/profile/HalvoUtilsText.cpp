/*
 * Formats times, prices, coloured text and right-to-left text for display, converts receipt times,
 * and runs the counter that leads to the rate prompt. The text helpers work on their arguments and
 * return new strings. Right-to-left shaping depends on one static flag, which is cleared on a
 * static reset. The rate counter lives among the profile's countdown values and is saved before
 * the platform is looked at.
 */
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/core/Application.h"
#include "platform/text/Bidi.h"
#include "data/profile/Debug.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"

#include "platform/core/StaticReset.h"

bool HalvoUtils::regionalRightToLeft = false;

namespace {
// The constant exists for its initialiser, which registers the reset when the program's static
// objects are set up.
const bool kModeReset = eng::StaticReset::Add([] { HalvoUtils::regionalRightToLeft = false; });
}  // namespace

namespace {

constexpr int kIntroStepForRating = 5;
// The start of 1970 in ticks counted from the start of year 1.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr int kRialsPerDollar = 60'000;

// The search resumes at the cut, so a match formed there by the joined ends is removed as well.
// The part must not be empty, since an empty match would repeat forever.
void RemoveAll(std::string& text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

std::string GroupThousands(int64_t value) {
    const std::string digits = std::to_string(value);
    const size_t first = digits[0] == '-' ? 1 : 0;
    std::string grouped = digits.substr(0, first);
    for (size_t at = first; at < digits.size(); ++at) {
        // A comma goes in where the digits still to come are a multiple of three: 1234567 becomes
        // 1,234,567. A leading minus is copied beforehand and gets no comma after it.
        if (at > first && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

// Turns "</color>hi<color=#f00>" into "<color=#f00>hi</color>". The scan looks for a closing tag
// first and then for the next opening tag behind it.
std::string SwapColourTags(std::string text, const std::string& closing, const std::string& opening) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t c = text.find(closing, i);
        if (c == std::string::npos) break;  // no closing tag left: nothing further can change
        const size_t o = text.find(opening, c);
        if (o == std::string::npos) {
            // No opening tag follows this closing tag, so it stays where it is and the search
            // moves past it.
            i = c + 1;
            continue;
        }
        const size_t g = text.find('>', o);
        // An opening tag without its ">" has no known end, so the rest is left as it is.
        if (g == std::string::npos) break;
        const std::string openTag = text.substr(o, g - o + 1);
        // the two tags trade places; the text keeps its length, so g + 1 is still the position after
        text = text.substr(0, c) + openTag + text.substr(c + closing.size(), o - c - closing.size()) + closing +
               text.substr(g + 1);
        i = g + 1;
    }
    return text;
}

}  // namespace

void HalvoUtils::ShowRateApp() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (profile == nullptr || profile->userIntroStep < kIntroStepForRating) return;
    // Checked first because GetCountDownValue reads an absent counter as 0, which would look like
    // a fresh one.
    if (!profile->userCountDown.contains(static_cast<int>(QV_CountItem::Rating_TotalShowTime))) {
        Debug::LogError("ShowRateApp: the profile has no rating counter");
        return;
    }
    // A negative count switches the prompt off: it is neither raised nor shown.
    if (GetCountDownValue(QV_CountItem::Rating_TotalShowTime) < 0) return;
    AddCountDownValue(QV_CountItem::Rating_TotalShowTime, 1);
    // Counting and saving come before the platform check, so visits on other platforms count too.
    SaveDataManager::SaveUserProfile_Locally(true);
    const eng::RuntimePlatform platform = eng::Application::platform();
    if (platform != eng::RuntimePlatform::Android && platform != eng::RuntimePlatform::IPhonePlayer) return;
    const int64_t count = GetCountDownValue(QV_CountItem::Rating_TotalShowTime);
    // The count is at least 1 here, so the prompt comes at 3, 10, 20, 30 and so on.
    if (count == 3 || count % 10 == 0) RateTheApp();
}

void HalvoUtils::RateTheApp() {
    switch (eng::Application::platform()) {
        case eng::RuntimePlatform::IPhonePlayer: return;
        case eng::RuntimePlatform::Android:
            // the native dialog (texts 3247 and 3248) belongs to the interface layer
            Debug::LogFormat("Rate dialog: market://details?id={0}", eng::Application::identifier());
            return;
        default:
            if (eng::Application::isEditor()) Debug::Log("Showing Rate Me Now");
            return;
    }
}

eng::Prefab HalvoUtils::GetItemIconPrefab() { return eng::Resources::LoadTemplate(kItemIconTemplatePath); }

// The colour is given without its "#", for example ff0000.
std::string HalvoUtils::ColorTheText(const std::string& _text, const std::string& _color) {
    return "<color=#" + _color + ">" + _text + "</color>";
}

std::string HalvoUtils::TimeInWord(int64_t _ts) {
    // The added hour makes a started hour show as a full one: 30 minutes gives "1h", and 25 hours
    // 30 minutes gives "1D2h". Exactly 23 hours gives "1D", as zero parts are left out.
    const int64_t span = _ts + kTicksPerHour;
    const int64_t days = WholeDays(span);
    const int64_t hours = span / kTicksPerHour % 24;
    std::string text;
    if (days > 0) text += std::to_string(days) + "D";
    if (hours > 0) text += std::to_string(hours) + "h";
    return text;
}

std::string HalvoUtils::GetEscapeSequence(char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    return buffer;
}

DateTime HalvoUtils::GetDateFromReceiptNum(int64_t _time) {
    // The limits are found by division, so the multiplication and addition below cannot overflow;
    // the lower one is tick 0.
    constexpr int64_t kLargest = (std::numeric_limits<int64_t>::max() - kUnixEpochTicks) / kTicksPerMillisecond;
    constexpr int64_t kSmallest = -kUnixEpochTicks / kTicksPerMillisecond;
    if (_time > kLargest || _time < kSmallest) {
        Debug::LogErrorFormat("GetDateFromReceiptNum: {0} ms is outside the calendar", _time);
        return DateTime::FromTicks(kUnixEpochTicks);
    }
    return DateTime::FromTicks(_time * kTicksPerMillisecond + kUnixEpochTicks);
}

std::string HalvoUtils::changeMenaPrize(const std::string& _inc) {
    std::string number = _inc;
    for (const char* part : {" ", "USD", "$"}) RemoveAll(number, part);
    double dollars = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), dollars);
    // The number must use up the whole text, so "1,299" is refused at its comma. Writing the range
    // check as a negation also refuses NaN.
    if (error != std::errc() || end != number.data() + number.size() || !(dollars >= 0 && dollars < 1e9)) {
        Debug::LogErrorFormat("changeMenaPrize: \"{0}\" is not a price", _inc);
        return _inc;
    }
    // Rounds to whole dollars before converting: "$4.99" becomes 5 dollars and so 300,000 rials.
    // The limit of 1e9 dollars keeps the product well inside 64 bits.
    const int64_t rials = static_cast<int64_t>(dollars + 0.5) * kRialsPerDollar;
    return GroupThousands(rials) + " ریال";
}

std::string HalvoUtils::FixPersianSingle(const std::string& _ans) {
    return regionalRightToLeft ? FixPersianSingle_Editor(_ans) : _ans;
}

// Shapes the text whatever the regional flag says; FixPersianSingle is the form that heeds the
// flag.
std::string HalvoUtils::FixPersianSingle_Editor(const std::string& _ans) {
    eng::RightToLeftOptions options;
    options.keepDiacritics = true;
    options.westernDigits = true;
    return eng::ShapeRightToLeft(_ans, options);
}

std::string HalvoUtils::SingleFixTest(const std::string& _ans) {
    // Shaping has to come first, as it is what puts the colour tags in the wrong order.
    return FixPersianColorCode(FixPersianSingle_Editor(_ans));
}

std::string HalvoUtils::FixPersianColorCode(const std::string& _ans) {
    // One letter case is handled per call, lower case first; tags in the other case are then left
    // alone.
    if (_ans.find("</color>") != std::string::npos) return SwapColourTags(_ans, "</color>", "<color=");
    if (_ans.find("</COLOR>") != std::string::npos) return SwapColourTags(_ans, "</COLOR>", "<COLOR=");
    return _ans;
}

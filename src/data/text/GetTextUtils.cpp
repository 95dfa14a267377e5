/*
 * Turns the numbers of game things into texts by adding a fixed offset for each kind and asking
 * the language manager for the resulting id. Lookups go to the table loaded at that moment and no
 * text is cached here, so a caller that keeps a returned string must ask again after a language
 * change. The remaining methods format spans, dates and floats, and strip characters from texts.
 */
#include "data/text/GetTextUtils.h"

#include <charconv>

#include "platform/text/Utf8.h"
#include "data/rules/QV_Formula.h"
#include "data/text/GameLanguageManager.h"

namespace {

using Lang = GameLanguageManager;

std::string Text(int id) { return Lang::GetStringById(id); }

// Format characters (Cf) of the Unicode table, as ranges.
constexpr char32_t kFormatRanges[][2] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

// Control, format, surrogate, private-use and noncharacter code points, and those beyond
// Unicode. Other unassigned code points are not known to this table and are kept.
bool IsOtherCategory(char32_t c) {
    // Tabs and line breaks count as controls, so RemoveControlCharacters also joins lines.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    for (const auto& r : kFormatRanges)
        if (c >= r[0] && c <= r[1]) return true;
    if (c >= 0xD800 && c <= 0xDFFF) return true;
    if ((c >= 0xE000 && c <= 0xF8FF) || (c >= 0xF0000 && c <= 0x10FFFD)) return true;
    // The mask ignores the plane and the lowest bit, so it catches the last two code points of
    // each plane, such as 0xFFFF and 0x1FFFE.
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE || c > 0x10FFFF) return true;
    return false;
}

std::string Tagged(int rarity, const std::string& text) {
    static constexpr const char* kTags[] = {nullptr,           "<color=#CCCCCC>", "<color=#00FF00>", "<color=#00EEFF>",
                                            "<color=#ed52ff>", "<color=#FFCC00>", "<color=red>"};
    // Must come before the lookup: slot 0 of kTags is a null pointer and there is no slot 7.
    // Rarity 5 is wrapped in "<color=#FFCC00>"; a value outside 1 to 6 stays untagged.
    if (rarity < 1 || rarity > 6) return text;
    return std::string(kTags[rarity]) + text + "</color>";
}

}  // namespace

std::string GetTextUtils::GetItemName(int itemId) { return Text(itemId); }
std::string GetTextUtils::GetItemName(const GameItem* item) { return item ? GetItemName(item->itemId) : Text(0); }

// Item 10055 gives 88810050 and item 10120 gives 88810101, while item 10061 lies between the two
// ranges and gets its own id, 88810061.
int GetTextUtils::ItemDescId(int itemId) {
    // the hero pieces and the pet pieces share one description each
    if (itemId >= 10050 && itemId <= 10060) return 88810050;
    if (itemId >= 10101 && itemId <= 10120) return 88810101;
    return 88800000 + itemId;
}

std::string GetTextUtils::GetItemDesc(int itemId) { return Text(ItemDescId(itemId)); }
// A null item counts as item 0 and asks for id 88800000.
std::string GetTextUtils::GetItemDesc(const GameItem* item) { return GetItemDesc(item ? item->itemId : 0); }

std::string GetTextUtils::GetRarityText(int rarity) { return Text(820000 + rarity); }
std::string GetTextUtils::GetRarityText(const GameItem* item) {
    return GetRarityText(item ? static_cast<int>(item->itemRarity) : 0);
}
std::string GetTextUtils::GetRarityText_WithColor(int rarity) { return Tagged(rarity, GetRarityText(rarity)); }

std::string GetTextUtils::GetSkillName(int skillId) { return Text(5000 + skillId); }
std::string GetTextUtils::GetSkillDesc(int skillId) { return Text(6000 + skillId); }

std::vector<std::string> GetTextUtils::GetHeroSkillName(const GameItem* hero) {
    std::vector<std::string> names;
    for (int id : QV_Formula::Hero_DefaultSkillId(hero)) names.push_back(GetSkillName(id));
    return names;
}

std::vector<std::string> GetTextUtils::GetHeroSkillDesc(const GameItem* hero) {
    std::vector<std::string> descs;
    for (int id : QV_Formula::Hero_DefaultSkillId(hero)) descs.push_back(GetSkillDesc(id));
    return descs;
}

std::string GetTextUtils::GetMainPower(int mainPowerType) { return Text(830000 + mainPowerType); }
std::string GetTextUtils::GetStatus(int statusType) { return Text(900000 + statusType); }
std::string GetTextUtils::GetPassiveName(int passiveId) { return Text(911000 + passiveId); }

std::string GetTextUtils::GetPassiveDesc(int passiveId) {
    std::string text = GetPassiveDesc_Pure(passiveId);
    const std::string value = FloatText(QV_Formula::GetCurrentPassiveEffect(static_cast<QV_PassiveType>(passiveId), 0));
    static const std::string kMark = "<VALUE>";
    // The search resumes behind the inserted value, so the value itself is never scanned for the
    // mark. GetPassiveDesc_Pure returns the text with its marks still in place.
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + value.size()))
        text.replace(at, kMark.size(), value);
    return text;
}

std::string GetTextUtils::GetPassiveDesc_Pure(int passiveId) { return Text(912000 + passiveId); }
std::string GetTextUtils::GetAchievementDesc(int achievementId) { return Text(920000 + achievementId); }
std::string GetTextUtils::GetIapPackName(int packId) { return Text(930000 + packId); }

// Parts are cut off, not rounded: 26 hours, 5 minutes and 50 seconds give 1 day, 26 % 24 = 2 hours
// and 5 minutes, so "1d 2h 5m ". A zero span reads "0m ".
std::string GetTextUtils::ToTimeLeft(int64_t spanTicks) {
    const int64_t days = spanTicks / kTicksPerDay;
    const int64_t hours = spanTicks / kTicksPerHour % 24;
    const int64_t minutes = spanTicks / kTicksPerMinute % 60;
    std::string text;
    if (days > 0) text += std::to_string(days) + "d ";
    if (hours > 0) text += std::to_string(hours) + "h ";
    return text + std::to_string(minutes) + "m ";
}

std::string GetTextUtils::ToTimeLeft_1H(int64_t spanTicks) {
    const int64_t hours = spanTicks / kTicksPerHour % 24;
    const int64_t minutes = spanTicks / kTicksPerMinute % 60;
    const int64_t seconds = spanTicks / eng::kTicksPerSecond % 60;
    std::string text;
    if (hours > 0) text += std::to_string(hours) + "h ";
    if (minutes > 0) text += std::to_string(minutes) + "m ";
    return text + std::to_string(seconds) + "s ";
}

std::string GetTextUtils::ToDateForm(DateTime date) {
    return std::to_string(date.Year()) + "-" + std::to_string(date.Month()) + "-" + std::to_string(date.Day()) +
           " (UTC+0)" + std::to_string(date.Hour()) + ":" + std::to_string(date.Minute());
}

std::string GetTextUtils::RemoveControlCharacters(const std::string& text) {
    bool any = false;
    // Spares plain ASCII the decoding. A byte of 0x80 or more only shows that the text is not
    // ASCII; what goes is decided for each code point below.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c >= 0x80) any = true;
    if (!any) return text;  // plain printable ASCII: nothing to remove
    std::u32string kept;
    for (char32_t c : eng::DecodeUtf8(text))
        if (!IsOtherCategory(c)) kept += c;
    return eng::EncodeUtf8(kept);
}

std::string GetTextUtils::adjustText(const std::string& text) {
    std::string out = RemoveControlCharacters(text);
    // Takes out U+0020 only: tabs went as controls above, and a wide space such as U+3000 stays.
    std::erase(out, ' ');
    return out;
}

std::string GetTextUtils::FloatText(float value) {
    char buffer[32];
    // to_chars ignores the locale, so the decimal sign is always a point. It picks the shorter of
    // the plain and exponent forms: 100000 becomes "1e+05", shown as "1E+05". A failed conversion
    // gives an empty text.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    // the interface writes exponents as E-05, not e-05
    if (auto e = text.find('e'); e != std::string::npos) {
        text[e] = 'E';
        std::size_t digits = e + 2;
        if (digits <= text.size() && text.size() - digits < 2) text.insert(digits, "0");
    }
    return text;
}

/*
 * Cleans a text and writes it to a label, by one of two routes. Outside bazzer time the marker is
 * removed and the text is shaped for Persian if needed. In bazzer time the text is also trimmed,
 * laid out with the label's own settings, rebuilt with a line feed at each wrap point, shaped, and
 * passed through the letter replacements. During that work a size fitter on the label may be
 * switched off. _tempCSF carries a lent fitter from InputText_CSF into InputText, which clears it
 * on every return.
 */
#include "data/text/TextInputHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "platform/text/Bidi.h"
#include "platform/text/Utf8.h"
#include "data/text/BazzarController.h"
#include "data/text/GameLanguageManager.h"

eng::ContentSizeFitter* TextInputHelper::_tempCSF = nullptr;

namespace {

const bool kReset = eng::StaticReset::Add([] { TextInputHelper::_tempCSF = nullptr; });

// The search resumes where the marker was cut out, so markers standing side by side all go:
// "a<VR><VR>b" becomes "ab".
std::string WithoutMarker(std::string text) {
    static const std::string kMarker = "<VR>";
    for (auto at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, at)) text.erase(at, kMarker.size());
    return text;
}

// The zero-width space U+200B is not in the set, so trimming leaves it in place.
bool IsWhite(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// A text of nothing but white space ends with begin equal to end and gives an empty string.
std::u32string Trimmed(std::u32string text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsWhite(text[begin])) ++begin;
    while (end > begin && IsWhite(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// the Arabic presentation forms: a text holding them has been shaped already
bool HoldsLetterForms(const std::u32string& text) {
    // U+FEFF closes the second block but is the byte order mark, not a letter form, so its
    // presence alone does not stop the shaping.
    for (char32_t c : text)
        if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF && c != 0xFEFF)) return true;
    return false;
}

}  // namespace

std::string TextInputHelper::ShapedForReading(const std::string& text) {
    if (GameLanguageManager::CurrentLanguage != LanguageType::Persian) return text;
    const std::u32string chars = eng::DecodeUtf8(text);
    // A single letter form is enough to have the whole text taken as shaped; shaping it again
    // would disturb letters already in display order.
    if (!eng::HasRightToLeftLetters(chars) || HoldsLetterForms(chars)) return text;
    eng::RightToLeftOptions options;
    options.keepDiacritics = true;
    options.westernDigits = true;
    return eng::EncodeUtf8(eng::ShapeRightToLeft(chars, options));
}

// Works on presentation forms, so it has to follow the shaping, which produces them. Isolated
// forms become plain letters, final forms become other final forms. Without a change the input
// comes back as it is, not re-encoded.
std::string TextInputHelper::replaceSomething(const std::string& text) {
    std::u32string chars = eng::DecodeUtf8(text);
    bool changed = false;
    for (char32_t& c : chars) {
        const char32_t before = c;
        switch (c) {
            case 0xFED9: c = 0x06A9; break;  // kaf, isolated -> keheh
            case 0xFEDA: c = 0xFB8F; break;  // kaf, final -> keheh, final
            case 0xFEF1: c = 0x06CC; break;  // yeh, isolated -> Farsi yeh
            case 0xFEF2: c = 0xFBFD; break;  // yeh, final -> Farsi yeh, final
            default: break;
        }
        changed |= c != before;
    }
    return changed ? eng::EncodeUtf8(chars) : text;
}

void TextInputHelper::InputText(eng::Text* label, const std::string& text) {
    if (!label) {
        _tempCSF = nullptr;
        return;
    }
    if (!BazzarController::GetBazzerTime()) {
        label->SetText(ShapedForReading(WithoutMarker(text)));
        _tempCSF = nullptr;
        return;
    }
    // A lent fitter takes precedence over the label's own component; having neither is fine, and
    // the fitter steps are then skipped.
    eng::ContentSizeFitter* fitter = _tempCSF ? _tempCSF : label->GetComponent<eng::ContentSizeFitter>();
    bool switchedOff = false, restoreWrap = false, restoreTruncate = false;
    if (fitter) {
        // Only one axis is handled, with the horizontal one checked first. The overflow mode
        // changes before the settings are read for the layout, and the flags note whether the old
        // mode has to be put back.
        if (fitter->horizontalFit() == eng::FitMode::PreferredSize) {
            fitter->set_enabled(false);
            switchedOff = true;
            restoreWrap = label->horizontalOverflow() == eng::HorizontalWrapMode::Wrap;
            label->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
        } else if (fitter->verticalFit() == eng::FitMode::PreferredSize) {
            fitter->set_enabled(false);
            switchedOff = true;
            restoreTruncate = label->verticalOverflow() == eng::VerticalWrapMode::Truncate;
            label->SetVerticalOverflow(eng::VerticalWrapMode::Overflow);
        }
    }

    // Trimming comes before the layout because line starts are indexes into exactly this string.
    const std::u32string chars = Trimmed(eng::DecodeUtf8(WithoutMarker(text)));
    // laid out as plain text, so that line starts index these characters and not a tag-free copy
    eng::TextSettings settings = label->settings();
    settings.richText = false;
    const auto layout = eng::LayoutText(chars, settings, label->metrics());
    std::u32string rebuilt;
    const auto& lines = layout.lines;
    // Each line runs from its start to the next line's start. If "ab cd" wraps with starts 0 and
    // 3, the result is "ab ", a line feed and "cd"; if the text already breaks there, none is
    // added. The clamps keep substr within range and next - start from wrapping below zero. No
    // lines at all leaves an empty text.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t start = std::min<std::size_t>(lines[i].startCharIdx, chars.size());
        if (i + 1 < lines.size()) {
            const std::size_t next = std::min<std::size_t>(std::max<std::size_t>(lines[i + 1].startCharIdx, start), chars.size());
            rebuilt += chars.substr(start, next - start);
            if (!rebuilt.empty() && rebuilt.back() != U'\n' && rebuilt.back() != U'\r') rebuilt += LineEnding;
        } else {
            rebuilt += chars.substr(start);
        }
    }
    // shaped after the wrap points are written in, so each line is reordered on its own
    label->SetText(replaceSomething(ShapedForReading(eng::EncodeUtf8(rebuilt))));

    // switchedOff is set only where a fitter was found, so the pointer is valid here. The fitter
    // comes back on after the text is in place.
    if (switchedOff) {
        fitter->set_enabled(true);
        if (restoreWrap) label->SetHorizontalOverflow(eng::HorizontalWrapMode::Wrap);
        if (restoreTruncate) label->SetVerticalOverflow(eng::VerticalWrapMode::Truncate);
    }
    _tempCSF = nullptr;
}

// A null fitter is allowed: InputText then looks for the label's own.
void TextInputHelper::InputText_CSF(eng::Text* label, const std::string& text, eng::ContentSizeFitter* fitter) {
    _tempCSF = fitter;
    InputText(label, text);
    _tempCSF = nullptr;
}

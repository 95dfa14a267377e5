/*
 * Edits one line of text, with Set as the single place where the stored text changes: it filters,
 * compares, stores, refreshes the label and then notifies. A press or a selection gives the field
 * focus and remembers the text for Cancel. While focused, OnUpdateSelected applies the frame's
 * input to a working copy and passes the result to Set. Submitting, cancelling, deselecting and
 * disabling all end in DeactivateInputField, which reports the end of the edit once per focus.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool Contains(const std::u32string& s, char32_t c) { return s.find(c) != std::u32string::npos; }
}  // namespace

Text* InputField::textComponent() const { return textComponent_.get(); }
Graphic* InputField::placeholder() const { return placeholder_.get(); }

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    Set(text_, true);
}

void InputField::SetContentType(ContentType type) {
    type_ = type;
    Set(text_, true);
    // Switching to or from Password changes what the label shows even when the text stays the
    // same, and Set returns early in that case.
    UpdateLabel();
}

bool InputField::Accepts(const std::u32string& before, char32_t ch) const {
    if (ch < 0x20 || ch == 0x7F) return false;  // control characters never enter the text
    switch (type_) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsDigit(ch) || (ch == U'-' && before.empty());
        case ContentType::DecimalNumber:
            // The sign is taken only in first place and the point only once, so "1.2.3" is
            // filtered to "1.23".
            return IsDigit(ch) || (ch == U'-' && before.empty()) || (ch == U'.' && !Contains(before, U'.'));
        case ContentType::Alphanumeric:
            return IsDigit(ch) || IsAsciiLetter(ch);
    }
    return false;
}

std::u32string InputField::Filter(const std::u32string& text) const {
    std::u32string out;
    for (char32_t ch : text) {
        // The limit counts accepted characters, not those read: with a limit of 3, an integer
        // field turns "a1b2c3" into "123".
        if (limit_ > 0 && static_cast<int>(out.size()) >= limit_) break;
        if (Accepts(out, ch)) out.push_back(ch);
    }
    return out;
}

void InputField::Set(std::string text, bool notify) {
    std::string filtered = EncodeUtf8(Filter(DecodeUtf8(text)));
    // Compares after filtering, so setting "12a" on an integer field that holds "12" sends no
    // event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        if (type_ == ContentType::Password) {
            // One star per code point, not per byte, so a two-byte UTF-8 character shows as one
            // star.
            label->SetText(std::string(DecodeUtf8(text_).size(), '*'));
        } else {
            label->SetText(text_);
        }
    }
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    // Returning when already focused keeps textOnFocus_ from being overwritten in the middle of an
    // edit.
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    textOnFocus_ = text_;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deselects or disables the field does not end
    // the edit a second time.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    if (EventSystem* es = eventData.eventSystem()) {
        es->SetSelectedGameObject(gameObject(), eventData);
    }
    // Gives focus even without an event system; if the selection has already done so, this does
    // nothing.
    ActivateInputField();
}

void InputField::OnSelect(const BaseEventData&) { ActivateInputField(); }

void InputField::OnDeselect(const BaseEventData&) { DeactivateInputField(); }

void InputField::Submit() {
    DeactivateInputField();
    EventSystem* es = EventSystem::current();
    // Clears the selection only if it is still this object, and not from inside a selection change
    // already under way.
    if (es && es->currentSelectedGameObject() == gameObject() && !es->alreadySelecting()) es->SetSelectedGameObject(nullptr);
}

void InputField::Cancel() {
    // Restores the text before ending the edit, so onEndEdit receives the restored text.
    Set(textOnFocus_, true);
    Submit();
}

void InputField::OnUpdateSelected(const BaseEventData&) {
    if (!focused_) return;
    const InputState& input = World::Get().input();
    if (input.pressedThisFrame.count(KeyCode::Escape)) {
        Cancel();
        return;
    }
    std::u32string typed = DecodeUtf8(input.inputString);
    // One Backspace press can arrive both as a character and as a key; when the character is
    // there, the key is ignored below so that only one character is deleted.
    bool typedBackspace = Contains(typed, U'\b');
    bool typedReturn = Contains(typed, U'\n') || Contains(typed, U'\r');
    std::u32string current = DecodeUtf8(text_);
    bool changed = false;
    bool submit = false;
    if (!readOnly) {
        for (char32_t ch : typed) {
            if (ch == U'\b') {
                if (!current.empty()) {
                    current.pop_back();
                    changed = true;
                }
            } else if (ch == U'\n' || ch == U'\r') {
                submit = true;
                // Characters typed after the line end in the same frame are dropped.
                break;
            } else if ((limit_ == 0 || static_cast<int>(current.size()) < limit_) && Accepts(current, ch)) {
                current.push_back(ch);
                changed = true;
            }
        }
        if (!typedBackspace && input.pressedThisFrame.count(KeyCode::Backspace) && !current.empty()) {
            current.pop_back();
            changed = true;
        }
    }
    // The whole frame's input makes one change event, sent before any submit so that onEndEdit
    // carries the final text.
    if (changed) Set(EncodeUtf8(current), true);
    if (submit || (!typedReturn && input.pressedThisFrame.count(KeyCode::Return))) Submit();
}

}  // namespace eng

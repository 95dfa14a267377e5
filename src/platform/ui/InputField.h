#pragma once
// A one-line text entry: focused by a tap, it takes the characters typed each frame
// (Input::inputString(); '\b' or Backspace deletes, '\n' or Return ends the edit, Escape
// puts back the text it had when focused), filtered by its content type and limit.
#include <string>

#include "platform/ui/EventData.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace eng {

class Graphic;
class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

class InputField final : public Selectable,
                         public ISelectHandler,
                         public IDeselectHandler,
                         public IUpdateSelectedHandler {
public:
    const std::string& text() const { return text_; }
    // Characters the content type refuses are dropped and the limit applied.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // In characters (code points); 0 means no limit.
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return type_; }
    void SetContentType(ContentType type);
    bool readOnly = false;

    Text* textComponent() const;
    void SetTextComponent(Text* text);
    // Shown while the text is empty.
    Graphic* placeholder() const;
    void SetPlaceholder(Graphic* placeholder);

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();

    // Whether `ch` may follow `before` (the text so far) under the content type.
    bool Accepts(const std::u32string& before, char32_t ch) const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnSelect(const BaseEventData& eventData) override;
    void OnDeselect(const BaseEventData& eventData) override;
    void OnUpdateSelected(const BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    std::u32string Filter(const std::u32string& text) const;
    void UpdateLabel();
    void Submit();
    void Cancel();

    std::string text_;
    std::string textOnFocus_;
    int limit_ = 0;
    ContentType type_ = ContentType::Standard;
    bool focused_ = false;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
};

}  // namespace eng

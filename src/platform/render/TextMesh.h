#pragma once
// Text placed in the world (door numbers, labels over heads): glyphs from the shared atlas on
// the object's local x-y plane, read from in front (from -z looking along +z).
#include <string>

#include "platform/render/Renderer.h"
#include "platform/text/TextLayout.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Renderer {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string text) { text_ = std::move(text); }
    int fontSize = 0;            // pixels; 0 is the font's default of 13
    float characterSize = 1.0f;  // world units per ten pixels
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    float offsetZ = 0.0f;

    void Draw(DrawContext& context) override;
    // Size of the text in its own space (world units before the transform's scale).
    Vector2 LocalSize() const;

protected:
    Bounds localBounds() const override;

private:
    std::string text_;
};

}  // namespace eng

#pragma once
// Building blocks of the popup templates: a popup canvas over the screen and plain widgets
// (coloured quads, labels in the default font, buttons) placed around an anchor of their parent.
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class FontPro;

namespace popup_layout {

// An overlay canvas on `root`, drawn at `sortingOrder`, scaled from a 1280 x 720 layout.
eng::Canvas* MakeCanvas(eng::GameObject& root, int sortingOrder);
// A rectangle of `size` whose centre sits `offset` away from the point `anchor` (0..1 each way)
// of the parent's rectangle.
eng::RectTransform* Place(const std::string& name, eng::Transform* parent, eng::Vector2 anchor, eng::Vector2 offset,
                          eng::Vector2 size);
// A rectangle covering its parent.
eng::RectTransform* Stretch(const std::string& name, eng::Transform* parent);
eng::Image* AddImage(eng::RectTransform* rect, eng::Color color);
eng::Text* AddText(eng::RectTransform* rect, float fontSize, eng::TextAnchor alignment,
                   eng::Color color = eng::Color::white());
// A button drawn as a coloured quad (its target graphic), with an optional caption.
eng::Button* AddButton(eng::RectTransform* rect, eng::Color color, const std::string& caption = {});
// A slider on the track `rect` (grey), from `min` to `max` at `value` without telling anyone,
// its fill in `fill` and a white handle of `handle` size; only the track takes presses.
eng::Slider* AddSlider(eng::RectTransform* rect, float min, float max, float value, eng::Color fill,
                       eng::Vector2 handle);
// A label of the game's localised kind on `rect`; it takes no presses.
FontPro* AddFontLabel(eng::RectTransform* rect, float fontSize, eng::TextAnchor alignment,
                      eng::Color color = eng::Color::white());
// A label of the game's localised kind (white and centred unless told), placed on the point
// `offset` away from the middle of its parent; it takes no presses.
FontPro* CentredLabel(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
                      eng::Color color = eng::Color::white(),
                      eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);
// Keeps `box` inside its parent's rectangle by shrinking it evenly when the parent is smaller
// (never growing it): a box laid out for a landscape phone stays whole on a tall one held upright.
void KeepInside(eng::RectTransform* box);

// The shrinking of KeepInside, redone as the screen changes.
class KeepInsideParent final : public eng::Behaviour {
protected:
    void LateUpdate() override;
};

}  // namespace popup_layout

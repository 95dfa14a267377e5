/*
 * Builds the canvases, rectangles and widgets that popup templates are put together from. Place
 * and Stretch create a child object with its rectangle, and the Add functions then attach a
 * graphic or control to such a rectangle, so a rectangle comes first and its widget second.
 * AddButton and AddSlider combine these pieces and decide which part receives presses. KeepInside
 * attaches a component that fits a box to its parent in each late update.
 */
#include "screens/ui/QV_PopBaseLayout.h"

#include <algorithm>
#include <cmath>

#include "data/text/FontPro.h"

namespace popup_layout {

eng::Canvas* MakeCanvas(eng::GameObject& root, int sortingOrder) {
    // An existing canvas or scaler is reused, so calling this on a root that already has them only
    // changes their settings.
    auto* canvas = root.GetComponent<eng::Canvas>();
    if (!canvas) canvas = root.AddComponent<eng::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root.GetComponent<eng::CanvasScaler>();
    if (!scaler) scaler = root.AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;
    return canvas;
}

eng::RectTransform* Place(const std::string& name, eng::Transform* parent, eng::Vector2 anchor, eng::Vector2 offset,
                          eng::Vector2 size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->UseTransform<eng::RectTransform>();
    // With both anchors on one point the size delta is the full size. Anchor {0.5, 0.75} in a 1280
    // x 720 parent is the point 640, 540; the centre lies there plus the offset.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    return rt;
}

eng::RectTransform* Stretch(const std::string& name, eng::Transform* parent) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rt = go->UseTransform<eng::RectTransform>();
    // The anchors span the whole parent, so a size delta of zero means exactly its size, and the
    // rectangle follows when the parent is resized.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

eng::Image* AddImage(eng::RectTransform* rect, eng::Color color) {
    auto* image = rect->gameObject()->AddComponent<eng::Image>();
    image->SetColor(color);
    return image;
}

eng::Text* AddText(eng::RectTransform* rect, float fontSize, eng::TextAnchor alignment, eng::Color color) {
    auto* text = rect->gameObject()->AddComponent<eng::Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(alignment);
    text->SetColor(color);
    // labels never catch the pointer: the button under them does
    text->SetRaycastTarget(false);
    return text;
}

eng::Button* AddButton(eng::RectTransform* rect, eng::Color color, const std::string& caption) {
    eng::Image* face = AddImage(rect, color);
    auto* button = rect->gameObject()->AddComponent<eng::Button>();
    button->SetTargetGraphic(face);
    // No caption means no child label, which leaves room for a caller to place a label of its own
    // on the button.
    if (!caption.empty()) {
        eng::Text* label = AddText(Stretch("Caption", rect), 24, eng::TextAnchor::MiddleCenter);
        label->SetText(caption);
    }
    return button;
}

eng::Slider* AddSlider(eng::RectTransform* rect, float min, float max, float value, eng::Color fill,
                       eng::Vector2 handle) {
    AddImage(rect, eng::Color(0.3f, 0.3f, 0.3f, 1));
    auto* slider = rect->gameObject()->AddComponent<eng::Slider>();
    // The range is set before the value, so that the value is not measured against the default
    // range.
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetValueWithoutNotify(value);
    eng::RectTransform* fillRect = Stretch("Fill", rect);
    // Fill and handle lie over the track, so they must let presses through for the track to get
    // them.
    AddImage(fillRect, fill)->SetRaycastTarget(false);
    slider->SetFillRect(fillRect);
    eng::RectTransform* handleRect = Place("Handle", rect, {0, 0.5f}, {0, 0}, handle);
    AddImage(handleRect, eng::Color::white())->SetRaycastTarget(false);
    slider->SetHandleRect(handleRect);
    return slider;
}

FontPro* AddFontLabel(eng::RectTransform* rect, float fontSize, eng::TextAnchor alignment, eng::Color color) {
    auto* label = rect->gameObject()->AddComponent<FontPro>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    // labels never catch the pointer: the button under them does
    label->SetRaycastTarget(false);
    return label;
}

FontPro* CentredLabel(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
                      eng::Color color, eng::TextAnchor alignment) {
    return AddFontLabel(Place(name, parent, {0.5f, 0.5f}, offset, size), fontSize, alignment, color);
}

void KeepInside(eng::RectTransform* box) {
    // The check keeps repeated calls from stacking several components on one box.
    if (box && !box->gameObject()->GetComponent<KeepInsideParent>()) box->gameObject()->AddComponent<KeepInsideParent>();
}

void KeepInsideParent::LateUpdate() {
    auto* box = eng::RectTransform::Of(transform());
    auto* parent = box ? eng::RectTransform::Of(box->parent()) : nullptr;
    if (!parent) return;
    const eng::Rect own = box->rect();
    const eng::Rect room = parent->rect();
    // A box without a size yet would lead to a division by zero below.
    if (own.width <= 0 || own.height <= 0) return;
    // The smaller ratio wins, capped at 1. A 1200 x 600 box in a 720 x 1280 parent gives min(1,
    // 0.6, 2.13) = 0.6, so it becomes 720 x 360.
    const float scale = std::min({1.0f, room.width / own.width, room.height / own.height});
    // Writes the scale only when it really changed, not on each frame; the tolerance absorbs
    // rounding.
    if (std::abs(box->localScale().x - scale) > 1e-4f) box->SetLocalScale({scale, scale, 1});
}

}  // namespace popup_layout

#pragma once
// The intro blocker's template: one guide overlay per step over the whole screen, each the screen
// dimmed with a hole over its one control, a pointing hand, one line of text and a tap area over
// the control that calls the step's operation. The control is looked up while the overlay is
// shown; while it is not on screen the overlay covers nothing, so the screen is never held
// without a control to tap.
#include <array>
#include <functional>

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/UIHoleMask.h"

class FontPro;
class QV_CheckIntro;

// One guide overlay.
class IntroGuide final : public eng::Behaviour {
public:
    static constexpr eng::Vector2 kHandSize{90.0f, 90.0f};
    static constexpr float kLineHeight = 60.0f;

    int index = 0;
    int textId = 0;
    // The control the overlay points at, or null while it is not there.
    std::function<eng::RectTransform*()> findTarget;
    // The dimmed screen, the hand, the line and the tap area: shown only with a control.
    eng::Handle<eng::GameObject> cover;
    eng::Handle<UIHoleMask> mask;
    // The dimmed screen as four panels around the control (below, above, left, right of it), so
    // the hole shows whatever the renderer does with the mask's material.
    std::array<eng::Handle<eng::RectTransform>, 4> dim;
    eng::Handle<eng::RectTransform> hand;
    eng::Handle<eng::RectTransform> line;
    eng::Handle<FontPro> lineLabel;
    eng::Handle<eng::RectTransform> tapArea;
    eng::Handle<eng::Button> tap;
    // A title laid over a label of the screen (the first-run layout's area title), when the
    // overlay has one.
    std::function<eng::RectTransform*()> findTitleTarget;
    eng::Handle<eng::RectTransform> title;

    // Looks the control up and lays the overlay over it.
    void Refresh();
    eng::RectTransform* Target() const { return target_.get(); }

protected:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    // Lays `rect` (a child of the overlay) over `target`; false when the target is off the canvas.
    bool PlaceOver(eng::RectTransform* target, eng::RectTransform* rect, eng::Vector2& centre, eng::Vector2& size) const;
    eng::Handle<eng::RectTransform> target_;
    eng::Vector2 lastCentre_{-1e9f, -1e9f};
};

namespace intro_blocker {

// The line of text of each overlay, by index (0 where the index has none).
inline constexpr int kLineText[16] = {244000, 244001, 244002, 244003, 244004, 244005, 244006, 244007,
                                      244008, 244009, 244010, 244011, 244012, 244013, 244014, 244015};
// The blocker's canvas lies over the home screen and under the popups (a popup that opens over
// a guide, such as the items just received, can be closed); while its control is on a popup, it
// lies just over that popup's canvas.
inline constexpr int kSortingOrder = 998;
inline constexpr const char* kHandSprite = "QVProject/IntroBlocker/Hand";

// Builds the blocker's template on `root`.
void Build(eng::GameObject& root);

// The control each overlay points at, found in the live home screen (null when absent).
eng::RectTransform* TargetOf(int index);

}  // namespace intro_blocker

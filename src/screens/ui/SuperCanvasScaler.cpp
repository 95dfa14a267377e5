/*
 * Turns the screen's size, density and proportion into a canvas scale, panel shifts and rectangle
 * sizes. SuperCanvasScaler does the arithmetic in Handle and writes to the canvas only when a
 * value changes. CanvasScaler_IphoneOrIpad and ScreenScaleSetter feed it a match value: the first
 * holds it disabled until the band's value is set, then on later enables hands the canvas to the
 * engine's scaler. The band comes from the shared SuperQuality_Resolution instance, except in
 * IphoneOrIpad_Enable, which measures the screen itself. The panel components change their own
 * rectangles and don't touch the scalers.
 */
#include "screens/ui/SuperCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "battle/effects/SuperQuality.h"
#include "platform/core/Device.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"

AspectBand AspectBandOf(float proportion) {
    if (proportion <= 1.4f) return AspectBand::Tablet;
    if (proportion < 2.0f) return AspectBand::Phone;
    return AspectBand::TallPhone;
}

// ---- SuperCanvasScaler ----

void SuperCanvasScaler::OnEnable() {
    m_Canvas = gameObject()->GetComponent<eng::Canvas>();
    Handle();
}

// The timer starts at 1, so the first frame with any elapsed time passes the limit and refits; it
// then restarts from 0 for the second and last refit. The counter is not reset on disable, so a
// later enable fits once, through OnEnable.
void SuperCanvasScaler::Update() {
    if (smartCounter >= 2) return;
    timer += eng::Time::deltaTime();
    if (timer > 1.0f) {
        ++smartCounter;
        timer = 0.0f;
        Handle();
    }
}

// Gives the canvas back at neutral values. This also updates the remembered values, so the next
// enable writes its scale again.
void SuperCanvasScaler::OnDisable() {
    SetScaleFactor(1.0f);
    SetReferencePixelsPerUnit(100.0f);
}

// Does nothing until OnEnable has found the canvas, and nothing on a nested canvas, where the root
// decides the scale.
void SuperCanvasScaler::Handle() {
    if (m_Canvas == nullptr || !m_Canvas->isRootCanvas()) return;
    if (m_Canvas->renderMode() == eng::RenderMode::WorldSpace) {
        SetScaleFactor(m_DynamicPixelsPerUnit);
        return;
    }
    float referencePixels = m_ReferencePixelsPerUnit;
    switch (m_UiScaleMode) {
        case eng::ScaleMode::ConstantPixelSize: SetScaleFactor(m_ScaleFactor); break;
        case eng::ScaleMode::ScaleWithScreenSize: {
            const float w = static_cast<float>(eng::Screen::width());
            const float h = static_cast<float>(eng::Screen::height());
            const float rw = m_ReferenceResolution.x, rh = m_ReferenceResolution.y;
            float factor = 1.0f;
            switch (m_ScreenMatchMode) {
                case eng::ScreenMatchMode::MatchWidthOrHeight: {
                    // The two ratios are blended as logarithms, so that doubling one side and
                    // halving the other cancel out. At 1600 x 600 against 800 x 600 the logs are 1
                    // and 0: match 0 gives scale 2, match 1 gives 1 and match 0.5 gives about
                    // 1.41.
                    const float logWidth = std::log(w / rw) / std::log(kLogBase);
                    const float logHeight = std::log(h / rh) / std::log(kLogBase);
                    factor = std::pow(kLogBase, logWidth + (logHeight - logWidth) * m_MatchWidthOrHeight);
                    break;
                }
                // Expand takes the smaller ratio, so the whole reference area fits on the screen;
                // Shrink takes the larger, so the canvas never exceeds the reference size.
                case eng::ScreenMatchMode::Expand: factor = std::min(w / rw, h / rh); break;
                case eng::ScreenMatchMode::Shrink: factor = std::max(w / rw, h / rh); break;
            }
            SetScaleFactor(factor);
            break;
        }
        case eng::ScaleMode::ConstantPhysicalSize: {
            const float reported = eng::Screen::dpi();
            // A density of 0 means the device could not report one.
            const float dpi = reported == 0.0f ? m_FallbackScreenDPI : reported;
            float perInch = 72.0f;
            switch (m_PhysicalUnit) {
                case Unit::Centimeters: perInch = 2.54f; break;
                case Unit::Millimeters: perInch = 25.4f; break;
                case Unit::Inches: perInch = 1.0f; break;
                case Unit::Points: perInch = 72.0f; break;
                case Unit::Picas: perInch = 6.0f; break;
            }
            // perInch is how many units make an inch. With points at 96 dpi the scale is 96 / 72 =
            // 1.33, and 100 reference pixels become 100 * 72 / 96 = 75 when the sprite density is
            // 96.
            SetScaleFactor(dpi / perInch);
            referencePixels = m_ReferencePixelsPerUnit * perInch / m_DefaultSpriteDPI;
            break;
        }
    }
    SetReferencePixelsPerUnit(referencePixels);
}

void SuperCanvasScaler::SetScaleFactor(float factor) {
    // The remembered value is changed only together with the canvas, so a call made before the
    // canvas is found does not suppress a later write.
    if (factor == m_PrevScaleFactor || m_Canvas == nullptr) return;
    m_Canvas->SetScaleFactor(factor);
    m_PrevScaleFactor = factor;
}

void SuperCanvasScaler::SetReferencePixelsPerUnit(float value) {
    if (value == m_PrevReferencePixelsPerUnit || m_Canvas == nullptr) return;
    m_Canvas->SetReferencePixelsPerUnit(value);
    m_PrevReferencePixelsPerUnit = value;
}

// ---- CanvasScaler_IphoneOrIpad ----

namespace {
// Without a manager the proportion is 0, which AspectBandOf counts as a tablet.
float CurrentProportion() {
    return SuperQuality_Resolution::instance ? SuperQuality_Resolution::instance->proportion : 0.0f;
}
}  // namespace

float CanvasScaler_IphoneOrIpad::MatchForBand() const {
    switch (AspectBandOf(CurrentProportion())) {
        case AspectBand::Tablet: return ipadScale;
        case AspectBand::Phone: return iphoneScale;
        case AspectBand::TallPhone: return newIphoneScale;
    }
    return iphoneScale;
}

void CanvasScaler_IphoneOrIpad::Awake() {
    // nothing is scaled before the band is known
    if (auto* engineScaler = gameObject()->GetComponent<eng::CanvasScaler>()) engineScaler->set_enabled(false);
    if (auto* scaler = gameObject()->GetComponent<SuperCanvasScaler>()) scaler->set_enabled(false);
}

void CanvasScaler_IphoneOrIpad::Start() {
    if (auto* manager = SuperQuality_Resolution::instance) {
        auto& list = manager->newScalableUI;
        // The manager's list holds handles, compared here by the object they point to, so that
        // this component is entered once.
        const bool listed = std::any_of(list.begin(), list.end(), [this](const auto& h) { return h.get() == this; });
        if (!listed) list.emplace_back(this);
    }
    if (!isDelay) {
        FirstFit();
        return;
    }
    eng::Handle<CanvasScaler_IphoneOrIpad> self = this;
    // The component may be destroyed during the delay, so the callback tests the handle before
    // using it.
    eng::Tween::DelayedCall(this, delayTime, [self] {
        if (self) self->FirstFit();
    });
}

void CanvasScaler_IphoneOrIpad::FirstFit() {
    auto* scaler = gameObject()->GetComponent<SuperCanvasScaler>();
    if (scaler == nullptr) return;
    // The match goes in first so that the fit uses it, and enabling comes before Handle because
    // the scaler finds its canvas in OnEnable.
    scaler->set_matchWidthOrHeight(MatchForBand());
    scaler->set_enabled(true);
    scaler->Handle();
}

void CanvasScaler_IphoneOrIpad::OnEnable() {
    // The first enable is left to Start and FirstFit; each one after it refits here.
    ++enableCount;
    if (enableCount >= 2) doThisAgain();
}

void CanvasScaler_IphoneOrIpad::doThisAgain() {
    auto* engineScaler = gameObject()->GetComponent<eng::CanvasScaler>();
    auto* scaler = gameObject()->GetComponent<SuperCanvasScaler>();
    // Both scalers are off while the match changes. Ours must be off before the engine's is turned
    // on, because its OnDisable writes neutral values to the canvas.
    if (engineScaler) engineScaler->set_enabled(false);
    if (scaler) scaler->set_enabled(false);
    const float match = MatchForBand();
    if (scaler) scaler->set_matchWidthOrHeight(match);
    if (engineScaler) {
        engineScaler->matchWidthOrHeight = match;
        // the engine's scaler keeps the canvas fitted from now on
        engineScaler->set_enabled(true);
    }
}

void CanvasScaler_IphoneOrIpad::OnDestroy() {
    if (auto* manager = SuperQuality_Resolution::instance) {
        auto& list = manager->newScalableUI;
        // Handles whose object is already gone are swept out along with this one.
        list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& h) { return !h || h.get() == this; }),
                   list.end());
    }
}

// ---- IphoneOrIpad_Enable ----

void IphoneOrIpad_Enable::OnEnable() {
    // The width is kept at 1 or more to avoid dividing by zero.
    const float p = static_cast<float>(eng::Screen::height()) / static_cast<float>(std::max(1, eng::Screen::width()));
    const AspectBand band = AspectBandOf(p);
    eng::Handle<eng::GameObject>* shown = band == AspectBand::Tablet  ? &ipadObject
                                          : band == AspectBand::Phone ? &iphoneObject
                                                                      : &newIphoneObject;
    // Slots are compared, not the objects in them, and hiding comes before showing: an object
    // placed in two slots still ends up visible if either is chosen.
    for (auto* h : {&ipadObject, &iphoneObject, &newIphoneObject})
        if (h != shown && *h) (*h)->SetActive(false);
    if (*shown) (*shown)->SetActive(true);
}

// ---- panel shifts ----

namespace {
// Moving both offsets by the same amount shifts the rectangle without resizing it.
void ShiftVertically(eng::RectTransform* rect, float by) {
    rect->SetOffsetMin(rect->offsetMin() + eng::Vector2{0.0f, by});
    rect->SetOffsetMax(rect->offsetMax() + eng::Vector2{0.0f, by});
}
bool IsNotchedHeight(int height) { return height == 1792 || height == 2436 || height == 2688; }
}  // namespace

void SuperMoveCanvas_Iphone::OnEnable() {
    ui = dynamic_cast<eng::RectTransform*>(transform());
    ScreenHeight = eng::Screen::height();
    if (done) return;
    // Marked done even when no shift applies, so the decision is made once until Undo clears it.
    done = true;
    if (ui && movedown && IsNotchedHeight(ScreenHeight)) {
        ShiftVertically(ui, -static_cast<float>(plus));
        shifted_ = true;
    }
}

void SuperMoveCanvas_Iphone::Undo() {
    if (!done) return;
    done = false;
    // The shift is reversed with the current value of plus, so plus must not change between the
    // shift and Undo.
    if (ui && shifted_) ShiftVertically(ui, static_cast<float>(plus));
    shifted_ = false;
}

void SuperMoveCanvas_Ipad::OnEnable() {
    ui = dynamic_cast<eng::RectTransform*>(transform());
    // without a resolution manager yet, the next enable tries again
    if (done || ui == nullptr || SuperQuality_Resolution::instance == nullptr) return;
    const float p = SuperQuality_Resolution::instance->proportion;
    // A screen that is no tablet also counts as done. With both directions set, the two shifts
    // cancel out.
    done = true;
    if (p > 1.4f) return;
    if (movedown) ShiftVertically(ui, -static_cast<float>(plus));
    if (moveup) ShiftVertically(ui, static_cast<float>(plus));
}

// ---- ScreenScaleSetter ----

namespace {
struct FirstScreen {
    float width = 0.0f, height = 0.0f;
    bool taken = false;
};
FirstScreen& TakenScreen() {
    static FirstScreen screen;
    // The static initializer registers the reset just once. After a reset, taken is false and the
    // next use measures the screen again.
    static const bool reset = eng::StaticReset::Add([] { screen = {}; });
    (void)reset;
    if (!screen.taken) {
        screen = {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height()), true};
    }
    return screen;
}
}  // namespace

float ScreenScaleSetter::screenWidth() { return TakenScreen().width; }
float ScreenScaleSetter::screenHeight() { return TakenScreen().height; }

void ScreenScaleSetter::Start() {
    auto* scaler = gameObject()->GetComponent<SuperCanvasScaler>();
    if (scaler == nullptr) return;
    const float height = screenHeight();
    // A 2436 x 1125 screen gives 2.17 and matches the height; 1024 x 768 gives 1.33 and matches
    // the width. A zero height falls back to the width. The values are only stored here and take
    // effect at the scaler's next Handle.
    const bool wider = height > 0.0f && referenceRatio < screenWidth() / height;
    scaler->set_matchWidthOrHeight(wider ? 1.0f : 0.0f);
    scaler->set_referenceResolution(scRatio);
}

// ---- SuperUIRatio ----

void SuperUIRatio::OnEnable() {
    if (!isDelay) {
        doThis();
        return;
    }
    eng::Handle<SuperUIRatio> self = this;
    eng::Tween::DelayedCall(this, delayTime, [self] {
        if (self) self->doThis();
    });
}

void SuperUIRatio::doThis() {
    if (!referenceUI) return;
    auto* own = dynamic_cast<eng::RectTransform*>(transform());
    if (own == nullptr) return;
    const eng::Rect measured = referenceUI->rect();
    screenwidth = measured.width;
    screenheight = measured.height;
    // Axes with no flag set keep their size. When several flags set one axis, the last wins:
    // against a 1000 x 500 reference with ratio 0.5 and plus 20, heightByWidthRatio gives 500, but
    // heightByHeightPlus then makes it 520.
    eng::Vector2 size = own->sizeDelta();
    if (heightByHeightRatio) size.y = screenheight * ratio;
    if (widthByWidthRatio) size.x = screenwidth * ratio;
    if (heightByWidthRatio) size.y = screenwidth * ratio;
    if (widthByHeightRatio) size.x = screenheight * ratio;
    if (heightByHeightPlus) size.y = screenheight + plus;
    own->SetSizeDelta(size);
}

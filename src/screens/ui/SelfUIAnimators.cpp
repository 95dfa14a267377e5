/*
 * Small looping effects for interface objects: moving, scaling, fading and rotating. Apart from
 * SelfPunchUI, which works frame by frame in Update, they start an endless tween in Start and link
 * it to their game object. Targets are computed from the state at Start in some effects and are
 * absolute in others, so the initial layout matters.
 */
#include "screens/ui/SelfUIAnimators.h"

#include "platform/tween/Tween.h"

using eng::Tween;

namespace {

constexpr int kForever = -1;

eng::RectTransform* RectOf(eng::Component& c) { return dynamic_cast<eng::RectTransform*>(c.transform()); }

void PingPongAnchored(eng::Component& c, eng::Vector2 offset, float seconds, float delay, eng::Ease ease) {
    eng::RectTransform* rt = RectOf(c);
    if (!rt) {
        eng::Log::ErrorF("{0} on {1} needs a rectangle", c.TypeName(), c.name());
        return;
    }
    // The target is fixed when the tween is made: from y = 50 with an offset of -10 it swings
    // between 50 and 40. A layout change made later does not move these end points.
    Tween::AnchoredMove(rt, rt->anchoredPosition() + offset, seconds)
        .SetEase(ease)
        .SetDelay(delay)
        .SetLoops(kForever, eng::LoopType::PingPong)
        .SetLink(c.gameObject());
}

}  // namespace

void SelfPumpingImage::Start() {
    PingPongAnchored(*this, {0.0f, -Move_Y}, 0.8f, delay_Call, eng::Ease::InElastic);
}

// Finds the tween through the game object it was linked to, so the link in PingPongAnchored is
// needed for this to work.
void SelfPumpingImage::Stop() { Tween::Cancel(gameObject()); }

void SelfRepeatMoveUI::Start() {
    PingPongAnchored(*this, {max_X, max_Y}, interval, delayTime, eng::Ease::Linear);
}

void SelfFadingScaleImage::Start() {
    eng::Transform* t = transform();
    // Relative to the starting scale: a scale of 2 with ScaleValue 1.5 grows to 3. The fade below
    // has the same 0.8 seconds, so the image is fully transparent just as the growth ends.
    Tween::Scale(t, t->localScale() * ScaleValue, 0.8f).SetLoops(kForever).SetLink(gameObject());
    if (auto* image = GetComponent<eng::Image>()) {
        eng::Handle<eng::Image> ring = image;
        Tween::Value(AlphaFromValue, 0.0f, 0.8f, [ring](float a) {
            if (!ring) return;
            // The colour is read afresh on each step and just its alpha replaced, so a tint set
            // meanwhile is kept.
            eng::Color c = ring->color();
            c.a = a;
            ring->SetColor(c);
        })
            .SetLoops(kForever)
            .SetLink(gameObject());
    }
}

void SelfFlashingUIText::Start() {
    if (!_recg) _recg = RectOf(*this);
    if (auto* text = GetComponent<eng::Text>())
        Tween::Fade(static_cast<eng::Colorable*>(text), 0.0f, timeToFade)
            .SetLoops(kForever, eng::LoopType::PingPong)
            .SetLink(gameObject());
}

void SelfFlashingUIImage::Start() {
    if (isCanvasGroup) {
        if (auto* group = GetComponent<eng::CanvasGroup>())
            Tween::Fade(static_cast<eng::Fadeable*>(group), targetAlpha, timeToFade)
                .SetLoops(kForever, eng::LoopType::PingPong)
                .SetLink(gameObject());
        // Returns even when no canvas group was found; the image is not used as a substitute.
        return;
    }
    if (auto* image = GetComponent<eng::Image>())
        Tween::Fade(static_cast<eng::Colorable*>(image), targetAlpha, timeToFade)
            .SetLoops(kForever, eng::LoopType::PingPong)
            .SetLink(gameObject());
}

void SelfRotatingImage::Start() {
    eng::Transform* t = transform();
    eng::Vector3 e = t->localEulerAngles();
    // A full 360 degrees would give a target with the same orientation as the start. From z = 10
    // the target is 369.9, just short of that.
    Tween::LocalRotate(t, {e.x, e.y, e.z + 359.9f}, interval)
        .SetDelay(delayTime)
        .SetLoops(kForever)
        .SetLink(gameObject());
}

void SelfScalingImage::Start() {
    // An absolute target, unlike SelfFadingScaleImage: the object swings between its starting
    // scale and `scale`, whatever the start was.
    Tween::Scale(transform(), eng::Vector3{scale, scale, scale}, interval)
        .SetLoops(kForever, eng::LoopType::PingPong)
        .SetLink(gameObject());
}

void SelfFlashingItemLight::Start() {
    Tween::Scale(transform(), 1.4f, 0.8f).SetLoops(kForever, eng::LoopType::PingPong).SetLink(gameObject());
}

void SelfPunchUI::Update() {
    // Idle until currentScale is raised above defaultSize. The value is applied before it is
    // lowered, so the full punch is seen first; from 1.2 down to 1 takes about ten updates.
    if (currentScale <= defaultSize) return;
    transform()->SetLocalScale({currentScale, currentScale, currentScale});
    currentScale -= 0.02f;
}

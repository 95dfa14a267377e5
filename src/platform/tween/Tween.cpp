/*
 * Builds a TweenSpec for each kind of tween the facade offers and hands it to the current world's
 * scheduler. Calls on a Transform go through OnTransform, OnAxis, Punch or Shake, widget calls
 * through OnWidget, and free values through FromTo or Property; these fill in the target value,
 * the setter and, where one is needed, the getter and the component mask. No property is read or
 * written here: the lambdas run later, when the scheduler captures the start and applies a frame.
 * A null transform or widget ends in Refused before a spec is made.
 */
#include "platform/tween/Tween.h"

#include <type_traits>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace eng {

namespace {

enum class Channel { Position, LocalPosition, LocalScale, Euler, LocalEuler };

// One bit per component, x in bit 0 to z in bit 2: 1 + 2 + 4 = 7 drives all three axes.
constexpr unsigned kXYZ = 7u;

// The lambdas hold the raw pointer, so t must not be null, and spec.target is what lets the
// scheduler stop the tween once the transform is gone. The meaning of `to` depends on the motion:
// a destination for a plain tween, an amplitude once Punch or Shake has set spec.motion.
TweenSpec TransformSpec(Transform* t, Channel channel, Vector3 to, float seconds, unsigned mask) {
    TweenSpec spec;
    spec.components = 3;
    spec.mask = mask;
    spec.to = TweenValue::Of(to);
    spec.duration = seconds;
    spec.target = t;
    switch (channel) {
        // The getter is called when the tween captures its start, not now, so moves made during
        // the start delay are taken into account.
        case Channel::Position:
            spec.get = [t] { return TweenValue::Of(t->position()); };
            spec.set = [t](const TweenValue& v) { t->SetPosition(v.AsVector3()); };
            break;
        case Channel::LocalPosition:
            spec.get = [t] { return TweenValue::Of(t->localPosition()); };
            spec.set = [t](const TweenValue& v) { t->SetLocalPosition(v.AsVector3()); };
            break;
        case Channel::LocalScale:
            spec.get = [t] { return TweenValue::Of(t->localScale()); };
            spec.set = [t](const TweenValue& v) { t->SetLocalScale(v.AsVector3()); };
            break;
        case Channel::Euler:
            spec.get = [t] { return TweenValue::Of(t->eulerAngles()); };
            spec.set = [t](const TweenValue& v) { t->SetEulerAngles(v.AsVector3()); };
            // With a partial mask the axes left out are then written back at the angles captured
            // at the start, instead of being read anew before each write. A full mask is
            // unaffected.
            spec.rereadOthers = false;
            break;
        case Channel::LocalEuler:
            spec.get = [t] { return TweenValue::Of(t->localEulerAngles()); };
            spec.set = [t](const TweenValue& v) { t->SetLocalEulerAngles(v.AsVector3()); };
            spec.rereadOthers = false;
            break;
    }
    return spec;
}

// The default handle belongs to no scheduler, so calls chained on it, such as SetEase or
// OnComplete, find no slot and do nothing.
TweenHandle Refused(const char* kind) {
    Log::WarningF("A {0} tween without a target was refused", kind);
    return {};
}

TweenHandle OnTransform(const char* kind, Transform* t, Channel channel, Vector3 to, float seconds,
                        unsigned mask = kXYZ) {
    if (!t) return Refused(kind);
    return Tween::Scheduler().Create(TransformSpec(t, channel, to, seconds, mask));
}

// One axis of a transform channel; the others are left to whatever else moves them.
TweenHandle OnAxis(const char* kind, Transform* t, Channel channel, int axis, float to, float seconds) {
    // The two components not assigned here play no part: the mask 1u << axis lets just one
    // through, so axis 1 gives v.y and mask 2.
    Vector3 v;
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = to;
    return OnTransform(kind, t, channel, v, seconds, 1u << axis);
}

// The punch vector travels in spec.to but is an offset: the scheduler scales it by the punch curve
// and adds it to the captured start. A scale of 1 punched by 0.2 swings around 1 and does not head
// for 0.2.
TweenHandle Punch(const char* kind, Transform* t, Channel channel, Vector3 punch, float seconds, float vibrato,
                  float elasticity) {
    if (!t) return Refused(kind);
    TweenSpec spec = TransformSpec(t, channel, punch, seconds, kXYZ);
    spec.motion = TweenMotion::Punch;
    spec.vibrato = vibrato;
    spec.elasticity = Mathf::Clamp01(elasticity);
    return Tween::Scheduler().Create(std::move(spec));
}

// The strength per axis takes the place of the target value in spec.to. The path is not drawn here
// but when the tween begins, from vibrato, randomness and fadeOut.
TweenHandle Shake(const char* kind, Transform* t, Channel channel, float seconds, Vector3 strength, float vibrato,
                  float randomness, bool fadeOut) {
    if (!t) return Refused(kind);
    TweenSpec spec = TransformSpec(t, channel, strength, seconds, kXYZ);
    spec.motion = TweenMotion::Shake;
    spec.vibrato = vibrato;
    spec.randomness = randomness;
    spec.fadeOut = fadeOut;
    return Tween::Scheduler().Create(std::move(spec));
}

// Adapts a setter of a plain type to the TweenValue setter the scheduler calls. `components` must
// fit T: 1 for float, 2 and 3 for the vectors, 4 for Color.
template <class T>
TweenSpec ValueSpec(int components, std::function<void(T)> onValue, T to, float seconds) {
    TweenSpec spec;
    spec.components = components;
    spec.to = TweenValue::Of(to);
    spec.duration = seconds;
    // An empty function leaves spec.set empty as well, and Create then refuses the tween; wrapping
    // it regardless would throw std::bad_function_call on the first write.
    if (onValue) {
        spec.set = [onValue = std::move(onValue)](const TweenValue& v) {
            if constexpr (std::is_same_v<T, float>) onValue(v.AsFloat());
            else if constexpr (std::is_same_v<T, Vector2>) onValue(v.AsVector2());
            else if constexpr (std::is_same_v<T, Vector3>) onValue(v.AsVector3());
            else onValue(v.AsColor());
        };
    }
    return spec;
}

// A widget property through its interface; the tween ends with the widget when it is an object.
template <class T, class Widget>
TweenHandle OnWidget(const char* kind, Widget* target, int components, T to, float seconds,
                     T (Widget::*get)() const, void (Widget::*set)(T), unsigned mask = 0xFu) {
    if (!target) return Refused(kind);
    TweenSpec spec = ValueSpec<T>(components, [target, set](T v) { (target->*set)(v); }, to, seconds);
    spec.get = [target, get] { return TweenValue::Of((target->*get)()); };
    spec.mask = mask;
    // Null when the widget is not an Object; the tween then has no target to watch, and the widget
    // has to outlive it or the tween be cancelled first.
    spec.target = dynamic_cast<Object*>(target);
    return Tween::Scheduler().Create(std::move(spec));
}

// With a given start and every component driven, Create needs no getter, which is why none is set.
template <class T>
TweenHandle FromTo(int components, T from, T to, float seconds, std::function<void(T)> onValue) {
    TweenSpec spec = ValueSpec(components, std::move(onValue), to, seconds);
    spec.hasFrom = true;
    spec.from = TweenValue::Of(from);
    return Tween::Scheduler().Create(std::move(spec));
}

// Sets no start of its own, so the getter is required: without it Create refuses the tween.
template <class T>
TweenHandle Property(int components, std::function<T()> get, std::function<void(T)> set, T to, float seconds) {
    TweenSpec spec = ValueSpec(components, std::move(set), to, seconds);
    if (get) spec.get = [get = std::move(get)] { return TweenValue::Of(get()); };
    return Tween::Scheduler().Create(std::move(spec));
}

}  // namespace

TweenScheduler& Tween::Scheduler() { return World::Get().GetSystem<TweenScheduler>(); }

TweenHandle Tween::Move(Transform* t, Vector3 to, float s) { return OnTransform("move", t, Channel::Position, to, s); }
TweenHandle Tween::MoveX(Transform* t, float to, float s) { return OnAxis("move", t, Channel::Position, 0, to, s); }
TweenHandle Tween::MoveY(Transform* t, float to, float s) { return OnAxis("move", t, Channel::Position, 1, to, s); }
TweenHandle Tween::MoveZ(Transform* t, float to, float s) { return OnAxis("move", t, Channel::Position, 2, to, s); }
TweenHandle Tween::LocalMove(Transform* t, Vector3 to, float s) {
    return OnTransform("local move", t, Channel::LocalPosition, to, s);
}
TweenHandle Tween::LocalMoveX(Transform* t, float to, float s) {
    return OnAxis("local move", t, Channel::LocalPosition, 0, to, s);
}
TweenHandle Tween::LocalMoveY(Transform* t, float to, float s) {
    return OnAxis("local move", t, Channel::LocalPosition, 1, to, s);
}
TweenHandle Tween::LocalMoveZ(Transform* t, float to, float s) {
    return OnAxis("local move", t, Channel::LocalPosition, 2, to, s);
}
TweenHandle Tween::Scale(Transform* t, Vector3 to, float s) {
    return OnTransform("scale", t, Channel::LocalScale, to, s);
}
TweenHandle Tween::Scale(Transform* t, float to, float s) {
    return OnTransform("scale", t, Channel::LocalScale, {to, to, to}, s);
}
TweenHandle Tween::ScaleX(Transform* t, float to, float s) { return OnAxis("scale", t, Channel::LocalScale, 0, to, s); }
TweenHandle Tween::ScaleY(Transform* t, float to, float s) { return OnAxis("scale", t, Channel::LocalScale, 1, to, s); }
TweenHandle Tween::ScaleZ(Transform* t, float to, float s) { return OnAxis("scale", t, Channel::LocalScale, 2, to, s); }
TweenHandle Tween::Rotate(Transform* t, Vector3 to, float s) { return OnTransform("rotate", t, Channel::Euler, to, s); }
TweenHandle Tween::LocalRotate(Transform* t, Vector3 to, float s) {
    return OnTransform("rotate", t, Channel::LocalEuler, to, s);
}

TweenHandle Tween::PunchScale(Transform* t, Vector3 punch, float s, float vibrato, float elasticity) {
    return Punch("punch", t, Channel::LocalScale, punch, s, vibrato, elasticity);
}
TweenHandle Tween::PunchPosition(Transform* t, Vector3 punch, float s, float vibrato, float elasticity) {
    return Punch("punch", t, Channel::LocalPosition, punch, s, vibrato, elasticity);
}
TweenHandle Tween::PunchRotation(Transform* t, Vector3 punch, float s, float vibrato, float elasticity) {
    return Punch("punch", t, Channel::LocalEuler, punch, s, vibrato, elasticity);
}

TweenHandle Tween::ShakePosition(Transform* t, float s, Vector3 strength, float vibrato, float randomness,
                                 bool fadeOut) {
    return Shake("shake", t, Channel::LocalPosition, s, strength, vibrato, randomness, fadeOut);
}
// Forwards the same strength for each axis; the explicit Vector3 selects the other overload, where
// a float would call this one again.
TweenHandle Tween::ShakePosition(Transform* t, float s, float strength, float vibrato, float randomness,
                                 bool fadeOut) {
    return ShakePosition(t, s, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeRotation(Transform* t, float s, Vector3 strength, float vibrato, float randomness,
                                 bool fadeOut) {
    return Shake("shake", t, Channel::LocalEuler, s, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tween::AnchoredMove(Anchorable* target, Vector2 to, float s) {
    return OnWidget("anchored move", target, 2, to, s, &Anchorable::GetAnchoredPosition,
                    &Anchorable::SetAnchoredPosition);
}

TweenHandle Tween::Fade(Fadeable* target, float alpha, float s) {
    return OnWidget("fade", target, 1, alpha, s, &Fadeable::GetAlpha, &Fadeable::SetAlpha);
}

// Mask 8 is bit 3, the fourth component. The scheduler reads the colour before each write and
// replaces alpha in it, so the zeros given for red, green and blue never reach the widget.
TweenHandle Tween::Fade(Colorable* target, float alpha, float s) {
    // the alpha only: the tint may change meanwhile
    return OnWidget("fade", target, 4, Color(0, 0, 0, alpha), s, &Colorable::GetColor, &Colorable::SetColor, 8u);
}

// Drives all four components, alpha included, so a Fade running on the same widget at the same
// time competes with it for alpha.
TweenHandle Tween::ColorTo(Colorable* target, Color to, float s) {
    return OnWidget("colour", target, 4, to, s, &Colorable::GetColor, &Colorable::SetColor);
}

TweenHandle Tween::Value(float from, float to, float s, std::function<void(float)> onValue) {
    return FromTo(1, from, to, s, std::move(onValue));
}
TweenHandle Tween::Value(Vector2 from, Vector2 to, float s, std::function<void(Vector2)> onValue) {
    return FromTo(2, from, to, s, std::move(onValue));
}
TweenHandle Tween::Value(Vector3 from, Vector3 to, float s, std::function<void(Vector3)> onValue) {
    return FromTo(3, from, to, s, std::move(onValue));
}
TweenHandle Tween::Value(Color from, Color to, float s, std::function<void(Color)> onValue) {
    return FromTo(4, from, to, s, std::move(onValue));
}

TweenHandle Tween::Value(std::function<float()> get, std::function<void(float)> set, float to, float s) {
    return Property(1, std::move(get), std::move(set), to, s);
}
TweenHandle Tween::Value(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float s) {
    return Property(2, std::move(get), std::move(set), to, s);
}
TweenHandle Tween::Value(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float s) {
    return Property(3, std::move(get), std::move(set), to, s);
}
TweenHandle Tween::Value(std::function<Color()> get, std::function<void(Color)> set, Color to, float s) {
    return Property(4, std::move(get), std::move(set), to, s);
}

TweenHandle Tween::DelayedCall(float s, std::function<void()> action) {
    return Scheduler().DelayedCall(s, std::move(action));
}
// The owner is stored as a link, not a target, since a delayed call writes no value.
TweenHandle Tween::DelayedCall(Object* owner, float s, std::function<void()> action) {
    return Scheduler().DelayedCall(s, std::move(action), owner);
}
SequenceHandle Tween::Sequence() { return Scheduler().Sequence(); }

}  // namespace eng

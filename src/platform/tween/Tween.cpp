#include "platform/tween/Tween.h"

#include <type_traits>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace eng {

namespace {

enum class Channel { Position, LocalPosition, LocalScale, Euler, LocalEuler };

constexpr unsigned kX = 1u, kY = 2u, kZ = 4u, kXYZ = 7u;

TweenSpec TransformSpec(Transform* t, Channel channel, Vector3 to, float seconds, unsigned mask) {
    TweenSpec spec;
    spec.components = 3;
    spec.mask = mask;
    spec.to = TweenValue::Of(to);
    spec.duration = seconds;
    spec.target = t;
    switch (channel) {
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

TweenHandle Refused(const char* kind) {
    Log::WarningF("A {0} tween without a target was refused", kind);
    return {};
}

TweenHandle OnTransform(const char* kind, Transform* t, Channel channel, Vector3 to, float seconds,
                        unsigned mask = kXYZ) {
    if (!t) return Refused(kind);
    return Tween::Scheduler().Create(TransformSpec(t, channel, to, seconds, mask));
}

TweenHandle Punch(const char* kind, Transform* t, Channel channel, Vector3 punch, float seconds, float vibrato,
                  float elasticity) {
    if (!t) return Refused(kind);
    TweenSpec spec = TransformSpec(t, channel, punch, seconds, kXYZ);
    spec.motion = TweenMotion::Punch;
    spec.vibrato = vibrato;
    spec.elasticity = Mathf::Clamp01(elasticity);
    return Tween::Scheduler().Create(std::move(spec));
}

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

template <class T>
TweenSpec ValueSpec(int components, std::function<void(T)> onValue, T to, float seconds) {
    TweenSpec spec;
    spec.components = components;
    spec.to = TweenValue::Of(to);
    spec.duration = seconds;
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

template <class T>
TweenHandle FromTo(int components, T from, T to, float seconds, std::function<void(T)> onValue) {
    TweenSpec spec = ValueSpec(components, std::move(onValue), to, seconds);
    spec.hasFrom = true;
    spec.from = TweenValue::Of(from);
    return Tween::Scheduler().Create(std::move(spec));
}

template <class T>
TweenHandle Property(int components, std::function<T()> get, std::function<void(T)> set, T to, float seconds) {
    TweenSpec spec = ValueSpec(components, std::move(set), to, seconds);
    if (get) spec.get = [get = std::move(get)] { return TweenValue::Of(get()); };
    return Tween::Scheduler().Create(std::move(spec));
}

}  // namespace

TweenScheduler& Tween::Scheduler() { return World::Get().GetSystem<TweenScheduler>(); }

TweenHandle Tween::Move(Transform* t, Vector3 to, float s) { return OnTransform("move", t, Channel::Position, to, s); }
TweenHandle Tween::MoveX(Transform* t, float to, float s) {
    return OnTransform("move", t, Channel::Position, {to, 0, 0}, s, kX);
}
TweenHandle Tween::MoveY(Transform* t, float to, float s) {
    return OnTransform("move", t, Channel::Position, {0, to, 0}, s, kY);
}
TweenHandle Tween::MoveZ(Transform* t, float to, float s) {
    return OnTransform("move", t, Channel::Position, {0, 0, to}, s, kZ);
}
TweenHandle Tween::LocalMove(Transform* t, Vector3 to, float s) {
    return OnTransform("local move", t, Channel::LocalPosition, to, s);
}
TweenHandle Tween::LocalMoveX(Transform* t, float to, float s) {
    return OnTransform("local move", t, Channel::LocalPosition, {to, 0, 0}, s, kX);
}
TweenHandle Tween::LocalMoveY(Transform* t, float to, float s) {
    return OnTransform("local move", t, Channel::LocalPosition, {0, to, 0}, s, kY);
}
TweenHandle Tween::LocalMoveZ(Transform* t, float to, float s) {
    return OnTransform("local move", t, Channel::LocalPosition, {0, 0, to}, s, kZ);
}
TweenHandle Tween::Scale(Transform* t, Vector3 to, float s) { return OnTransform("scale", t, Channel::LocalScale, to, s); }
TweenHandle Tween::Scale(Transform* t, float to, float s) {
    return OnTransform("scale", t, Channel::LocalScale, {to, to, to}, s);
}
TweenHandle Tween::ScaleX(Transform* t, float to, float s) {
    return OnTransform("scale", t, Channel::LocalScale, {to, 0, 0}, s, kX);
}
TweenHandle Tween::ScaleY(Transform* t, float to, float s) {
    return OnTransform("scale", t, Channel::LocalScale, {0, to, 0}, s, kY);
}
TweenHandle Tween::ScaleZ(Transform* t, float to, float s) {
    return OnTransform("scale", t, Channel::LocalScale, {0, 0, to}, s, kZ);
}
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

TweenHandle Tween::ShakePosition(Transform* t, float s, Vector3 strength, float vibrato, float randomness, bool fadeOut) {
    return Shake("shake", t, Channel::LocalPosition, s, strength, vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakePosition(Transform* t, float s, float strength, float vibrato, float randomness, bool fadeOut) {
    return ShakePosition(t, s, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
TweenHandle Tween::ShakeRotation(Transform* t, float s, Vector3 strength, float vibrato, float randomness, bool fadeOut) {
    return Shake("shake", t, Channel::LocalEuler, s, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tween::AnchoredMove(Anchorable* target, Vector2 to, float s) {
    if (!target) return Refused("anchored move");
    TweenSpec spec = ValueSpec<Vector2>(2, [target](Vector2 p) { target->SetAnchoredPosition(p); }, to, s);
    spec.get = [target] { return TweenValue::Of(target->GetAnchoredPosition()); };
    spec.target = dynamic_cast<Object*>(target);
    return Scheduler().Create(std::move(spec));
}

TweenHandle Tween::Fade(Fadeable* target, float alpha, float s) {
    if (!target) return Refused("fade");
    TweenSpec spec = ValueSpec<float>(1, [target](float a) { target->SetAlpha(a); }, alpha, s);
    spec.get = [target] { return TweenValue::Of(target->GetAlpha()); };
    spec.target = dynamic_cast<Object*>(target);
    return Scheduler().Create(std::move(spec));
}

TweenHandle Tween::Fade(Colorable* target, float alpha, float s) {
    if (!target) return Refused("fade");
    TweenSpec spec = ValueSpec<Color>(4, [target](Color c) { target->SetColor(c); }, Color(0, 0, 0, alpha), s);
    spec.get = [target] { return TweenValue::Of(target->GetColor()); };
    spec.mask = 8u;  // the alpha only: the tint may change meanwhile
    spec.target = dynamic_cast<Object*>(target);
    return Scheduler().Create(std::move(spec));
}

TweenHandle Tween::ColorTo(Colorable* target, Color to, float s) {
    if (!target) return Refused("colour");
    TweenSpec spec = ValueSpec<Color>(4, [target](Color c) { target->SetColor(c); }, to, s);
    spec.get = [target] { return TweenValue::Of(target->GetColor()); };
    spec.target = dynamic_cast<Object*>(target);
    return Scheduler().Create(std::move(spec));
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
TweenHandle Tween::DelayedCall(Object* owner, float s, std::function<void()> action) {
    return Scheduler().DelayedCall(s, std::move(action), owner);
}
SequenceHandle Tween::Sequence() { return Scheduler().Sequence(); }

}  // namespace eng

#pragma once
// The tween facade for game code, over the current world's TweenScheduler:
//
//   Tween::LocalMove(icon->transform(), {0, 40, 0}, 0.5f).SetEase(Ease::OutCubic).OnComplete(hide);
//   int id = Tween::DelayedCall(1.0f, save).id();  ...  Tween::Cancel(id);
//   Tween::Fade(canvasGroup, 0.0f, 0.3f).OnComplete([go] { go->SetActive(false); });
//
// Transform tweens read their start value when they begin (after their delay) and end
// silently when the transform's object is destroyed. Rotations tween Euler angles, so a turn
// of 360 degrees or more plays as a full spin. Vibrato is in swings (punch) or jolts (shake)
// per second. A null target is refused with a warning and an invalid handle.
#include <functional>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenScheduler.h"
#include "platform/tween/TweenTargets.h"

namespace eng {

class Transform;

class Tween {
public:
    static TweenScheduler& Scheduler();
    // The start-up chain sets the pool to 1200 slots; until then it holds the same by default.
    static void Init(int capacity) { Scheduler().Init(capacity); }

    // world and local position
    static TweenHandle Move(Transform* target, Vector3 to, float seconds);
    static TweenHandle MoveX(Transform* target, float to, float seconds);
    static TweenHandle MoveY(Transform* target, float to, float seconds);
    static TweenHandle MoveZ(Transform* target, float to, float seconds);
    static TweenHandle LocalMove(Transform* target, Vector3 to, float seconds);
    static TweenHandle LocalMoveX(Transform* target, float to, float seconds);
    static TweenHandle LocalMoveY(Transform* target, float to, float seconds);
    static TweenHandle LocalMoveZ(Transform* target, float to, float seconds);
    // local scale
    static TweenHandle Scale(Transform* target, Vector3 to, float seconds);
    static TweenHandle Scale(Transform* target, float to, float seconds);
    static TweenHandle ScaleX(Transform* target, float to, float seconds);
    static TweenHandle ScaleY(Transform* target, float to, float seconds);
    static TweenHandle ScaleZ(Transform* target, float to, float seconds);
    // Euler angles in degrees, of the world or the local rotation
    static TweenHandle Rotate(Transform* target, Vector3 eulerTo, float seconds);
    static TweenHandle LocalRotate(Transform* target, Vector3 eulerTo, float seconds);

    // A push that oscillates back to where the target was: scale, local position, local Euler.
    static TweenHandle PunchScale(Transform* target, Vector3 punch, float seconds, float vibrato = 10.0f,
                                  float elasticity = 1.0f);
    static TweenHandle PunchPosition(Transform* target, Vector3 punch, float seconds, float vibrato = 10.0f,
                                     float elasticity = 1.0f);
    static TweenHandle PunchRotation(Transform* target, Vector3 punch, float seconds, float vibrato = 10.0f,
                                     float elasticity = 1.0f);
    // Random jolts of up to `strength` per axis around the local position or Euler angles,
    // drawn from the world's random source; the target ends where it was.
    static TweenHandle ShakePosition(Transform* target, float seconds, Vector3 strength, float vibrato = 10.0f,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform* target, float seconds, float strength, float vibrato = 10.0f,
                                     float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakeRotation(Transform* target, float seconds, Vector3 strength, float vibrato = 10.0f,
                                     float randomness = 90.0f, bool fadeOut = true);

    // interface widgets (see TweenTargets.h)
    static TweenHandle AnchoredMove(Anchorable* target, Vector2 to, float seconds);
    static TweenHandle Fade(Fadeable* target, float alpha, float seconds);
    static TweenHandle Fade(Colorable* target, float alpha, float seconds);
    static TweenHandle ColorTo(Colorable* target, Color to, float seconds);

    // Free values: `onValue` gets the eased value every frame. SetLink binds one to an object.
    static TweenHandle Value(float from, float to, float seconds, std::function<void(float)> onValue);
    static TweenHandle Value(Vector2 from, Vector2 to, float seconds, std::function<void(Vector2)> onValue);
    static TweenHandle Value(Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> onValue);
    static TweenHandle Value(Color from, Color to, float seconds, std::function<void(Color)> onValue);
    // Any property through a getter (read when the tween begins) and a setter.
    static TweenHandle Value(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
    static TweenHandle Value(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                             float seconds);
    static TweenHandle Value(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to,
                             float seconds);
    static TweenHandle Value(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds);

    // `action` after `seconds` (on the scheduler's clock, so it waits while tweens are paused).
    static TweenHandle DelayedCall(float seconds, std::function<void()> action);
    // Bound to `owner`: never runs once the owner is destroyed.
    static TweenHandle DelayedCall(Object* owner, float seconds, std::function<void()> action);
    static SequenceHandle Sequence();

    static void Cancel(int id) { Scheduler().Cancel(id); }
    static void Cancel(const Object* object) { Scheduler().Cancel(object); }
    static void CancelAll() { Scheduler().CancelAll(); }
    static void Complete(int id) { Scheduler().Complete(id); }
    static void Complete(const Object* object) { Scheduler().Complete(object); }
    static void CompleteAll() { Scheduler().CompleteAll(); }
    static void Pause(int id) { Scheduler().Pause(id); }
    static void Resume(int id) { Scheduler().Resume(id); }
    static void PauseAll() { Scheduler().PauseAll(); }
    static void ResumeAll() { Scheduler().ResumeAll(); }
    static std::vector<int> PauseRunning() { return Scheduler().PauseRunning(); }
    static bool IsTweening(int id) { return Scheduler().IsTweening(id); }
    static bool IsTweening(const Object* object) { return Scheduler().IsTweening(object); }
    static bool HasFreeSlot() { return Scheduler().HasFreeSlot(); }
    static int ActiveCount() { return Scheduler().ActiveCount(); }
};

}  // namespace eng

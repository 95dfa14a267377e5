#pragma once
// What the scripted tutorial openings do to the battle around them: take the hero, the joystick
// and the follow camera out of the player's hands, place and animate the hero, hide and show
// the battle interface, and glide two cinematic cameras into the follow camera's view.
#include <functional>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

class DetectorHandler;

namespace tutorial_stage {

// Fixed stand points of the openings.
inline const eng::Vector3 kHeroStart{0, 0, -13};
inline const eng::Vector3 kHeroIdle{11, 0, -22};
inline const eng::Vector3 kHeroFront{0, 0, -23};

// The glide: its length and the two steps that run during it.
inline constexpr float kGlideSeconds = 0.58f;
inline constexpr float kGlideShowUI = 0.33f;
inline constexpr float kGlideMove = 0.43f;
// The battle skill the openings hand out, and how often.
inline constexpr int kExtraLifeSkill = 27;
inline constexpr int kExtraLifeCount = 6;
// The ignore-raycast layer: the melee circle must not catch the cinematic cameras' rays.
inline constexpr int kIgnoreRaycastLayer = 2;

// The hero of the battle hub, or null.
DetectorHandler* Hero();
// The first enemy of the hub's list, or null.
DetectorHandler* FirstEnemy();
void PlaceHero(eng::Vector3 position);
void FaceHeroForward();
void PlayHero(const char* state);
void PlayUnit(DetectorHandler* unit, const char* state);
// "Run" and "Dead" false, so the opening's animations are not overridden.
void StillHero();
void ShowJoystick(bool shown);
void ReleaseJoystick();
// The follow camera's camera and its fake fog.
void FollowCamera(bool on);
void MeleeCircleIgnoresRays();
// The display root and the animated part of the battle display.
void ShowBattleDisplay(bool shown);
void ShowBattleDisplayAnimation(bool shown);
void ShowExpMeterAnimation(bool shown);
void HideBigDoors();
// The hero's battle skills ExtraLife, `kExtraLifeCount` times.
void AddExtraLives();

// The follow camera's view the glide ends on.
struct CameraPose {
    float fieldOfView = 60;
    eng::Vector3 position;
    eng::Vector3 euler;
};
// The follow camera's pose now, or nothing without one.
bool FollowPose(CameraPose& pose);

struct GlideSteps {
    std::function<void()> showUI;
    std::function<void()> move;
    std::function<void()> end;
};
// Glides both cameras from their own fields of view and poses into `target` over kGlideSeconds
// (ease in-out quadratic), calls `showUI` and `move` on the way and `end` at the close, then
// hides both cameras. The tweens and calls belong to `owner` and die with it.
void Glide(eng::Behaviour& owner, eng::Camera* cam1, eng::Camera* cam2, const CameraPose& target, GlideSteps steps);

}  // namespace tutorial_stage

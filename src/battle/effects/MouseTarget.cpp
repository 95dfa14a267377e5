/*
 * Splits a launcher into shared aiming and its own firing. PointerAimer casts a ray through the
 * pointer in FixedUpdate, turns the object and then calls the OnAimed hook, which MouseTarget uses
 * to move its marker. Each launcher reads the buttons in its own Update and passes the held state
 * to the animator through SetFire.
 */
#include "battle/effects/MouseTarget.h"

#include "platform/anim/Anim.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

namespace {

constexpr int kPrimary = 0;
constexpr int kSecondary = 1;

void EmitIf(const eng::Handle<eng::ParticleSystem>& system, int count) {
    if (system) system->Emit(count);
}

}  // namespace

void PointerAimer::Start() { anim = gameObject()->GetComponent<eng::Animator>(); }

void PointerAimer::SetFire(bool on) {
    if (anim) anim->SetBool("Fire", on);
}

void PointerAimer::FixedUpdate() {
    eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) return;
    const eng::Vector2 pointer = eng::Input::mousePosition();
    eng::RaycastHit hit;
    // When the ray hits nothing the last point stays in force, so the launcher keeps its aim
    // instead of swinging off.
    if (eng::Physics::Raycast(camera->ScreenPointToRay({pointer.x, pointer.y, 0}), hit)) mouseWorldPosition = hit.point;
    const eng::Vector3 toward = mouseWorldPosition - transform()->position();
    // A zero vector has no direction to look along, so the rotation is left alone when the point
    // coincides with the launcher.
    if (toward.sqrMagnitude() > 0.0f) {
        const eng::Quaternion look = eng::Quaternion::LookRotation(toward);
        // each step turns that share of the angle left, as every gradual turn of the game does
        transform()->SetRotation(eng::Quaternion::Slerp(transform()->rotation(), look, speed * eng::Time::deltaTime()));
    }
    OnAimed();
}

// ---- MouseTarget

void MouseTarget::OnAimed() {
    if (ms) ms->SetPosition(mouseWorldPosition);
}

void MouseTarget::StartWave() {
    EmitIf(startWavePS, 1);
    EmitIf(startParticles, smallMissilesCount);
}

void MouseTarget::Update() {
    if (eng::Input::GetMouseButtonDown(kPrimary)) StartWave();
    const bool held = eng::Input::GetMouseButton(kPrimary);
    if (smallMissiles) smallMissiles->emission.enabled = held;
    SetFire(held);
    if (eng::Input::GetMouseButtonDown(kSecondary)) {
        // Comes after SetFire(held) on purpose: a secondary press alone raises the flag for this
        // frame, and the next Update sets it back to the state of the primary button.
        SetFire(true);
        EmitIf(bigMissileOne, 1);
        EmitIf(bigMissileTwo, 1);
        EmitIf(bigMissileThree, bigMissileThreeCount);
        StartWave();
    }
}

// ---- MouseTargetLasers

void MouseTargetLasers::StartWave() {
    EmitIf(startWavePS, 1);
    EmitIf(startParticles, startParticlesCount);
}

void MouseTargetLasers::Update() {
    if (eng::Input::GetMouseButtonDown(kPrimary)) StartWave();
    SetFire(eng::Input::GetMouseButton(kPrimary));
    if (eng::Input::GetMouseButtonDown(kSecondary)) {
        SetFire(true);
        StartWave();
        if (laserShotPrefab && laserShotPosition)
            laserShotPrefab.Instantiate(laserShotPosition->position(), transform()->rotation());
    }
}

/*
 * Turns one launch into one area hit. A launch resets the attack object, prepares the flight in
 * BeginLaunch, then waits for a delay, an arc's end, a time-out or an impact to call
 * LaunchAreaBoom on the blast zone. The zone switches its collider on, collects what enters during
 * a short window and passes the list to ReceiverTargets, which shakes the camera, lets the sender
 * deal the hits and, for a missile, resets the object. The `_canBoom` flag, rearmed by a reset,
 * keeps one launch from opening a second window.
 */
#include "battle/combat/AreaDetectorHandler.h"

#include <cmath>

#include "battle/session/BattleManager.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/effects/PSEffectManager.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kWindowSeconds = 0.1f;
constexpr float kShakeSeconds = 0.05f;
// the look-ahead of an arc's heading
constexpr float kLookAheadSeconds = 0.05f;

bool IgnoredTag(const std::string& tag) { return tag == "Weapon" || tag == "Follower"; }

}  // namespace

// ---- the blast zone ----

eng::Collider* AreaDetectorNode::collider() {
    // Looked up on first use and kept; while none is found the next call searches again, so
    // callers have to accept null.
    if (!_collider) _collider = GetComponent<eng::Collider>();
    return _collider.get();
}

// Cancelling the tween drops a delivery that is still pending, and emptying the list keeps the
// targets of the last blast out of the next one.
void AreaDetectorNode::ResetDetector() {
    _canBoom = true;
    _targets = {};
    eng::Tween::Cancel(gameObject());
    if (eng::Collider* c = collider()) c->set_enabled(false);
}

void AreaDetectorNode::LaunchAreaBoom(AreaDetectorHandler* handler, DetectorHandler* sender, float /*holdTime*/,
                                      const DetectData* firstTarget) {
    // An impact inside the window that a time-out opened also arrives here; that later call is
    // dropped together with its target.
    if (!_canBoom) return;
    _canBoom = false;
    _areaDetector = handler;
    _sender = sender;
    // The struck unit goes in first, so HasTarget turns it away when the zone's own trigger
    // reports it, and it is recorded once.
    if (firstTarget != nullptr) _targets.push_back(*firstTarget);
    DisableNode();
}

void AreaDetectorNode::DisableNode() {
    if (eng::Collider* c = collider()) c->set_enabled(true);
    eng::Tween::DelayedCall(gameObject(), kWindowSeconds, [this] {
        if (_areaDetector) _areaDetector->ReceiverTargets(_targets);
    });
}

// Matches by transform, so an object with several colliders, or one that leaves and comes back, is
// recorded once. Records whose object is gone are passed over.
bool AreaDetectorNode::HasTarget(const eng::Transform* target) const {
    for (const DetectData& record : _targets)
        if (record.target && record.target->transform() == target) return true;
    return false;
}

void AreaDetectorNode::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr) return;
    eng::GameObject* touched = other->gameObject();
    if (IgnoredTag(touched->tag())) return;
    // The sender is left out by identity, not by tag: other units that share its tag are still
    // recorded and handed to DamageAttach.
    if (_sender && touched == _sender->gameObject()) return;
    if (HasTarget(touched->transform())) return;
    DetectData record;
    record.target = touched;
    record.hitPosition = other->ClosestPointOnBounds(transform()->position());
    _targets.push_back(record);
}

void AreaDetectorNode::OnDestroy() { _sender = nullptr; }

// ---- the blast or missile ----

eng::Collider* AreaDetectorHandler::myCollider() {
    if (!_collider) _collider = GetComponent<eng::Collider>();
    return _collider.get();
}

void AreaDetectorHandler::SetColliderOn(bool on) {
    if (eng::Collider* c = myCollider()) c->set_enabled(on);
}

void AreaDetectorHandler::ShowInstanceObject() {
    if (instanceDisableObject) instanceDisableObject->SetActive(true);
}

void AreaDetectorHandler::ResetDetector() {
    if (areaNode) areaNode->ResetDetector();
    eng::Tween::Cancel(gameObject());
    SetColliderOn(false);
    gameObject()->SetActive(false);
}

void AreaDetectorHandler::LaunchBoom(DetectorHandler* sender, eng::Vector3 endPosition, float holdTime) {
    LaunchBoom(sender, endPosition, 0, holdTime);
    ShowInstanceObject();
}

// ResetDetector comes before the new fields are written, since it cancels timers left from an
// earlier flight and deactivates the object. Callers add their tweens after this returns, because
// the reset would cancel them.
void AreaDetectorHandler::BeginLaunch(DetectorHandler* sender, eng::Vector3 endPosition, bool flies, bool arc) {
    ShowInstanceObject();
    ResetDetector();
    // a standing blast goes off where it stands; a missile heads for its end point
    if (flies) transform()->LookAt(endPosition);
    _sender = sender;
    _isParabola = arc;
    _endPosition = endPosition;
    // The end point serves as the place of the effect until an impact overwrites it.
    _hitPosition = endPosition;
    endEffectShown_ = false;
    SetColliderOn(flies);
    gameObject()->SetActive(true);
}

void AreaDetectorHandler::LaunchBoom(DetectorHandler* sender, eng::Vector3 endPosition, float delay, float holdTime) {
    BeginLaunch(sender, endPosition, false, false);
    // An empty name tells ReceiverTargets to show no effect and to return before its reset; the
    // time-out tween below does that reset.
    _endEffectName.clear();
    eng::Tween::DelayedCall(gameObject(), delay, [this, holdTime] {
        if (areaNode) areaNode->LaunchAreaBoom(this, _sender.get(), holdTime, nullptr);
    });
    // The time-out runs from the launch, not from the blast, so the delay plus the 0.1 s window
    // has to fit within its 6 seconds.
    eng::Tween::Value(0.0f, 1.0f, kTimeOut, [](float) {}).SetLink(gameObject()).OnComplete([this] {
        ResetDetector();
    });
}

// The end point gives the heading, not the range: without an impact the missile flies on for the
// full time-out, so at speed 10 it covers about 60 units before its blast.
void AreaDetectorHandler::LaunchMissile(DetectorHandler* sender, float speed, eng::Vector3 endPosition) {
    BeginLaunch(sender, endPosition, true, false);
    _speed = speed;
    _endEffectName = "Explosion";
    eng::Tween::Value(0.0f, 1.0f, kTimeOut, [](float) {}).SetLink(gameObject()).OnComplete([this] {
        if (areaNode) areaNode->LaunchAreaBoom(this, _sender.get(), 0, nullptr);
    });
}

void AreaDetectorHandler::LaunchParabolaMissile(DetectorHandler* sender, float travelTime, eng::Vector3 endPosition,
                                                const std::string& endEffect) {
    const eng::Vector3 bending(static_cast<float>(eng::Random::Range(-5, 5)), static_cast<float>(eng::Random::Range(1, 3)),
                               static_cast<float>(eng::Random::Range(-5, 5)));
    LaunchParabolaMissile(sender, travelTime, endPosition, bending, endEffect.empty() ? "Explosion" : endEffect);
    ShowInstanceObject();
}

void AreaDetectorHandler::LaunchParabolaMissile(DetectorHandler* sender, float travelTime, eng::Vector3 endPosition,
                                                eng::Vector3 bending, const std::string& endEffect) {
    BeginLaunch(sender, endPosition, true, true);
    _speed = travelTime;
    arcBending_ = bending;
    arcTime_ = travelTime;
    arcStartTime_ = eng::Time::time();
    arcStart_ = transform()->position();
    _endEffectName = endEffect;
    // The tween's own value is not used. It supplies the repeated call and the end of the flight,
    // while the position comes from game time.
    eng::Tween::Value(0.0f, 3.0f, travelTime, [this](float) {
        const float now = eng::Time::time();
        transform()->SetPosition(ParabolaPoint(now));
        transform()->LookAt(ParabolaPoint(now + kLookAheadSeconds));
    })
        .SetLink(gameObject())
        .OnComplete([this] {
            if (areaNode) areaNode->LaunchAreaBoom(this, _sender.get(), 0, nullptr);
        });
}

// Adds the bend, scaled by half a sine wave, to the straight line from start to end. From (0,0,0)
// to (10,0,0) with a bend of (0,2,0), the halfway point is (5,2,0), and both ends stay unbent.
// Progress is clamped, so a look-ahead past the end stays on the end point, and a travel time of 0
// gives the end point at once.
eng::Vector3 AreaDetectorHandler::ParabolaPoint(float now) const {
    const float s = arcTime_ > 0 ? eng::Mathf::Clamp01((now - arcStartTime_) / arcTime_) : 1.0f;
    const float lift = std::sin(s * eng::Mathf::PI);
    return arcStart_ + (_endPosition - arcStart_) * s + arcBending_ * lift;
}

void AreaDetectorHandler::Update() {
    if (BattleManager::instance && BattleManager::instance->isPauseBattle()) return;
    // An arc is placed by its tween; moving it here too would push it off the curve.
    if (_isParabola) return;
    transform()->SetPosition(transform()->position() + transform()->forward() * (_speed * eng::Time::deltaTime()));
}

void AreaDetectorHandler::OnTriggerEnter(eng::Collider* other) {
    // the zone's contacts reach this object too when it carries the body; only the missile's
    // own collider, while on, makes an impact
    eng::Collider* own = myCollider();
    if (other == nullptr || own == nullptr || !own->enabled()) return;
    eng::GameObject* touched = other->gameObject();
    if (IgnoredTag(touched->tag())) return;
    // Units with the sender's tag do not stop the missile, and neither does anything without a
    // DetectorHandler.
    if (_sender && (touched == _sender->gameObject() || touched->tag() == _sender->gameObject()->tag())) return;
    if (touched->GetComponent<DetectorHandler>() == nullptr) return;
    // Switched off before the blast starts, so a second contact fails the check at the top.
    SetColliderOn(false);
    DetectData record;
    record.target = touched;
    if (areaNode) areaNode->LaunchAreaBoom(this, _sender.get(), 0, &record);
    _hitPosition = touched->transform()->position();
    PSEffectManager::Get().PSEffect(_endEffectName, _hitPosition);
    endEffectShown_ = true;
    // Stops an arc where it struck and drops a pending time-out.
    eng::Tween::Cancel(gameObject());
}

void AreaDetectorHandler::ReceiverTargets(const std::vector<DetectData>& targets) {
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) camera->ShakeCamera(kShakeSeconds);
    // Once the sender is gone the blast deals no damage, though the shake and the effect still
    // come.
    if (_sender) _sender->DamageAttach(targets);
    if (_endEffectName.empty()) return;
    // an impact showed the effect already; a time-out or the end of an arc shows it here
    if (!endEffectShown_) PSEffectManager::Get().PSEffect(_endEffectName, _hitPosition);
    // Comes last because `targets` refers to the zone's own list, which the reset empties.
    ResetDetector();
}

void AreaDetectorHandler::OnDestroy() { _sender = nullptr; }

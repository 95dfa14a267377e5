#pragma once
// The hero's steering: once per frame, after every component's per-frame work, the movement
// stick becomes the animator's run flag and the hero's facing. The hero is moved by the root
// motion of its run state, played at "RunMultiplier"; the facing turns with the follow camera,
// so pushing the stick up runs away from the camera. With a capsule of its own, the hero's root
// motion stops at solid colliders and slides along them.
#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Joystick.h"
#include "battle/session/BodyNode.h"

class AnimatorHandler;

class DetectorHandler;

class CharacterJoystickHandler : public eng::Behaviour, public eng::RootMotionReceiver {
public:
    static CharacterJoystickHandler* instance;

    bool IsMove = false;
    bool isKeyboard = false;
    float rotationSpeed = 100.0f;
    eng::Vector3 saveLastInput;

    DetectorHandler* detectorHandler();
    AnimatorHandler* animatorHandler();
    eng::Rigidbody* rigidBody();
    BodyNode* bodyNode();
    eng::Joystick* joystick();
    void set_joystick(eng::Joystick* stick) { _joystick = stick; }
    eng::Joystick* joystickCamera();
    void set_joystickCamera(eng::Joystick* stick) { _joystickCamera = stick; }

    eng::Vector3 GetInput();
    eng::Vector3 RotateWithView(eng::Vector3 input);
    bool CheckCanRotate();

    void SetCannotMoveTrue();
    void SetCannotMoveFalse();
    void SetSprintAttackTrue();
    void SetSprintAttackFalse();

    bool ApplyRootMotion(eng::Animator& animator, eng::Vector3 worldDeltaPosition,
                         eng::Quaternion deltaRotation) override;

protected:
    void OnAttached() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // The movement stick's two axes; scripted steering replaces it.
    virtual eng::Vector2 StickAxes();

private:
    void SetSprintAttack(bool on);

    eng::Handle<DetectorHandler> _detectorHandler;
    eng::Handle<AnimatorHandler> _animatorHandler;
    eng::Handle<eng::Rigidbody> _rigidbody;
    eng::Handle<BodyNode> _bodyNode;
    eng::Handle<eng::Joystick> _joystick;
    eng::Handle<eng::Joystick> _joystickCamera;
};

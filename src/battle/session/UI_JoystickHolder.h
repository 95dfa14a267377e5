#pragma once
// The battle input canvas's holder of the joystick controls. The battle interface shows and
// hides every battle control by switching `mainCanvas`.
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"

class UI_JoystickHolder : public eng::Behaviour {
public:
    static UI_JoystickHolder* instance;

    eng::Canvas* mainCanvas = nullptr;
    eng::CanvasGroup* CameraCanvas = nullptr;
    eng::Joystick* moveJoystick = nullptr;
    eng::Joystick* cameraJoystick = nullptr;

protected:
    void OnAttached() override;
    void OnDestroy() override;
};

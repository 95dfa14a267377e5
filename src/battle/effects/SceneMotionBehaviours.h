#pragma once
// Small components that spin, flip, float and sway scene objects. Turns counted per frame follow
// the frame rate by design; `Rotate` alone turns by time.
#include "platform/Engine.h"

class Rotate final : public eng::Behaviour {
public:
    static constexpr float kDegreesPerSecond = 100;
    eng::Vector3 angle;

protected:
    void Start() override;
    void Update() override;
};

// One full turn about the vertical every `interval` seconds.
class SelfRotateObject final : public eng::Behaviour {
public:
    float interval = 0.7f;
    float delayTime = 0;

protected:
    void Start() override;
};

class SelfRotateObject1 final : public eng::Behaviour {
public:
    float rotateSpeed = 1;

protected:
    void Update() override;
};

class AD_TowerDefence_SelfRotate final : public eng::Behaviour {
protected:
    void Update() override;
};

// Turns by a fixed step about 60 times a second between clickOn and clickOff.
class rotation final : public eng::Behaviour {
public:
    static constexpr float kStepSeconds = 0.0167f;
    float xRotation = 0;
    float yRotation = 0;
    float zRotation = 0;
    void clickOn();
    void clickOff();
    void rotate();

protected:
    void Awake() override;
    void Start() override { clickOn(); }
    void OnDisable() override { clickOff(); }
};

class SuperRandomRotate final : public eng::Behaviour {
protected:
    void Awake() override;
};

class SuperRandomRotate_90Degree final : public eng::Behaviour {
protected:
    void Awake() override;
};

class SuperRandomRotate_Child final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> rotateObject;

protected:
    void Awake() override;
};

class SuperOnEnableRandomRotate final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> obj;
    bool customRange = false;
    int range1 = 0;
    int range2 = 0;

protected:
    void OnEnable() override;
};

class SuperAwakeRandomFlipX final : public eng::Behaviour {
protected:
    void Awake() override;
};

class SuperOnEnableRandomFlipZ final : public eng::Behaviour {
protected:
    void OnEnable() override;
};

class SelfFloating3D final : public eng::Behaviour {
public:
    float floatingY = 0.5f;
    float period = 0.6f;
    float initalY = 0;

protected:
    void Awake() override;
    void Start() override;
};

class SelfREpeatMoveUI_3D final : public eng::Behaviour {
public:
    float max_X = 0;
    float max_Y = 0;
    float interval = 0.7f;
    float delayTime = 0;

protected:
    void Start() override;
};

#pragma once
// Components that animate an interface element for as long as it lives: pumping, swaying,
// fading rings, flashing, spinning, scaling, glowing and a punch that shrinks back. Each starts
// when its object starts; their tweens are linked to the element's object, so they end with it.
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class SelfPumpingImage final : public eng::Behaviour {
public:
    float delay_Call = 0.0f;
    float Move_Y = 9.0f;
    // Leaves the element where it is.
    void Stop();

protected:
    void Start() override;
};

class SelfRepeatMoveUI final : public eng::Behaviour {
public:
    float max_X = 0.0f;
    float max_Y = 0.0f;
    float interval = 0.7f;
    float delayTime = 0.0f;

protected:
    void Start() override;
};

class SelfFadingScaleImage final : public eng::Behaviour {
public:
    float ScaleValue = 1.1f;
    float AlphaFromValue = 1.0f;

protected:
    void Start() override;
};

class SelfFlashingUIText final : public eng::Behaviour {
public:
    float timeToFade = 0.4f;

protected:
    void Start() override;

private:
    eng::Handle<eng::RectTransform> _recg;
};

class SelfFlashingUIImage final : public eng::Behaviour {
public:
    float timeToFade = 0.4f;
    float targetAlpha = 0.0f;
    bool isCanvasGroup = false;

protected:
    void Start() override;
};

class SelfRotatingImage final : public eng::Behaviour {
public:
    float interval = 0.7f;
    float delayTime = 0.0f;

protected:
    void Start() override;
};

class SelfScalingImage final : public eng::Behaviour {
public:
    float scale = 1.1f;
    float interval = 1.0f;

protected:
    void Start() override;
};

class SelfFlashingItemLight final : public eng::Behaviour {
protected:
    void Start() override;
};

// Set currentScale above defaultSize to punch; it shrinks back by 0.02 a frame.
class SelfPunchUI final : public eng::Behaviour {
public:
    float defaultSize = 1.0f;
    float currentScale = 1.0f;

protected:
    void Update() override;
};

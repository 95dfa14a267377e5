#pragma once
// The game's canvas scaler and the components that fit canvases and panels to the screen's
// aspect band (tablet, phone, tall phone).
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "battle/effects/SuperQuality.h"

enum class AspectBand { Tablet, Phone, TallPhone };
// The band of a proportion (full height / full width): tablet up to 1.4, tall phone from 2.
AspectBand AspectBandOf(float proportion);

// Computes the canvas scale as the engine's scaler does, but only on enable, on its first frame
// and about a second later, instead of every frame.
class SuperCanvasScaler final : public eng::Behaviour {
public:
    enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };
    static constexpr float kLogBase = 2.0f;

    eng::ScaleMode m_UiScaleMode = eng::ScaleMode::ConstantPixelSize;
    float m_ReferencePixelsPerUnit = 100.0f;
    float m_ScaleFactor = 1.0f;
    eng::Vector2 m_ReferenceResolution{800.0f, 600.0f};
    eng::ScreenMatchMode m_ScreenMatchMode = eng::ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;
    Unit m_PhysicalUnit = Unit::Points;
    float m_FallbackScreenDPI = 96.0f;
    float m_DefaultSpriteDPI = 96.0f;
    float m_DynamicPixelsPerUnit = 1.0f;
    int smartCounter = 0;
    float timer = 1.0f;

    float matchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void set_matchWidthOrHeight(float value) { m_MatchWidthOrHeight = eng::Mathf::Clamp01(value); }
    eng::Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void set_referenceResolution(eng::Vector2 value) { m_ReferenceResolution = value; }

    void Handle();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetScaleFactor(float factor);
    void SetReferencePixelsPerUnit(float value);
    eng::Canvas* m_Canvas = nullptr;
    float m_PrevScaleFactor = 1.0f;
    float m_PrevReferencePixelsPerUnit = 100.0f;
};

// Picks the canvas's match value by aspect band; refits when the resolution manager asks.
class CanvasScaler_IphoneOrIpad final : public ScalableCanvas {
public:
    float ipadScale = 0.0f;
    float iphoneScale = 0.0f;
    float newIphoneScale = 0.0f;
    float delayTime = 0.05f;
    bool isDelay = false;
    int enableCount = 0;

    void doThisAgain() override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void FirstFit();
    float MatchForBand() const;
};

// Shows the object of the screen's aspect band and hides the other two.
class IphoneOrIpad_Enable final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> ipadObject;
    eng::Handle<eng::GameObject> iphoneObject;
    eng::Handle<eng::GameObject> newIphoneObject;

protected:
    void OnEnable() override;
};

// Moves a panel down on the notched phone screens, once.
class SuperMoveCanvas_Iphone final : public eng::Behaviour {
public:
    int plus = 0;
    bool movedown = false;
    bool done = false;
    int ScreenHeight = 0;
    eng::RectTransform* ui = nullptr;
    void Undo();

protected:
    void OnEnable() override;

private:
    bool shifted_ = false;  // Undo takes back only a shift that was made
};

// Moves a panel on tablet screens, once.
class SuperMoveCanvas_Ipad final : public eng::Behaviour {
public:
    int plus = 0;
    bool movedown = false;
    bool moveup = false;
    bool done = false;
    eng::RectTransform* ui = nullptr;

protected:
    void OnEnable() override;
};

// Fits the height on screens wider than the 1334 x 750 reference, the width otherwise.
class ScreenScaleSetter final : public eng::Behaviour {
public:
    static constexpr float referenceRatio = 1.7786666f;
    static constexpr eng::Vector2 scRatio{1334.0f, 750.0f};
    // taken once per run, at the first use
    static float screenWidth();
    static float screenHeight();

protected:
    void Start() override;
};

// Sizes its rectangle relative to a reference rectangle.
class SuperUIRatio final : public eng::Behaviour {
public:
    eng::Handle<eng::RectTransform> referenceUI;
    float ratio = 0.0f;
    float plus = 0.0f;
    float delayTime = 0.05f;
    bool isDelay = false;
    bool heightByHeightRatio = false;
    bool widthByWidthRatio = false;
    bool heightByWidthRatio = false;
    bool widthByHeightRatio = false;
    bool heightByHeightPlus = false;
    float screenwidth = 0.0f;
    float screenheight = 0.0f;

    void doThis();

protected:
    void OnEnable() override;
};

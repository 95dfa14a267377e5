#pragma once
// The graphics quality level turned into a render size, frame-time limits and an orientation,
// and the gates on scene objects that hide, remove or create things at low levels.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "battle/session/MapLoadingHooks.h"

class SuperQuality_UIDisabler;
namespace eng {
class Image;
class Animation;
}  // namespace eng

// A canvas fitted to the screen's shape: the resolution manager has it fit again once the
// render size has changed. The canvases themselves belong to the interface.
class ScalableCanvas : public eng::Behaviour {
public:
    virtual void doThisAgain() = 0;
};

// The one resolution manager of the game.
class SuperQuality_Resolution final : public eng::Behaviour {
public:
    static inline SuperQuality_Resolution* instance = nullptr;

    int initialWidth = 0, initialHeight = 0;
    int originalWidth = 0, originalHeight = 0;
    float proportion = 0.0f;
    int changedWidth = 0, changedHeight = 0;
    bool android = false;
    bool IOS = false;
    bool editor = false;
    int counter = 0;
    // the engine has no separate particle step; the limit is kept here for the effects that ask
    float maximumParticleDeltaTime = 0.04f;
    std::vector<eng::Handle<ScalableCanvas>> newScalableUI;
    std::vector<eng::Handle<SuperQuality_UIDisabler>> uiObject;

    void Landscape();
    void Portrait();
    void checkResolution();
    void changeResolution();
    void changeCanvasResolution();

    // The render size and time limits of a level; any level outside 0 to 3 renders at full size.
    struct LevelSettings { double divisor; float maxDeltaTime; float maxParticleDeltaTime; };
    static LevelSettings SettingsOf(int level);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // the loader's call that empties the quality-controlled list before a scene loads
    MapLoadingHook clearControl_;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

// Hides or removes its object below the levels it is allowed at.
class SuperQuality final : public eng::Behaviour {
public:
    bool LowQuality = false;
    bool MidQuality = false;
    bool HighQuality = true;
    bool destroyMe = false;
    float delay = 0.0f;
    void Check();

protected:
    void OnEnable() override;
};

// Hides lists of objects at the low (exactly 1) and middle levels.
class SuperQuality_Disabler final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::GameObject>> disableInLowQuality;
    std::vector<eng::Handle<eng::GameObject>> disableInMidQuality;
    void Check();

protected:
    void OnEnable() override;
};

// Turns interface pieces off at or below a level and on above it; the resolution manager asks
// again after every level change.
class SuperQuality_UIDisabler final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::GameObject>> objectHere;
    std::vector<eng::Handle<eng::Image>> imageHere;
    std::vector<eng::Handle<eng::Animation>> animationHere;
    int defaultDisableQuality = 1;
    int lastQuality = 999;
    void CheckQuality();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool started_ = false;
};

// Lowers the bone influences of its object's skinned mesh at the low and middle levels: each
// flag set, in the order 1, 2, 4, gives its count, so the last one set wins.
class SuperQuality_SkinnedMesh final : public eng::Behaviour {
public:
    bool Low1 = false, Low2 = false, Low4 = false;
    bool Mid1 = false, Mid2 = false, Mid4 = false;
    void Check();

protected:
    void OnEnable() override;
};

// Creates a copy of a template at the levels that can afford it.
class SuperQualityCreate final : public eng::Behaviour {
public:
    int createSettingNum = 0;
    eng::Prefab createObj;
    std::string CreatePath;
    bool NoDestroy = false;

protected:
    void Awake() override;
};

// Forces the highest level for this run (the preference is left as it is).
class SuperDefaultQuality final : public eng::Behaviour {
protected:
    void Awake() override;
    void Start() override;
};

// Steps a level 0, 1, 2, 3, 4, 0, ... for the settings screens.
int NextQualityLevel(int level);

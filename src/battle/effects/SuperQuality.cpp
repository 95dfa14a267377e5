/*
 * Applies the level in GameSettings::QualitySettingNum to the screen and to scene objects. The
 * resolution manager works in delayed steps: checkResolution picks the full size for the
 * orientation, changeResolution divides it and sets the time limits, and changeCanvasResolution
 * refits the interface. The gates read the same level when they wake, start or are enabled.
 * Interface disablers also join the manager's uiObject list, so that its last step asks them
 * again.
 */
#include "battle/effects/SuperQuality.h"

#include "battle/effects/RefittedPager.h"

#include <algorithm>

#include "battle/effects/CameraHelpers.h"
#include "battle/effects/ObjectQualityReducer.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/maps/UILoadingManager.h"
#include "battle/session/v3rdPersonCamera.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Renderer.h"
#include "platform/anim/Animation.h"
#include "platform/core/Device.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "data/profile/QV_PlayerPref.h"

namespace {
// Each step of a size change waits this long. Counted from checkResolution, the resolution changes
// after 0.1 s, the canvases after 0.2 s, and the pager is fitted a second time after 0.4 s.
constexpr float kStepDelay = 0.1f;
// the pager is laid out again once more after the canvases have settled at the new size
constexpr float kPagerRefitAgainDelay = 0.2f;
constexpr char kRotateKey[] = "PP_ScreenRotate";

int Level() { return GameSettings::QualitySettingNum; }

// The home pager, when the home scene is up, lays itself out for the new size.
void RefitPager() {
    if (RefittedPager* pager = eng::World::Get().Service<RefittedPager>()) pager->RefitToScreen();
}

// Handles whose object is gone are swept out along with the caller's own entry.
template <typename T>
void EraseSelf(std::vector<eng::Handle<T>>& list, const T* self) {
    list.erase(std::remove_if(list.begin(), list.end(), [self](const auto& h) { return !h || h.get() == self; }),
               list.end());
}
}  // namespace

// A level outside the range also restarts at 0: 3 gives 4, while 4, 7 and -1 give 0.
int NextQualityLevel(int level) { return level >= 4 || level < 0 ? 0 : level + 1; }

// ---- SuperQuality_Resolution ----

SuperQuality_Resolution::LevelSettings SuperQuality_Resolution::SettingsOf(int level) {
    // Lower levels render smaller and allow longer time steps. A 1080 by 2400 screen becomes 360
    // by 800 at level 0 and 900 by 2000 at level 3.
    switch (level) {
        case 0: return {3.0, 0.75f, 0.12f};
        case 1: return {2.0, 0.65f, 0.10f};
        case 2: return {1.5, 0.55f, 0.08f};
        case 3: return {1.2, 0.45f, 0.06f};
        default: return {1.0, 0.35f, 0.04f};
    }
}

void SuperQuality_Resolution::Awake() {
    instance = this;
    // Selects the branch of checkResolution that sorts the two sides and follows the saved
    // orientation.
    android = true;
    eng::Application::SetTargetFrameRate(60);
    clearControl_ = MapLoadingHook(MapLoadingHooks::clearQualityControl, [] { ObjectQualityReducer::ClearControl(); });
}

void SuperQuality_Resolution::OnDestroy() {
    clearControl_.GiveBack();
    if (instance == this) instance = nullptr;
}

void SuperQuality_Resolution::Start() {
    // The size is read here, before this class first changes the resolution, and every later
    // change divides it anew. Going from level 1 to level 0 on a 1080-wide screen therefore gives
    // 360, not a third of the already halved 540.
    initialWidth = eng::Screen::width();
    initialHeight = eng::Screen::height();
    // Without a saved choice the current orientation is kept and no preference is written; the
    // other two paths save theirs again before they set the size.
    if (!eng::PlayerPrefs::HasKey(kRotateKey)) checkResolution();
    else if (QV_PlayerPref::GetScreenRotateOn()) Landscape();
    else Portrait();
}

void SuperQuality_Resolution::Landscape() {
    QV_PlayerPref::SetScreenRotateOn(true);
    eng::Screen::SetOrientation(eng::ScreenOrientation::LandscapeLeft);
    checkResolution();
}

void SuperQuality_Resolution::Portrait() {
    QV_PlayerPref::SetScreenRotateOn(false);
    eng::Screen::SetOrientation(eng::ScreenOrientation::Portrait);
    checkResolution();
}

void SuperQuality_Resolution::checkResolution() {
    if (editor) {
        originalWidth = initialWidth;
        originalHeight = initialHeight;
    }
    if (android || IOS) {
        // After the swap initialWidth holds the shorter side, however the device was held at the
        // start. A 2400 by 1080 reading gives 1080 by 2400 in portrait and 2400 by 1080 in
        // landscape, with proportions of about 2.22 and 0.45.
        if (initialHeight < initialWidth) std::swap(initialWidth, initialHeight);
        const bool landscape = QV_PlayerPref::GetScreenRotateOn();
        originalWidth = landscape ? initialHeight : initialWidth;
        originalHeight = landscape ? initialWidth : initialHeight;
    }
    proportion = originalWidth > 0 ? static_cast<float>(originalHeight) / static_cast<float>(originalWidth) : 0.0f;
    eng::Handle<SuperQuality_Resolution> self = this;
    eng::Tween::DelayedCall(this, kStepDelay, [self] {
        if (self) self->changeResolution();
    });
}

void SuperQuality_Resolution::changeResolution() {
    // The level is read when the delayed step runs, so a change made during the wait is already
    // included.
    const LevelSettings settings = SettingsOf(Level());
    // in double, so that 1080 / 1.2 stays 900 rather than falling to 899
    changedWidth = static_cast<int>(originalWidth / settings.divisor);
    changedHeight = static_cast<int>(originalHeight / settings.divisor);
    eng::World::Get().time().maximumDeltaTime = settings.maxDeltaTime;
    maximumParticleDeltaTime = settings.maxParticleDeltaTime;
    eng::Screen::SetResolution(changedWidth, changedHeight, true);
    eng::Handle<SuperQuality_Resolution> self = this;
    eng::Tween::DelayedCall(this, kStepDelay, [self] {
        if (self) self->changeCanvasResolution();
    });
}

void SuperQuality_Resolution::changeCanvasResolution() {
    // a member may have gone between the two steps; the lists hold handles for that reason
    for (auto canvas : std::vector(newScalableUI))
        if (canvas) canvas->doThisAgain();
    // Like the canvas loop, this walks a copy, so a member that joins or leaves the list during a
    // call does not disturb the iteration.
    for (auto disabler : std::vector(uiObject))
        if (disabler) disabler->CheckQuality();
    // the loading floor is no listed canvas: it is fitted here whenever it stands
    if (UILoadingManager* floor = UILoadingManager::instance; floor && floor->display)
        if (auto* fit = floor->display->GetComponent<ScalableCanvas>()) fit->doThisAgain();
    // the move stick keeps its new place as the one it returns to after a touch
    if (UI_JoystickHolder* holder = UI_JoystickHolder::instance; holder && holder->moveJoystick)
        holder->moveJoystick->Relayout();
    if (v3rdPersonCamera* follow = v3rdPersonCamera::instance())
        if (auto* fov = follow->GetComponent<MainCamera_IphoneOrIpad>()) fov->Apply();
    RefitPager();
    // The call captures nothing and looks the pager up again, so it does no work if the home scene
    // has closed by then.
    eng::Tween::DelayedCall(this, kPagerRefitAgainDelay, [] { RefitPager(); });
}

// ---- gates ----

void SuperQuality::OnEnable() {
    if (delay <= 0.0f) {
        Check();
        return;
    }
    eng::Handle<SuperQuality> self = this;
    eng::Tween::DelayedCall(this, delay, [self] {
        if (self) self->Check();
    });
}

void SuperQuality::Check() {
    const int level = Level();
    // Levels up to 1 need LowQuality, level 2 needs MidQuality, and 3 or more always pass. The
    // check only takes objects away: one hidden here stays hidden until other code activates it,
    // which runs the check again.
    const bool unwanted = (level <= 1 && !LowQuality) || (level == 2 && !MidQuality);
    if (!unwanted) return;
    if (destroyMe) eng::Object::Destroy(gameObject());
    else gameObject()->SetActive(false);
}

void SuperQuality_Disabler::OnEnable() { Check(); }

void SuperQuality_Disabler::Check() {
    const int level = Level();
    auto hide = [](auto& list) {
        for (auto& o : list)
            if (o) o->SetActive(false);
    };
    // Level 1 hides both lists, so an object unwanted at both levels need only be in the middle
    // one.
    if (level == 1) {
        hide(disableInLowQuality);
        hide(disableInMidQuality);
    } else if (level == 2) {
        hide(disableInMidQuality);
    }
}

void SuperQuality_UIDisabler::Start() {
    started_ = true;
    // The manager sets its instance in Awake, ahead of this Start. The search keeps a disabler
    // from being listed twice, and without a manager the delayed check below still runs once.
    if (auto* manager = SuperQuality_Resolution::instance) {
        auto& list = manager->uiObject;
        if (std::none_of(list.begin(), list.end(), [this](const auto& h) { return h.get() == this; }))
            list.emplace_back(this);
    }
    eng::Handle<SuperQuality_UIDisabler> self = this;
    eng::Tween::DelayedCall(this, kStepDelay, [self] {
        if (self) self->CheckQuality();
    });
}

void SuperQuality_UIDisabler::OnEnable() {
    if (!started_) return;  // the start covers the first enabling
    eng::Handle<SuperQuality_UIDisabler> self = this;
    eng::Tween::DelayedCall(this, kStepDelay, [self] {
        if (self) self->CheckQuality();
    });
}

void SuperQuality_UIDisabler::OnDestroy() {
    if (auto* manager = SuperQuality_Resolution::instance) EraseSelf(manager->uiObject, this);
}

void SuperQuality_UIDisabler::CheckQuality() {
    const int level = Level();
    // The starting value 999 lets the first check through. Later checks at an unchanged level
    // return here and leave alone what other code has switched since.
    if (level == lastQuality) return;
    lastQuality = level;
    // With the default limit of 1, levels 0 and 1 turn the pieces off and 2 or more turn them on.
    const bool on = level > defaultDisableQuality;
    for (auto& o : objectHere)
        if (o) o->SetActive(on);
    for (auto& image : imageHere)
        if (image) image->set_enabled(on);
    for (auto& animation : animationHere)
        if (animation) animation->set_enabled(on);
}

void SuperQuality_SkinnedMesh::OnEnable() { Check(); }

void SuperQuality_SkinnedMesh::Check() {
    const int level = Level();
    // Other levels leave the mesh as it is, and so does a level with no flag set. With Low1 and
    // Low4 both set, level 1 ends at 4.
    if (level != 1 && level != 2) return;
    auto* mesh = gameObject()->GetComponent<eng::SkinnedMeshRenderer>();
    if (mesh == nullptr) return;
    const bool low = level == 1;
    if (low ? Low1 : Mid1) mesh->quality = 1;
    if (low ? Low2 : Mid2) mesh->quality = 2;
    if (low ? Low4 : Mid4) mesh->quality = 4;
}

void SuperQualityCreate::Awake() {
    if (Level() < createSettingNum) {
        eng::Object::Destroy(gameObject());
        return;
    }
    // A template assigned directly wins over the path, which is loaded only when there is none.
    eng::Prefab source = createObj ? createObj : eng::Resources::LoadTemplate(CreatePath);
    if (source) {
        eng::GameObject* copy =
            source.Instantiate(transform()->position(), eng::Quaternion::identity(), transform());
        if (copy) copy->transform()->SetLocalScale(eng::Vector3{1.0f, 1.0f, 1.0f});
    } else {
        eng::Log::ErrorF("SuperQualityCreate: no template at \"{0}\"", CreatePath);
    }
    // The copy was created under this object's transform, so it goes too when the object is
    // destroyed after three seconds, unless NoDestroy is set.
    if (!NoDestroy) eng::Object::Destroy(gameObject(), 3.0f);
}

void SuperDefaultQuality::Awake() { GameSettings::QualitySettingNum = 4; }
// Writing the level again here also replaces one that another component set in its own Awake.
void SuperDefaultQuality::Start() { GameSettings::QualitySettingNum = 4; }

/*
 * Covers the screen with a picture of the area while a map loads, then fades it away.
 * BuildLoadingFloor creates the canvas and the floor, hands the animator and image to the manager,
 * and leaves the floor switched off. EnableLoadingFloor chooses the picture, switches the floor on
 * and starts the fade in; DisableLoadingFloor starts the fade out and switches the floor off after
 * a delay. The manager sits on the holder above the canvas, so it stays active while the floor is
 * off.
 */
#include "battle/session/maps/UILoadingManager.h"

#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapLoadingHooks.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Null until a manager wakes and again once that manager is destroyed, so users must check it.
UILoadingManager* UILoadingManager::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { UILoadingManager::instance = nullptr; });

std::shared_ptr<eng::AnimatorController> LoadingFloorController() {
    auto controller = std::make_shared<eng::AnimatorController>("LoadingFloor");
    // The trigger names must match the strings passed to SetTrigger below.
    controller->AddParameter("1", eng::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("2", eng::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", eng::AnimationClipData::Make("LoadingIdle", 1.0f, true));
    layer.AddState("FadeIn", eng::AnimationClipData::Make("LoadingFadeIn", 0.3f));
    // The clip lasts exactly as long as DisableLoadingFloor waits, so the floor goes off when the
    // fade ends. Keep both on the one constant.
    layer.AddState("FadeOut", eng::AnimationClipData::Make("LoadingFadeOut", UILoadingManager::kHideDelay));
    layer.AddAnyStateTransition("FadeIn").If("1");
    layer.AddAnyStateTransition("FadeOut").If("2");
    return controller;
}

// Anchors in opposite corners with no extra size make the rect fill its parent; the caller may
// then inset it.
eng::RectTransform* Stretch(eng::GameObject* go) {
    auto* rect = go->UseTransform<eng::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return rect;
}

}  // namespace

void UILoadingManager::Awake() { instance = this; }

void UILoadingManager::OnDestroy() {
    // The delayed hide is bound to this object, so this drops one still waiting.
    eng::Tween::Cancel(gameObject());
    if (AniController) eng::Tween::Cancel(AniController->gameObject());
    // A newer manager may already have taken the slot, and it must not be cleared then.
    if (instance == this) instance = nullptr;
}

// Area 3 gives "Maps/Landscape_800003", or "Maps/Dark/Landscape_800003" when dark. The extension
// is left to the file lookup.
std::string UILoadingManager::LandscapePath(int area, bool dark) {
    return eng::Format("{0}{1}", dark ? "Maps/Dark/Landscape_" : "Maps/Landscape_", 800000 + area);
}

// Stays true during the fade out, since the floor is switched off only after the delay.
bool UILoadingManager::floorShown() const { return AniController && AniController->gameObject()->activeSelf(); }

void UILoadingManager::EnableLoadingFloor() {
    // Without an area the picture stays as it was.
    std::optional<int> area = BattleScreens::Get().LandscapeArea();
    if (area && landscapeImage1) {
        const std::string path = LandscapePath(*area, BattleManager::isDarkMode);
        // a picture that does not exist leaves the image empty rather than showing the last area's
        landscapeImage1->SetSprite(eng::Resources::FindFile(path, {".png", ".jpg"}) ? path : std::string());
    }
    if (AniController) {
        // The floor goes on first, as an animator on an inactive object does not run.
        AniController->gameObject()->SetActive(true);
        AniController->SetTrigger("1");
    }
    // the banners at the top would stand over the floor: they go back to their pool
    MapLoadingHooks::exitTopNotices.Invoke();
}

void UILoadingManager::DisableLoadingFloor() {
    if (!AniController) return;
    AniController->SetTrigger("2");
    // A handle rather than a pointer, because the floor may be destroyed before the delay is over.
    eng::Handle<eng::GameObject> floor = AniController->gameObject();
    eng::Tween::DelayedCall(gameObject(), kHideDelay, [floor] {
        if (floor) floor->SetActive(false);
    });
}

namespace map_content {

UILoadingManager* BuildLoadingFloor(eng::Transform* parent) {
    eng::GameObject* holder = eng::GameObject::Create("UILoadingManager", parent);
    eng::GameObject* canvasObject = eng::GameObject::Create("LoadingCanvas", holder->transform());
    auto* canvas = canvasObject->AddComponent<eng::Canvas>();
    canvas->SetRenderMode(eng::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(900);

    eng::GameObject* floor = eng::GameObject::Create("LoadingFloor", canvasObject->transform());
    Stretch(floor);
    auto* cover = floor->AddComponent<eng::Image>();
    // Fully opaque, so the scene stays hidden even when there is no picture.
    cover->SetColor(eng::Color(0.08f, 0.09f, 0.12f, 1));
    auto* animator = floor->AddComponent<eng::Animator>(LoadingFloorController());

    eng::GameObject* picture = eng::GameObject::Create("Landscape", floor->transform());
    auto* pictureRect = Stretch(picture);
    // The deeper margin at the bottom leaves room for the label, which spans 40 to 80 there.
    pictureRect->SetOffsetMin({40, 120});
    pictureRect->SetOffsetMax({-40, -40});
    auto* landscape = picture->AddComponent<eng::Image>();
    landscape->SetPreserveAspect(true);

    eng::GameObject* label = eng::GameObject::Create("Loading", floor->transform());
    auto* labelRect = label->UseTransform<eng::RectTransform>();
    labelRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    labelRect->SetAnchoredPosition({0, 60});
    labelRect->SetSizeDelta({400, 40});
    auto* text = label->AddComponent<eng::Text>();
    text->SetText("Loading...");

    // The manager wakes inside this call, before the fields below are set, so Awake must not use
    // them.
    auto* manager = holder->AddComponent<UILoadingManager>();
    manager->AniController = animator;
    manager->landscapeImage1 = landscape;
    // the display is the floor's canvas: a fitting component on it refits with the resolution
    manager->display = canvasObject;
    floor->SetActive(false);
    return manager;
}

}  // namespace map_content

#include "screens/ui/UI_SharedBackground.h"

#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void UI_SharedBackground::BuildStandIn(eng::GameObject& root) {
    root.UseTransform<eng::RectTransform>();
    root.AddComponent<eng::Canvas>();
    auto* group = eng::GameObject::Create("Backdrop", root.transform());
    auto* rt = group->UseTransform<eng::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    group->AddComponent<eng::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    auto* fade = group->AddComponent<eng::CanvasGroup>();
    root.AddComponent<UI_SharedBackground>()->canvasGroup = fade;
}

UI_SharedBackground* UI_SharedBackground::instance() {
    if (_instance) return _instance;
    eng::Prefab prefab = eng::Resources::LoadTemplate(kTemplate);
    if (!prefab) {
        eng::Resources::RegisterTemplate(kTemplate, &BuildStandIn);
        prefab = eng::Resources::LoadTemplate(kTemplate);
    }
    eng::GameObject* copy = prefab.Instantiate();
    UI_SharedBackground* backdrop = copy ? copy->GetComponent<UI_SharedBackground>() : nullptr;
    if (!backdrop) {
        eng::Log::ErrorF("UI_SharedBackground: template {0} has no backdrop", kTemplate);
        if (copy) eng::Object::Destroy(copy);
        return nullptr;
    }
    _instance = backdrop;
    backdrop->Prepare();
    return backdrop;
}

// Starts transparent and inactive, so nothing shows until SetBackground(true).
void UI_SharedBackground::Prepare() {
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(0.0f);
    canvasGroup->gameObject()->SetActive(false);
}

void UI_SharedBackground::SetBackground(bool active) {
    if (!canvasGroup) return;
    eng::CanvasGroup* group = canvasGroup.get();
    // Stops the fade still running, so that two fades do not drive the same alpha.
    eng::Tween::Cancel(group);
    if (active) {
        // A fade-out's pending drop would take the backdrop away while it is shown again.
        if (pendingDrop_) eng::Tween::Cancel(pendingDrop_);
        pendingDrop_ = 0;
        group->SetAlpha(0.0f);
        group->gameObject()->SetActive(true);
        eng::Tween::Fade(static_cast<eng::Fadeable*>(group), 1.0f, 0.4f);
        return;
    }
    // The group may be gone when the fade ends, so the callback tests a handle instead of using
    // the raw pointer.
    eng::Handle<eng::CanvasGroup> held = group;
    eng::Tween::Fade(static_cast<eng::Fadeable*>(group), 0.0f, 0.4f).OnComplete([held] {
        if (held) held->gameObject()->SetActive(false);
    });
    if (pendingDrop_) return;  // the drop of the first fade-out stands
    eng::GameObject* self = gameObject();
    // The fade takes 0.4 s and the drop comes at 1 s, so the group is already inactive when its
    // object goes.
    pendingDrop_ = eng::Tween::DelayedCall(self, 1.0f, [self] { eng::Object::Destroy(self); }).id();
}

void UI_SharedBackground::OnDestroy() {
    // The comparison keeps a dying older copy from clearing a newer one's registration.
    if (_instance == this) _instance = nullptr;
}

/*
 * Shows one child of a holder object at a time, with its name in a text, and switches the scene
 * between day and night. Start() collects the children, the keys read in Update() move the active
 * index, and Show() then applies that index to the whole list.
 */
#include "battle/effects/UIController.h"

#include "platform/render/Light.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/ui/Text.h"

void UIController::Start() {
    prefabs.clear();
    if (prefabHolder) {
        for (eng::Transform* child : prefabHolder->transform()->children()) prefabs.emplace_back(child->gameObject());
    }
    Show();
}

void UIController::Update() {
    if (eng::Input::GetKeyDown(eng::KeyCode::Q)) SetDay();
    if (eng::Input::GetKeyDown(eng::KeyCode::E)) SetNight();
    if (eng::Input::GetKeyDown(eng::KeyCode::A)) ChangeEffect(true);
    if (eng::Input::GetKeyDown(eng::KeyCode::D)) ChangeEffect(false);
}

void UIController::Show() {
    for (int i = 0; i < static_cast<int>(prefabs.size()); ++i) {
        // An empty entry is skipped but keeps its place, so the indices of the others do not
        // shift.
        if (!prefabs[i]) continue;
        prefabs[i]->SetActive(i == activeNumber);
        if (i == activeNumber && text) text->SetText(prefabs[i]->name());
    }
}

// The engine has no reflection probes: the sky and the light are all that change.
void UIController::SetDay() {
    if (directionalLight) directionalLight->set_enabled(true);
    if (reflectionProbe) reflectionProbe->RenderProbe();
    eng::RenderSettings::Current().skybox = daySkyboxMaterial;
}

void UIController::SetNight() {
    if (directionalLight) directionalLight->set_enabled(false);
    if (reflectionProbe) reflectionProbe->RenderProbe();
    eng::RenderSettings::Current().skybox = nightSkyboxMaterial;
}

void UIController::ChangeEffect(bool next) {
    const int count = static_cast<int>(prefabs.size());
    if (count == 0) return;
    // Adding the count before the remainder keeps the index from going negative: with 5 effects,
    // stepping back from 0 gives (0 + 4) % 5 = 4, and stepping on from 4 gives 0.
    activeNumber = next ? (activeNumber + 1) % count : (activeNumber + count - 1) % count;
    Show();
}

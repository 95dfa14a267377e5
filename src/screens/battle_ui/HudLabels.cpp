/*
 * Four independent label behaviours. The kill count is pushed in by a caller through PlayEffect,
 * the two camera-facing labels correct their rotation on every tick, and the rival's name is drawn
 * anew each time its object is enabled.
 */
#include "screens/battle_ui/HudLabels.h"

#include <iterator>

#include "battle/session/v3rdPersonCamera.h"
#include "data/content/StaticPlayerIconData.h"
#include "data/profile/SimNames.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"

void UIKillEffectHandler::PlayEffect(int in_numberOfKill) {
    const std::string count = std::to_string(in_numberOfKill);
    if (killCountText) killCountText->SetText(count);
    if (killCountEffectText) killCountEffectText->SetText(count);
    if (uiAnimation) {
        // Rewinding first makes a kill that lands during the pop start it over instead of letting
        // it run on.
        uiAnimation->Rewind();
        uiAnimation->Play(kClip);
    }
}

void Game3DLabelHandler::FixedUpdate() {
    if (eng::Camera* camera = eng::Camera::main()) transform()->LookAt(camera->transform()->position());
}

void RivalNameLookAtCamera::Update() {
    v3rdPersonCamera* camera = v3rdPersonCamera::instance();
    if (!camera) return;
    // Only the pitch is taken; yaw and roll are set to zero in world space, so the label does not
    // turn with its rival.
    const float pitch = camera->transform()->eulerAngles().x;
    transform()->SetRotation(eng::Quaternion::Euler(eng::Vector3(pitch, 0, 0)));
}

std::string RivalRandomName::PickName() {
    // The upper bound of the integer Range is exclusive: this gives 0 or 1, and the draws below
    // stay within their lists.
    if (eng::Random::Range(0, 2) == 0) {
        const int first = eng::Random::Range(0, static_cast<int>(std::size(kSimNameOneWords)));
        const int second = eng::Random::Range(0, static_cast<int>(std::size(kSimNameTwoWords)));
        return std::string(kSimNameOneWords[first]) + " " + kSimNameTwoWords[second];
    }
    const std::vector<std::string>& fakes = StaticPlayerIconData::FakeName();
    // the list is filled at start-up; before that the two-word form stands in
    if (fakes.empty()) return std::string(kSimNameOneWords[0]) + " " + kSimNameTwoWords[0];
    return fakes[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(fakes.size())))];
}

void RivalRandomName::OnEnable() {
    if (!font_Name) return;
    font_Name->SetText(PickName());
    // Copies the first label's text, since a second PickName would give the two labels different
    // names.
    if (font_Name2) font_Name2->SetText(font_Name->text());
}

/*
 * Points an arrow from the hero towards a target and colours it by distance, while the instruction
 * calls keep the flags that go with it. TargetArrowHandler moves the arrow to the hero each frame
 * it is shown; UISpeechManager::Update turns and tints it at intervals of kUpdateSeconds. The
 * instruction methods do not touch the arrow's visibility themselves: they clear onArrow, and the
 * next due Update hides the group.
 */
#include "screens/battle_ui/UISpeechManager.h"

#include <cmath>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleManager.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

UISpeechManager* UISpeechManager::instance = nullptr;
std::string UISpeechManager::meterString;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    UISpeechManager::instance = nullptr;
    UISpeechManager::meterString.clear();
});

// Null when there is no battle or no hero, so callers must check it.
DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }
}  // namespace

// ---- TargetArrowHandler

void TargetArrowHandler::SetColor(eng::Color value) {
    // The colour is kept even when there is no renderer or material to take it.
    color = value;
    if (eng::MeshRenderer* renderer = arrow.get())
        if (auto material = renderer->material()) material->set_color(value);
}

void TargetArrowHandler::Update() {
    if (!uiGroup || !uiGroup->activeSelf()) return;
    if (DetectorHandler* hero = Hero()) transform()->SetPosition(hero->transform()->position());
}

// ---- UISpeechManager

eng::Color UISpeechManager::ArrowColor(int distance) {
    // Red and blue grow with the distance while green stays full: 0 gives pure green, 3 gives
    // (0.3, 1, 0.3), and beyond kGreenDistance the arrow is white.
    if (distance > kGreenDistance) return eng::Color::white();
    const float share = 0.1f * static_cast<float>(distance);
    return {share, 1, share, 1};
}

void UISpeechManager::Awake() {
    instance = this;
    meterString = GameLanguageManager::GetStringById(kMeterText);
}

void UISpeechManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    arrowLookAtTarget = nullptr;
}

void UISpeechManager::Update() {
    updateTimer += eng::Time::deltaTime();
    if (updateTimer < kUpdateSeconds) return;
    TargetArrowHandler* handler = arrowHandler.get();
    eng::GameObject* group = handler ? handler->uiGroup.get() : nullptr;
    if (!onArrow) {
        // the timer is left running, so this is checked every frame from now on
        if (group && group->activeSelf()) group->SetActive(false);
        return;
    }
    updateTimer = 0;
    // Shown before the target is checked, so with onArrow set and no target the arrow stays
    // visible with its last direction and colour.
    if (group) group->SetActive(true);
    eng::Transform* target = arrowLookAtTarget.get();
    DetectorHandler* hero = Hero();
    if (target == nullptr || handler == nullptr || hero == nullptr) return;
    const eng::Vector3 heroAt = hero->transform()->position();
    const eng::Vector3 eye = heroAt + eng::Vector3{0, kEyeHeight, 0};
    const eng::Vector3 to = target->position() - eye;
    // Yaw in degrees measured from +z towards +x: a target at equal x and z offsets gives 45, one
    // straight along +x gives 90.
    const float yaw = std::atan2(to.x, to.z) * 180.0f / 3.14159265358979f;
    if (handler->rotatePoint) handler->rotatePoint->SetLocalEulerAngles({0, yaw, 0});
    const eng::Vector3 apart = target->position() - heroAt;
    // The full distance from the hero's own position, height included, rounded to a whole number:
    // an offset of (3, 0, 4) gives 5.
    const int distance = static_cast<int>(std::lround(std::sqrt(apart.x * apart.x + apart.y * apart.y + apart.z * apart.z)));
    handler->SetColor(ArrowColor(distance));
}

void UISpeechManager::SettleArrowGroup() {
    TargetArrowHandler* handler = arrowHandler.get();
    eng::GameObject* group = handler ? handler->uiGroup.get() : nullptr;
    if (group == nullptr) return;
    // A tween still running would go on changing the scale after it is set to one, so it is
    // cancelled first.
    eng::Tween::Cancel(group);
    group->transform()->SetLocalScale(eng::Vector3::one());
}

void UISpeechManager::ResetTargetArrow() {
    onArrow = false;
    arrowLookAtTarget = nullptr;
    SettleArrowGroup();
}

// Keeps the target, unlike ResetTargetArrow.
void UISpeechManager::HidTopInstruction(bool) { onArrow = false; }

void UISpeechManager::ClearLastTopInstruction() {
    onArrow = false;
    hasArrowBefore = false;
    hasLastInstruction = false;
    cacheInstruction.clear();
    arrowLookAtTarget = nullptr;
    SettleArrowGroup();
}

// Drops the current arrow and forgets that there was one; the overload with a float leaves
// hasArrowBefore as it was.
void UISpeechManager::EnterTopInstruction(const std::string&) {
    ResetTargetArrow();
    hasArrowBefore = false;
}

void UISpeechManager::EnterTopInstruction(const std::string&, float) { ResetTargetArrow(); }

void UISpeechManager::EnterInstructionDirect(const std::string&) {
    ResetTargetArrow();
    hasArrowBefore = false;
    hasLastInstruction = true;
}

// Only marks that an instruction with an arrow exists; neither argument is stored.
void UISpeechManager::UpdateTopInstructionCache(const std::string&, eng::Transform*) {
    hasLastInstruction = true;
    hasArrowBefore = true;
}

// Does nothing while a target is still set, so a current arrow is not disturbed.
void UISpeechManager::EnterTopInstruction(eng::Transform* in_target) {
    if (!arrowLookAtTarget) EnterTopInstruction(std::string(), in_target);
}

// A target only raises the two flags; a null one resets the arrow and marks the instruction as no
// longer showing.
void UISpeechManager::EnterTopInstruction(const std::string&, eng::Transform* in_target) {
    if (in_target != nullptr) {
        hasLastInstruction = true;
        hasArrowBefore = true;
        return;
    }
    ResetTargetArrow();
    hasShowingInstruction = false;
}

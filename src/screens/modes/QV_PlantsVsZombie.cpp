#include "screens/modes/QV_PlantsVsZombie.h"

#include <algorithm>
#include <stdexcept>

#include "battle/enemies/EnemyAIController.h"
#include "battle/session/BattleManager.h"
#include "battle/session/ModeHandlers.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/v3rdPersonCamera.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Camera.h"

QV_PlantsVsZombie* QV_PlantsVsZombie::instance = nullptr;

namespace {
// the game can play this mode
const bool kListed = mode_handlers::Register<QV_PlantsVsZombie>();
const bool kReset = eng::StaticReset::Add([] { QV_PlantsVsZombie::instance = nullptr; });

[[noreturn]] void NotInThisMode(const char* what) {
    throw std::logic_error(std::string("the plants-versus-zombies arena has no ") + what);
}

// Hides a shown object and keeps it to show again.
void HideKept(eng::GameObject* object, eng::Handle<eng::GameObject>& kept) {
    if (!object || !object->activeSelf()) return;
    object->SetActive(false);
    kept = object;
}

void ShowKept(eng::Handle<eng::GameObject>& kept) {
    if (kept) kept->SetActive(true);
    kept = nullptr;
}
}  // namespace

void QV_PlantsVsZombie::Awake() {
    BattleBase::Awake();
    instance = this;
}

void QV_PlantsVsZombie::Start() {
    // the arena's own start: its fixed camera in place of the follow camera, no stick
    if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::CutGrass;
    if (v3rdPersonCamera* follow = v3rdPersonCamera::instance()) HideKept(follow->gameObject(), hiddenCamera_);
    if (CharacterJoystickHandler* steering = CharacterJoystickHandler::instance)
        if (eng::Joystick* stick = steering->joystick()) HideKept(stick->gameObject(), hiddenStick_);
}

void QV_PlantsVsZombie::OnDestroy() {
    // the kept battle objects go on to the next run: what the arena hid of them comes back
    ShowKept(hiddenCamera_);
    ShowKept(hiddenStick_);
    ShowKept(hiddenHero_);
    if (instance == this) instance = nullptr;
    BattleBase::OnDestroy();
}

eng::Routine QV_PlantsVsZombie::InitMission() { NotInThisMode("mission set-up"); }
void QV_PlantsVsZombie::CheckMissionResult() { NotInThisMode("result check"); }
bool QV_PlantsVsZombie::HasHumanError() { NotInThisMode("error check"); }

void QV_PlantsVsZombie::PrepareMission() {
    StopAllCoroutines();
    StartCoroutine(StartNextStage());
    HideHero();
}

void QV_PlantsVsZombie::Update() {
    ZombieStreamMode::Update();
    // the map's loader shows the hero once the arena stands; it stays off the field here
    HideHero();
}

void QV_PlantsVsZombie::HideHero() {
    if (BattleManager* hub = BattleManager::instance; hub && hub->player) HideKept(hub->player->gameObject(), hiddenHero_);
}

void QV_PlantsVsZombie::Aim(DetectorHandler& zombie, int point) {
    EnemyAIController* ai = zombie.enemyAIController();
    if (!ai) return;
    ai->_detectClosestRange = kDetectRange;
    if (point < 0 || point >= static_cast<int>(objTarget.size()) || !objTarget[point]) {
        eng::Log::ErrorF("The plants-versus-zombies lane {0} has no model to walk at", point);
        return;
    }
    ai->ChangeTarget(objTarget[point].get());
}

float QV_PZDragCamera::Slide(float x, float deltaX) { return std::clamp(x + deltaX * kUnitsPerPixel, -kLimit, kLimit); }

void QV_PZDragCamera::OnDrag(const eng::PointerEventData& eventData) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    eng::Transform* t = camera->transform();
    const eng::Vector3 at = t->position();
    t->SetPosition({Slide(at.x, eventData.delta.x), at.y, at.z});
}

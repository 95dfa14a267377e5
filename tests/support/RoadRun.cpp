/*
 * Drives a headless host from launch through the home scene into an area run and records what
 * happens in its stages. Play steps the host one frame at a time, adds the frame's length to
 * simulated_, lets Watch compare the battle with what it has noted, and then tests the ways the
 * run can end. The stage under way lives in current_ and seen_ while inStage_ is true; CloseStage
 * turns it into an entry of stages_ and reports it to the caller.
 */
#include "support/RoadRun.h"

#include <algorithm>

#include "battle/AnimatorHandler.h"
#include "battle/BattleBase.h"
#include "battle/BattleEnemySpawningHandler.h"
#include "battle/BattleManager.h"
#include "battle/CharacterJoystickHandler.h"
#include "battle/MapManager.h"
#include "battle_ui/QV_GameOver.h"
#include "platform/anim/Animator.h"
#include "combat/DetectorHandler.h"
#include "home/UILoginPage.h"
#include "startup/SaveDataManager.h"
#include "startup/UserProfile.h"
#include "startup/StartUpScenes.h"

namespace testing_support {

namespace {

constexpr float kHomeSeconds = 60.0f;
constexpr int kIntroDone = 6;

DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

// The hero's animator state among the ones a stall can be in, as a name.
std::string HeroState(DetectorHandler* hero) {
    auto* animator = hero ? hero->gameObject()->GetComponentInChildren<eng::Animator>(true) : nullptr;
    if (!animator) return "none";
    const eng::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    for (const char* name : {"Idle", "Run", "MeleeAttack", "MeleeSprintAttack", "ShootAttack", "GetHit", "Roll", "Dead",
                             "Revive", "Skill", "StartMission"})
        if (info.IsName(name)) return name;
    return "another";
}

bool RunOver() {
    if (QV_GameOver::showing) return true;
    return BattleManager::instance && BattleManager::instance->lastResultPage != BattleResultPage::None;
}

}  // namespace

RoadRun::RoadRun(eng::World& world, eng::HeadlessHost& host, RoadSettings settings)
    : world_(world), host_(host), settings_(std::move(settings)) {}

const char* RoadRun::EndName(RoadEnd end) {
    switch (end) {
        case RoadEnd::Running: return "running";
        case RoadEnd::LastStage: return "last stage cleared";
        case RoadEnd::HeroDown: return "hero down, no revive";
        case RoadEnd::Reached: return "stage reached";
        case RoadEnd::Stalled: return "stalled";
        case RoadEnd::NoStart: return "no start";
    }
    return "?";
}

bool RoadRun::ReachHome() {
    RegisterStartUpScenes();
    eng::SceneManager::LoadScene(kLaunchSceneName);
    const int maxFrames = static_cast<int>(kHomeSeconds / host_.frameTime());
    const bool home = host_.RunUntil(
        [] { return eng::SceneManager::GetActiveScene().name == kHomeSceneName && UILoginPage::instance; }, maxFrames);
    // Added on failure too, and taken from the world's frame count, since RunUntil only tells
    // whether the condition was met.
    simulated_ += static_cast<float>(world_.time().frameCount) * host_.frameTime();
    if (!home) problem_ = eng::Format("the home scene's start page did not come up within {0} s", kHomeSeconds);
    return home;
}

void RoadRun::Watch() {
    BattleManager* hub = BattleManager::instance;
    if (!hub || !MapManager::instance || !MapManager::instance->mapReady()) return;
    const int stage = BattleManager::missionSessionId;
    if (!inStage_ || stage != current_.stage) {
        // The old stage must be closed before current_ and seen_ are reset, as CloseStage counts
        // the kills and fills the record from them.
        if (inStage_) CloseStage();
        current_ = RoadStage{};
        current_.stage = stage;
        seen_.clear();
        inStage_ = true;
        stageStartedAt_ = simulated_;
    }
    for (const auto& enemy : hub->enemys) {
        if (!enemy) continue;
        eng::GameObject* object = enemy->gameObject();
        bool known = false;
        // Units are told apart by their object, not by enemyId, so two with the same id are both
        // recorded.
        for (const auto& s : seen_) known = known || s.get() == object;
        if (known) continue;
        // The room is looked up with the first enemy, so a stage without enemies keeps roomId 0.
        if (seen_.empty())
            current_.roomId =
                BattleEnemySpawningHandler::RoomId(BattleManager::missionFloorNumber, BattleManager::missionPrefabId);
        seen_.emplace_back(object);
        lastSpawnAt_ = simulated_;
        current_.spawned.push_back(enemy->enemyId);
    }
}

void RoadRun::CloseStage() {
    int killed = 0;
    for (const auto& s : seen_) {
        // A unit counts as killed when its object is gone or it reports itself dead. With five
        // seen, two gone and one dead but still present, killed is 3.
        const DetectorHandler* unit = s ? s->GetComponent<DetectorHandler>() : nullptr;
        if (!unit || unit->IsDead()) ++killed;
    }
    current_.killed = killed;
    current_.coins = BattleBase::RewardGold();
    if (DetectorHandler* hero = Hero()) {
        current_.heroHp = hero->currentHp;
        current_.heroMaxHp = hero->MaxHp();
    }
    stages_.push_back(current_);
    if (settings_.onStage) settings_.onStage(current_);
    inStage_ = false;
}

RoadEnd RoadRun::Play() {
    // The autopilot steers only inside a stage, so the start-up scenes get no input from it. The
    // lambda holds this, so the RoadRun has to outlive the host's use of the script.
    host_.SetInputScript([this](eng::InputState& input, long long) {
        if (inStage_) pilot_.Drive(input);
    });
    if (!ReachHome()) return RoadEnd::NoStart;
    // A later step is kept: 9 stays 9, while 0 becomes 6. This and the dark flag are set before
    // QuickStartMission starts the run.
    if (UserProfile* profile = SaveDataManager::GetProfile(); profile && settings_.pastIntro)
        profile->userIntroStep = std::max(profile->userIntroStep, kIntroDone);
    BattleManager::isDarkMode = settings_.dark;
    UILoginPage::instance->QuickStartMission(settings_.area);
    // The stall clock counts from here until the first stage opens, so the time spent reaching
    // home is left out.
    float startedAt = simulated_;
    while (true) {
        host_.RunFrame();
        simulated_ += host_.frameTime();
        Watch();
        if (RunOver()) {
            if (inStage_) CloseStage();
            // A result page alone does not tell victory from defeat: the hero must also have hp
            // left, with no game-over page showing.
            const DetectorHandler* hero = Hero();
            return hero && hero->currentHp > 0 && !QV_GameOver::showing ? RoadEnd::LastStage : RoadEnd::HeroDown;
        }
        // the spawner puts a unit in every tenth of a second; a second without one ends the wave
        if (settings_.untilSpawnedStage > 0 && inStage_ && current_.stage == settings_.untilSpawnedStage &&
            !seen_.empty() && simulated_ - lastSpawnAt_ > 1.0f) {
            // With units first seen at 10.0, 10.1 and 10.2 s, this point comes just after 11.2 s.
            // The stage is recorded as it stands, so killed can be lower than the number spawned.
            CloseStage();
            return RoadEnd::Reached;
        }
        if (settings_.lastStage > 0 && inStage_ && current_.stage > settings_.lastStage) {
            // Watch has already stored the wanted stage and opened the next. With lastStage 5,
            // seeing stage 6 ends the run, and clearing inStage_ drops 6 without a record or an
            // onStage call.
            inStage_ = false;
            return RoadEnd::LastStage;
        }
        // The clock restarts with a new stage, not with a kill: a stage entered at 100 s stalls
        // after 280 s under the default limit of 180.
        const float since = inStage_ ? stageStartedAt_ : startedAt;
        if (simulated_ - since > settings_.stallSeconds) {
            int alive = 0;
            for (const auto& s : seen_) {
                const DetectorHandler* unit = s ? s->GetComponent<DetectorHandler>() : nullptr;
                if (unit && !unit->IsDead()) ++alive;
            }
            const AutopilotView view = Autopilot::Look();
            const eng::Vector3 at = view.hero.value_or(eng::Vector3{});
            DetectorHandler* hero = Hero();
            // Gives 1 or 0, and the message prints three of them side by side: 010 means that just
            // MeleeSprintAttack is set.
            auto Flag = [hero](const char* name) {
                auto* anim = hero ? hero->gameObject()->GetComponentInChildren<AnimatorHandler>(true) : nullptr;
                return anim && anim->GetBoolAnimationParameter(name) ? 1 : 0;
            };
            // Stays -1 when no enemy is in view.
            float nearest = -1;
            for (const eng::Vector3& e : view.enemies) {
                const float d = eng::Vector3::Distance(e, at);
                if (nearest < 0 || d < nearest) nearest = d;
            }
            problem_ = eng::Format(
                "stage {0} (room {1}) made no progress for {2} s: {3} of {4} enemies alive, portal {5}, hero at "
                "({6}, {7}, {8}) with {9} hp, map {10}, battle {11}, steering {12}, {13} enemies in sight, the nearest {14} m away, hero weapon {15}, attack flags {16}{17}{18}, hero state {19}",
                current_.stage, current_.roomId, settings_.stallSeconds, alive, seen_.size(),
                view.portal ? "open" : "closed", at.x, at.y, at.z, view.heroHp,
                MapManager::instance ? (MapManager::instance->mapReady() ? "ready" : "loading") : "missing",
                BattleManager::instance && BattleManager::instance->isPauseBattle() ? "paused" : "running",
                CharacterJoystickHandler::instance && CharacterJoystickHandler::instance->isActiveAndEnabled() ? "on" : "off",
                view.enemies.size(), nearest, hero ? static_cast<int>(hero->currentWeaponType()) : -1, Flag("MeleeAttack"),
                Flag("MeleeSprintAttack"), Flag("ShootAttack"), HeroState(hero));
            if (inStage_) CloseStage();
            return RoadEnd::Stalled;
        }
    }
}

}  // namespace testing_support

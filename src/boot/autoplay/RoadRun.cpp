/*
 * Plays the game by itself, from launch through the home screen and the fights to the result page
 * and home again, by feeding scripted input to a host and reading the live battle and page
 * objects. Play reaches home and then repeats PlayRun: WorkHome presses the way to a start, Fight
 * steps FightFrame until an end is known, and FinishRun answers the result page. Waits go through
 * RunUntil, which advances frames and the clock simulated_ that the timers compare against.
 * StartInput must come first, because it installs the script for presses, drags and steering. A
 * failed step leaves its reason in problem_.
 */
#include "boot/autoplay/RoadRun.h"

#include <algorithm>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/session/CharacterJoystickHandler.h"
#include "battle/session/MapManager.h"
#include "screens/battle_ui/BattlePopups.h"
#include "screens/battle_ui/BattleTouchCallout.h"
#include "screens/battle_ui/HealerAdPopup.h"
#include "screens/battle_ui/QV_AAA_DirectGoNextArea.h"
#include "screens/battle_ui/QV_EqBox.h"
#include "screens/battle_ui/QV_LuckyWheel.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "screens/pages/QV_AccountLevelUp.h"
#include "screens/ui/QV_HouseAd.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "platform/core/SceneManager.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "screens/battle_ui/QV_BossHpBar.h"
#include "screens/battle_ui/QV_PauseGame.h"
#include "screens/battle_ui/ResumeMissionManager.h"
#include "screens/home/QV_MissionAreaSelector.h"
#include "screens/home/IntroBlockerLayout.h"
#include "screens/home/TUT1.h"
#include "screens/home/TUT3.h"
#include "screens/home/TUT6.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/UILoginPage.h"
#include "screens/roots/PersistentRoots.h"
#include "screens/ui/QV_SuperMsg.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "boot/startup/StartUpScenes.h"

namespace autoplay {

namespace {

// Bounds two separate waits, the one for the start page after launch and the one for a ready home
// screen, both in simulated seconds.
constexpr float kHomeSeconds = 60.0f;
// PrepareProfile raises the intro step to this value when the settings ask for a player past the
// intro; a higher step is kept.
constexpr int kIntroDone = 6;
// What a run costs, and the areas a dark area asks to have reached: the toggle shows from the
// fourth normal area on.
constexpr int kRunEnergy = 5;
constexpr int kAreasForDark = 4;
// After a press the page's clips and delayed calls play out; the coins of the last run fly in
// within a second and a half.
constexpr float kPressSettle = 0.5f;
constexpr float kHomeSettle = 1.5f;
// How long WorkHome waits for the start button to unlock before it gives the start up.
constexpr float kStartSeconds = 10.0f;
// the three-skill choice's opening clip has played
constexpr float kChoiceSettle = 0.6f;
// PicturePause looks the button up by this object name, so the two must stay the same.
constexpr const char* kPauseButtonName = "PauseButton";
// How long after a stage's first enemy came a fight is worth its picture: the spawn effects are
// over and the fight has begun.
constexpr float kFightSettle = 1.0f;
// How long the portal stands open before its picture: the door's opening has played.
constexpr float kPortalSettle = 0.5f;
// The revive popup's opening clip has played; the result page's fill is halfway.
constexpr float kPopupSettle = 0.6f;
constexpr float kFillPicture = 0.6f;
// halfway through the wheel's four-second spin
constexpr float kWheelPicture = 2.0f;
// The result page's reveal, fill, level-up popups and loot take a few seconds; the way home or
// into the next area loads a scene.
constexpr float kResultSeconds = 30.0f;
constexpr float kWayHomeSeconds = 60.0f;
// the banner flies the coins in 0.8 s after it is filled
constexpr float kFlyInSeconds = 5.0f;
// The first tutorial room's opening clip glides its cameras from 2.5 s for 0.58 s: the picture
// is taken halfway.
constexpr float kGlidePicture = 2.8f;

// Asked anew at each use and not kept, since the hero goes with the battle. Null without a battle,
// which the callers check.
DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

// The hero's animator state among the ones a stall can be in, as a name.
std::string HeroState(DetectorHandler* hero) {
    auto* animator = hero ? hero->gameObject()->GetComponentInChildren<eng::Animator>(true) : nullptr;
    if (!animator) return "none";
    const eng::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The first name that matches is returned. A state outside the list comes back as "another",
    // which the stall report prints as it is.
    for (const char* name : {"Idle", "Run", "MeleeAttack", "MeleeSprintAttack", "ShootAttack", "GetHit", "Roll", "Dead",
                             "Revive", "Skill", "StartMission"})
        if (info.IsName(name)) return name;
    return "another";
}

// Whether a live enemy stands inside the main camera's picture.
bool EnemyOnScreen(const std::vector<eng::Handle<eng::GameObject>>& enemies) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return false;
    for (const auto& enemy : enemies) {
        // The handles are those of the stage's enemies so far, so some may be empty or switched
        // off by now.
        if (!enemy || !enemy->activeInHierarchy()) continue;
        const DetectorHandler* unit = enemy->GetComponent<DetectorHandler>();
        // An object without a DetectorHandler is not ruled out here and still counts as an enemy
        // in the picture.
        if (unit && unit->IsDead()) continue;
        // The z test matters: a point behind the camera can also project to coordinates inside the
        // screen.
        const eng::Vector3 at = camera->WorldToScreenPoint(enemy->transform()->position());
        if (at.z > 0 && at.x >= 0 && at.y >= 0 && at.x <= eng::Screen::width() && at.y <= eng::Screen::height())
            return true;
    }
    return false;
}

// The same test for a single point, used for an encounter's character. A missing camera or a null
// transform means not on screen.
bool OnScreen(const eng::Transform* at) {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera || !at) return false;
    const eng::Vector3 p = camera->WorldToScreenPoint(at->position());
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= eng::Screen::width() && p.y <= eng::Screen::height();
}

// One enabled, unlocked teleport is enough. The pause and portal pictures depend on this, and so
// does the end of a run that stops after a given stage.
bool PortalOpen() {
    for (auto* teleport : eng::World::Get().FindObjectsOfType<QV_Teleport>())
        if (teleport->isActiveAndEnabled() && !teleport->locker) return true;
    return false;
}

// The cast gives null for no battle and for a battle of another mode, so both answer false.
bool BossStage() {
    const auto* mode = dynamic_cast<const BattleKillEnemyModeHandler*>(BattleBase::instance);
    return mode && mode->isBossWave;
}

// The run's result page, open and not yet left.
QV_FailedResult* ResultPage() {
    // A page that has been left counts as none. FinishRun therefore keeps a handle of its own for
    // the steps around the exit.
    QV_FailedResult* page = QV_FailedResult::Live();
    return page && page->showing() && !page->exited() ? page : nullptr;
}

// The tap area of the intro guide that points at `control`, while the guide shows it.
eng::GameObject* GuideTapOver(eng::GameObject* control) {
    const eng::RectTransform* target = control ? eng::RectTransform::Of(control->transform()) : nullptr;
    if (!target) return nullptr;
    for (IntroGuide* guide : eng::World::Get().FindObjectsOfType<IntroGuide>()) {
        // Guides are compared by the transform they point at, so a guide for another control is
        // passed over.
        if (!guide->isActiveAndEnabled() || guide->Target() != target || !guide->tap) continue;
        if (guide->tap->gameObject()->activeInHierarchy()) return guide->tap->gameObject();
    }
    return nullptr;
}

bool AtHome() {
    // Stricter than ReachHome, which asks for the scene and its start page alone. That is why
    // Launch and WorkHome wait once more before they press anything.
    return eng::SceneManager::GetActiveScene().name == kHomeSceneName && UILoginPage::instance && DontDestroy::isReady &&
           QV_MissionPanel::instance;
}

}  // namespace

RoadRun::RoadRun(eng::World& world, RoadHost host, RoadSettings settings)
    : world_(world), host_(std::move(host)), settings_(std::move(settings)) {}

// Both host constructors wrap the host in callbacks that hold it by reference, so the host must
// outlive this object, down to the destructor's last call.
RoadRun::RoadRun(eng::World& world, eng::HeadlessHost& host, RoadSettings settings)
    : RoadRun(world,
              RoadHost{.runFrame = [&host] { host.RunFrame(); },
                       .frameTime = host.frameTime(),
                       .setInputScript = [&host](auto script) { host.SetInputScript(std::move(script)); },
                       .quitting = [&world] { return world.app().quitRequested; }},
              std::move(settings)) {}

// Here the frame time is the window's fixed step. StartInput refuses a step of zero or less.
RoadRun::RoadRun(eng::World& world, eng::WindowHost& host, RoadSettings settings)
    : RoadRun(world,
              RoadHost{.runFrame = [&host] { host.RunFrame(); },
                       .frameTime = host.fixedStep(),
                       .setInputScript = [&host](auto script) { host.SetInputScript(std::move(script)); },
                       .quitting = [&host] { return host.quitting(); }},
              std::move(settings)) {}

// The installed script holds a pointer to this object, so it has to be taken out before the object
// is gone.
RoadRun::~RoadRun() { host_.setInputScript(nullptr); }

// The switch has no default, which lets a compiler warn when a new moment gets no name. The
// question mark covers values outside the enumeration.
const char* RoadRun::MomentName(RoadMoment moment) {
    switch (moment) {
        case RoadMoment::Home: return "home";
        case RoadMoment::Selector: return "selector";
        case RoadMoment::Resume: return "resume";
        case RoadMoment::Fight: return "fight";
        case RoadMoment::Boss: return "boss";
        case RoadMoment::Portal: return "portal";
        case RoadMoment::Hud: return "hud";
        case RoadMoment::Choice: return "choice";
        case RoadMoment::BossBar: return "bossbar";
        case RoadMoment::Pause: return "pause";
        case RoadMoment::GameOver: return "gameover";
        case RoadMoment::ResultFill: return "result-fill";
        case RoadMoment::ResultLoot: return "result-loot";
        case RoadMoment::Encounter: return "encounter";
        case RoadMoment::Wheel: return "wheel";
        case RoadMoment::Merchant: return "merchant";
        case RoadMoment::TutorialGlide: return "tut-glide";
    }
    return "?";
}

// "running" is the value Play starts with, before a run has given an end.
const char* RoadRun::EndName(RoadEnd end) {
    switch (end) {
        case RoadEnd::Running: return "running";
        case RoadEnd::LastStage: return "last stage cleared";
        case RoadEnd::HeroDown: return "hero down, no revive";
        case RoadEnd::Reached: return "stage reached";
        case RoadEnd::Stalled: return "stalled";
        case RoadEnd::NoStart: return "no start";
        case RoadEnd::Quit: return "quit";
    }
    return "?";
}

// For the floor-based kinds the number printed comes from the run's area field, since FinishRun
// stores the page's area there whatever the kind.
std::string RoadRun::RunPlace(const RoadRunEnd& run) {
    switch (run.kind) {
        case ResultPageKind::Result:
            return eng::Format("{0} area {1}, stage {2} reached", run.dark ? "dark" : "normal", run.area, run.stageReached);
        case ResultPageKind::UnlimitedTower: return eng::Format("unlimited tower, stage {0} reached", run.stageReached);
        case ResultPageKind::TimeAttack: return eng::Format("time attack floor {0}", run.area);
        case ResultPageKind::Maze: return eng::Format("maze floor {0}", run.area);
        case ResultPageKind::FishGame: return eng::Format("fish game floor {0}", run.area);
        case ResultPageKind::MerryXMas: return "Christmas tower";
    }
    return "?";
}

// The start-up scenes are registered before the launch scene is loaded by its name. The loop then
// plays frames until the game has made its own way to the home scene.
bool RoadRun::ReachHome() {
    RegisterStartUpScenes();
    eng::SceneManager::LoadScene(kLaunchSceneName);
    // Waits are counted in frames: 60 s at 0.02 s a frame are 3000 frames. The division needs a
    // positive frame time, which StartInput has checked by now.
    const int maxFrames = static_cast<int>(kHomeSeconds / host_.frameTime);
    for (int frame = 0; frame < maxFrames && !host_.quitting(); ++frame) {
        host_.runFrame();
        simulated_ += host_.frameTime;
        if (eng::SceneManager::GetActiveScene().name == kHomeSceneName && UILoginPage::instance) return true;
    }
    // A host that quits also ends up here. Play asks the host afterwards to tell a quit from a
    // start that failed.
    problem_ = eng::Format("the home scene's start page did not come up within {0} s", kHomeSeconds);
    return false;
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no frame. A condition may itself press or settle; those inner frames advance the
// clock but do not count against this call's limit.
bool RoadRun::RunUntil(const std::function<bool()>& condition, float seconds) {
    const int maxFrames = static_cast<int>(seconds / host_.frameTime);
    for (int frame = 0; frame < maxFrames && !host_.quitting(); ++frame) {
        if (condition()) return true;
        host_.runFrame();
        simulated_ += host_.frameTime;
    }
    return condition();
}

// The condition stays false, so the full time is played unless the host quits: 0.5 s at 0.02 s a
// frame are 25 frames. Input goes on meanwhile, and in an open stage the pilot still steers.
void RoadRun::Settle(float seconds) {
    RunUntil([] { return false; }, seconds);
}

// Checks that the object is shown, interactable and not covered, then clicks its middle through
// the input script and waits the click out. False means that no click was sent, and problem_ says
// why. True means it was sent, not that the page reacted.
bool RoadRun::Press(eng::GameObject* object, const char* what) {
    auto* rect = object ? eng::RectTransform::Of(object->transform()) : nullptr;
    if (!rect || !object->activeInHierarchy()) {
        problem_ = eng::Format("the {0} is not shown", what);
        return false;
    }
    // An object without a Button passes this test, which the backdrop and a guide's tap area may
    // rely on.
    if (auto* button = object->GetComponent<eng::Button>(); button && !button->IsInteractable()) {
        problem_ = eng::Format("the {0} takes no press", what);
        return false;
    }
    const eng::Rect r = rect->screenRect();
    pressAt_ = {r.x + r.width / 2, r.y + r.height / 2};
    // a player's press lands on whatever is on top there
    if (eng::EventSystem* events = eng::EventSystem::current()) {
        // An empty hit list does not stop the press. Only something else found on top does.
        const std::vector<eng::RaycastResult> hits = events->RaycastAll(pressAt_);
        if (!hits.empty() && hits.front().gameObject) {
            eng::Transform* hit = hits.front().gameObject->transform();
            bool within = false;
            // The ray may hit a label or an icon inside the control, so the parents are walked up
            // until the object itself is met.
            for (eng::Transform* t = hit; t && !within; t = t->parent()) within = t == object->transform();
            if (!within) {
                problem_ = eng::Format("the {0} is covered by '{1}'", what, hits.front().gameObject->name());
                return false;
            }
        }
    }
    // The script counts this down: at 2 it sends the button down, at 1 up, and at 0 the wait below
    // ends.
    pressFrames_ = 2;
    RunUntil([this] { return pressFrames_ == 0; }, 1.0f);
    Settle(kPressSettle);
    return true;
}

// Edits the profile in place and can be called again without harm to progress: the intro step is
// not lowered, areas already entered keep their value, and energy is filled up only when short.
void RoadRun::PrepareProfile() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return;
    if (settings_.pastIntro) profile->userIntroStep = std::max(profile->userIntroStep, kIntroDone);
    // what a new player cannot have reached yet: the areas before the one asked for, and for a
    // dark area the normal areas that open the dark mode
    const int normalAreas = settings_.dark ? std::max(settings_.area, kAreasForDark) : settings_.area;
    // For dark area 2 this enters normal areas 1 to 4 and dark areas 1 and 2; for normal area 2 it
    // enters 1 and 2. An area already in the map keeps its record.
    for (int area = 1; area <= normalAreas; ++area) profile->userMissionData.try_emplace(area, 0);
    if (settings_.dark)
        for (int area = 1; area <= settings_.area; ++area) profile->userDarkMissionData.try_emplace(area, 0);
    // a player with too little energy waits for it; the pilot does not
    if (profile->playerEnergy < kRunEnergy) {
        // With 3 energy left, 2 is noted as topped up and the player has 5. The amount is worked
        // out before the energy is overwritten.
        home_.energyToppedUp = kRunEnergy - profile->playerEnergy;
        profile->playerEnergy = kRunEnergy;
    }
}

// Gets from the ready home screen into a battle, either by continuing a saved run or by choosing
// the area and pressing start. home_ gathers what was found and is handed to onHome at the end.
bool RoadRun::WorkHome() {
    // an interstitial between runs closes by itself; the player waits for it
    if (!RunUntil([] { return DontDestroy::isReady && QV_MissionPanel::instance && !QV_HouseAd::Find(); },
                  kHomeSeconds)) {
        problem_ = eng::Format("the home screen was not ready within {0} s", kHomeSeconds);
        return false;
    }
    Settle(kPressSettle);
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        problem_ = "the home screen has no profile";
        return false;
    }
    // A saved run takes precedence: its own area and mode are reported, and neither PrepareProfile
    // nor the area choice runs.
    for (ResumeMissionManager* page : world_.FindObjectsOfType<ResumeMissionManager>()) {
        if (!profile->saveResume || !page->continueButton) continue;
        home_.resumed = true;
        home_.area = profile->saveResume->Area;
        home_.dark = profile->saveResume->isDarkMode;
        home_.resumedStage = profile->saveResume->SessionId;
        // Both energy figures are the same here, so a resumed run is reported as costing nothing.
        home_.energyBefore = home_.energyAfter = profile->playerEnergy;
        // The moment comes before the press, while the resume page is still up.
        if (settings_.onMoment) Call(RoadMoment::Resume);
        if (!Press(page->continueButton->gameObject(), "continue button")) return false;
        if (settings_.onHome) settings_.onHome(home_);
        return true;
    }
    PrepareProfile();
    QV_MissionPanel* panel = QV_MissionPanel::instance;
    // the page shows what the profile held when it opened; the player's areas are the ones now
    panel->Init();
    // The button is a toggle, so it is pressed only when the mode differs from the one asked for;
    // otherwise it would switch away from it.
    if (settings_.dark != BattleManager::isDarkMode && !Press(panel->DarkModeBtn.get(), "dark-mode toggle")) return false;
    Settle(kHomeSettle);
    if (settings_.onMoment) Call(RoadMoment::Home);
    // the pilot always goes through the selector, by the first area still locked, so that a run
    // with pictures plays the same frames as one without; a new player's guide offers only the
    // start button
    QV_MissionAreaSelector* selector = panel->areaSelector.get();
    if (selector && settings_.pastIntro) {
        // The selector's step buttons must be shown before they can be pressed, so the press on
        // the backdrop comes ahead of them.
        if (!Press(panel->ChangeSceneTouchScreen ? panel->ChangeSceneTouchScreen->gameObject() : nullptr, "backdrop"))
            return false;
        // Moves the selector one area per press. If a press leaves the area where it was, the walk
        // fails instead of going round forever.
        auto Step = [&](int to) {
            while (selector->currentMapId != to) {
                eng::GameObject* button = selector->currentMapId < to ? selector->nextButton.get() : selector->prevButton.get();
                const int before = selector->currentMapId;
                if (!Press(button, "area selector's step button") || selector->currentMapId == before) return false;
            }
            return true;
        };
        // With the last area reached, the search below might find no locked one, so the detour is
        // left out.
        if (!QV_MissionAreaSelector::IsReached(QV_MissionAreaSelector::LastArea())) {
            // Counts up from the first area: with areas 1 to 4 reached it stops at 5.
            int locked = 1;
            while (QV_MissionAreaSelector::IsReached(locked)) ++locked;
            if (!Step(locked)) return false;
            if (settings_.onMoment) Call(RoadMoment::Selector);
        }
        // From the locked area the selector walks back to the one wanted, and the confirm press
        // follows only if that worked.
        if (!Step(settings_.area) || !Press(selector->selectButton.get(), "area selector's confirm")) return false;
    }
    // The report takes area and mode from the game and not from the settings, because a new player
    // skips the selector and gets what the panel offers.
    home_.area = panel->currentArea;
    home_.dark = BattleManager::isDarkMode;
    home_.energyBefore = profile->playerEnergy;
    // The panel and the button each have a lock of their own, and both must be open before the
    // press.
    if (!RunUntil([panel] { return panel->canClick && panel->StartButton && panel->StartButton->IsInteractable(); },
                  kStartSeconds)) {
        problem_ = "the start button stayed locked";
        return false;
    }
    // a new player's guide lays its tap over the start button: the finger lands on it
    eng::GameObject* start = panel->StartButton->gameObject();
    // Press refuses a covered control. With the guide's tap on top, the tap itself has to be the
    // target.
    if (eng::GameObject* guided = GuideTapOver(start)) start = guided;
    if (!Press(start, "start button")) return false;
    // below the recommended account level a dark area asks first; the pilot confirms
    for (QV_SuperMsg* box : world_.FindObjectsOfType<QV_SuperMsg>()) {
        eng::Transform* confirm = box->transform()->Find("Close");
        if (confirm && !Press(confirm->gameObject(), "confirmation")) return false;
    }
    // Read after the press and the confirmation, so the difference to energyBefore shows what the
    // start took.
    home_.energyAfter = profile->playerEnergy;
    if (settings_.onHome) settings_.onHome(home_);
    return true;
}

// Keeps the record of the current stage, once a frame. Nothing is booked until the map is ready,
// so loading time does not count toward a stage.
void RoadRun::Watch() {
    BattleManager* hub = BattleManager::instance;
    if (!hub || !MapManager::instance || !MapManager::instance->mapReady()) return;
    const int stage = BattleManager::missionSessionId;
    if (!inStage_ || stage != current_.stage) {
        // The finished stage has to be closed before current_ and seen_ are emptied, because
        // CloseStage counts from both.
        if (inStage_) CloseStage();
        current_ = RoadStage{};
        current_.area = BattleManager::missionFloorNumber;
        current_.stage = stage;
        // CloseStage takes the skills beyond this length as the ones gained in the stage.
        skillsAtStart_ = BattleSkillManager::listOfSkillInt.size();
        seen_.clear();
        inStage_ = true;
        stageStartedAt_ = simulated_;
    }
    // The list is read in full every frame, so an enemy is booked once by comparing its object
    // with the handles in seen_.
    for (const auto& enemy : hub->enemys) {
        if (!enemy) continue;
        eng::GameObject* object = enemy->gameObject();
        bool known = false;
        for (const auto& s : seen_) known = known || s.get() == object;
        if (known) continue;
        // The first enemy settles the room's number and starts the clock for the fight pictures. A
        // stage without enemies keeps the default room.
        if (seen_.empty()) {
            current_.roomId =
                BattleEnemySpawningHandler::RoomId(BattleManager::missionFloorNumber, BattleManager::missionPrefabId);
            firstSpawnAt_ = simulated_;
        }
        seen_.emplace_back(object);
        // Unlike seen_, this survives the change of stage and is reset by BeginRun. The portal's
        // picture needs to know that a fight has taken place.
        fought_ = true;
        lastSpawnAt_ = simulated_;
        current_.spawned.push_back(enemy->enemyId);
    }
    // Comes after the bookkeeping, because the moments are judged by seen_ and the time of the
    // first spawn.
    if (settings_.onMoment) WatchMoments();
}

// Reports a moment once in the life of this object: BeginRun leaves the flags alone, so a second
// run does not repeat it. The flag is set before the callback, so frames played inside it cannot
// report the same moment again. Callers check first that a callback is set.
void RoadRun::Call(RoadMoment moment) {
    bool& called = called_[static_cast<int>(moment)];
    if (called) return;
    called = true;
    settings_.onMoment(moment);
}

// Looks for moments worth a picture after each frame. Those that need a delay keep a start time,
// with -1 for "not seen", which is put back as soon as the condition fails.
void RoadRun::WatchMoments() {
    // An enemy must still be alive in the picture, so a wave beaten within the first second gives
    // no fight picture.
    const bool fighting = !seen_.empty() && simulated_ - firstSpawnAt_ >= kFightSettle && EnemyOnScreen(seen_);
    if (fighting) Call(RoadMoment::Fight);
    if (fighting && BossStage()) Call(RoadMoment::Boss);
    // The coins have to be above zero, so this comes after something in the run has paid.
    if (fighting && BattleBase::RewardGold() > 0) Call(RoadMoment::Hud);
    // the pause menu over the room the coins came from once it is cleared: with no enemy left in
    // it the pause holds nothing up that the run without the picture would have let go on
    if (called_[static_cast<int>(RoadMoment::Hud)] && !called_[static_cast<int>(RoadMoment::Pause)] && PortalOpen() &&
        std::none_of(seen_.begin(), seen_.end(), [](const eng::Handle<eng::GameObject>& s) {
            const DetectorHandler* unit = s ? s->GetComponent<DetectorHandler>() : nullptr;
            return unit && !unit->IsDead();
        }))
        PicturePause();
    // The boss bar is pictured once it has taken damage, which is later than the boss moment
    // itself.
    if (fighting && BossStage() && QV_BossHpBar::instance && QV_BossHpBar::instance->_damage > 0)
        Call(RoadMoment::BossBar);
    // the character a moment after it came, while the hero walks up to it
    if (const BattleTouchCallout* character = BattleTouchCallout::instance;
        character && character->collider && character->collider->enabled() && OnScreen(character->transform())) {
        // A character first seen at 12.0 s is reported at the first frame from 12.5 s on. Leaving
        // the screen in between starts the count again.
        if (characterSince_ < 0) characterSince_ = simulated_;
        if (simulated_ - characterSince_ >= kPortalSettle) Call(RoadMoment::Encounter);
    } else {
        characterSince_ = -1;
    }
    if (const QV_LuckyWheel* wheel = QV_LuckyWheel::Current(); wheel && wheel->isRotating) {
        // Timed from the first frame in which the wheel is seen turning, not from the opening of
        // its popup.
        if (wheelSince_ < 0) wheelSince_ = simulated_;
        if (simulated_ - wheelSince_ >= kWheelPicture) Call(RoadMoment::Wheel);
    } else {
        wheelSince_ = -1;
    }
    // the choice of a level-up, not the first room's skill box, once its opening has played
    if (QV_RandomGameSkill::showing && stages_.size() > 1) {
        if (choiceOpenSince_ < 0) choiceOpenSince_ = simulated_;
        if (simulated_ - choiceOpenSince_ >= kChoiceSettle) Call(RoadMoment::Choice);
    } else {
        choiceOpenSince_ = -1;
    }
    // the portal out of a cleared fight, not the start room's door that is open from the first
    // frame, behind the loading screen (the gate opening already counts as the next stage)
    if (called_[static_cast<int>(RoadMoment::Portal)] || !fought_) return;
    if (!PortalOpen()) {
        portalOpenSince_ = -1;
    } else if (portalOpenSince_ < 0) {
        portalOpenSince_ = simulated_;
    } else if (simulated_ - portalOpenSince_ >= kPortalSettle) {
        Call(RoadMoment::Portal);
    }
}

namespace {

// While a picture is being taken the battle's clock stands and the random stream is given back
// afterwards as it was: the frames the picture needs are the picture's, not the run's, so a run
// with pictures plays the stages a run without them plays.
class OutOfTheRunsTime {
public:
    // The scale is remembered before it is set to zero, so a clock that was already slowed or
    // stopped gets its own value back.
    OutOfTheRunsTime() : scale_(eng::Time::timeScale()) {
        // Only the default generator can be copied this way. With another source nothing is kept,
        // and the destructor leaves that source alone.
        if (auto* stream = dynamic_cast<eng::DefaultRandom*>(&eng::Random::Source())) kept_ = *stream;
        eng::Time::SetTimeScale(0.0f);
    }
    // Runs on every way out of PicturePause, so an early return cannot leave the battle standing
    // still.
    ~OutOfTheRunsTime() {
        eng::Time::SetTimeScale(scale_);
        if (auto* stream = dynamic_cast<eng::DefaultRandom*>(&eng::Random::Source()); stream && kept_) *stream = *kept_;
    }
    // A copy would put clock and stream back a second time, at the wrong moment.
    OutOfTheRunsTime(const OutOfTheRunsTime&) = delete;
    OutOfTheRunsTime& operator=(const OutOfTheRunsTime&) = delete;

private:
    float scale_;
    std::optional<eng::DefaultRandom> kept_;
};

}  // namespace

// Opens the pause menu, reports the moment and continues the battle. The frames played here do add
// to simulated_, even though the battle's clock stands.
void RoadRun::PicturePause() {
    const OutOfTheRunsTime still;
    eng::GameObject* button = eng::GameObject::Find(kPauseButtonName);
    // tried once: a menu that cannot be opened is not pressed for again at every frame
    auto giveUp = [this] { called_[static_cast<int>(RoadMoment::Pause)] = true; };
    if (!button || !Press(button, "pause button")) {
        eng::Log::WarningF("The pause menu could not be pictured: {0}", problem_);
        // The failure does not end the run, so its text must not turn up in a later report.
        problem_.clear();
        giveUp();
        return;
    }
    QV_PauseGame* menu = QV_PauseGame::Live();
    if (!menu) {
        giveUp();
        return;
    }
    // Press has already settled once; this second wait gives the menu time before its picture.
    Settle(kPressSettle);
    Call(RoadMoment::Pause);
    eng::Transform* resume = menu->transform()->FindDeep("Continue");
    // If the button cannot be pressed, the menu is told directly, because the battle would
    // otherwise stay paused.
    if (!resume || !Press(resume->gameObject(), "pause menu's continue")) menu->PressContinue();
    Settle(kPressSettle);
}

// Completes the stage's record from the state right now, stores it and reports it. It must run
// while seen_ and skillsAtStart_ still belong to that stage.
void RoadRun::CloseStage() {
    int killed = 0;
    for (const auto& s : seen_) {
        const DetectorHandler* unit = s ? s->GetComponent<DetectorHandler>() : nullptr;
        // A handle gone empty counts as killed, as does an object without a unit. With 5 enemies
        // seen, 2 gone and 1 dead, the count is 3.
        if (!unit || unit->IsDead()) ++killed;
    }
    current_.killed = killed;
    // This is the reading at the moment of closing, not the gain within the stage.
    current_.coins = BattleBase::RewardGold();
    current_.battleLevel = BattleScreens::Get().BattleLevel().value_or(0);
    const std::vector<int>& skills = BattleSkillManager::listOfSkillInt;
    // With 3 skills at the start and 5 now, those at index 3 and 4 are taken over. If the list did
    // not grow, the record stays empty.
    if (skills.size() > skillsAtStart_)
        current_.skillsTaken.assign(skills.begin() + static_cast<std::ptrdiff_t>(skillsAtStart_), skills.end());
    // Without a hero the hit points keep their default values.
    if (DetectorHandler* hero = Hero()) {
        current_.heroHp = hero->currentHp;
        current_.heroMaxHp = hero->MaxHp();
    }
    stages_.push_back(current_);
    if (settings_.onStage) settings_.onStage(current_);
    // This also takes the stick from the pilot, as the input script steers only in an open stage.
    inStage_ = false;
}

void RoadRun::AnswerTutorial() {
    // A room is noted when it differs from the last one noted, so staying in it for many frames
    // gives one entry.
    const auto Note = [this](bool present, const char* name) {
        if (present && (tutorialRooms_.empty() || tutorialRooms_.back() != name)) tutorialRooms_.emplace_back(name);
    };
    Note(TUT1::instance != nullptr, "TUT1");
    Note(TUT3::instance != nullptr, "TUT3");
    Note(TUT6::instance != nullptr, "TUT6");
    if (TUT1::instance) {
        // The time is taken at the first sight of the room and is not reset between runs.
        if (firstTutorialSince_ < 0) firstTutorialSince_ = simulated_;
        if (settings_.onMoment && simulated_ - firstTutorialSince_ >= kGlidePicture) Call(RoadMoment::TutorialGlide);
    }
    // the level-bar popup holds the battle until the player has read it
    TUT3* script = TUT3::instance;
    // Once the popup has been answered it is left alone for the rest of the run. A press that
    // fails leaves the flag unset, and the next frame tries again.
    if (!script || !script->UI || !script->UI->activeInHierarchy() || tutorialContinued_) return;
    eng::Transform* button = script->UI->transform()->Find("Panel/Continue");
    if (!button || !button->gameObject()->activeInHierarchy()) return;
    // Press refuses a covered or locked button, so the popup gets its time to open first.
    Settle(kPopupSettle);
    tutorialContinued_ = Press(button->gameObject(), "level-bar popup's Continue");
}

// Clears what belongs to a single run, ahead of its first frame. The lists of stages and
// encounters and the flags of reported moments are left as they are and carry over.
void RoadRun::BeginRun() {
    tutorialContinued_ = false;
    run_ = RoadRunEnd{};
    // Runs are numbered from 1 by those already booked, and an unfinished run is not booked.
    run_.run = static_cast<int>(runs_.size()) + 1;
    inStage_ = false;
    seen_.clear();
    fought_ = false;
    portalOpenSince_ = -1;
    choiceOpenSince_ = -1;
    reviveAnswered_ = false;
    reviveOpenSince_ = -1;
    reviveBought_ = false;
    characterSince_ = wheelSince_ = -1;
}

// Called in every frame the popup is showing. It answers at most once per opening and buys at most
// one revive per run.
void RoadRun::AnswerRevive() {
    QV_GameOver* popup = QV_GameOver::Current();
    if (!popup) return;
    // FightFrame puts this back to -1 when the popup is gone, so one opening is counted once,
    // however many frames it lasts.
    if (reviveOpenSince_ < 0) {
        reviveOpenSince_ = simulated_;
        ++run_.revivePopups;
    }
    if (reviveAnswered_ || simulated_ - reviveOpenSince_ < kPopupSettle) return;
    // Set before the press, because Press plays frames of its own and the popup must not be
    // answered twice.
    reviveAnswered_ = true;
    if (settings_.onMoment) Call(RoadMoment::GameOver);
    const UserProfile* profile = SaveDataManager::GetProfile();
    // With a revive already bought, too few gems or no button, the popup is left to run out.
    if (reviveBought_ || !profile || profile->userGem < QV_GameOver::kRevivePrice || !popup->Gem_Btn) return;
    const int gems = profile->userGem;
    if (!Press(popup->Gem_Btn->gameObject(), "revive popup's gem button")) {
        // the ring runs out as it would for a player who did not press
        eng::Log::WarningF("The revive was not bought: {0}", problem_);
        problem_.clear();
        return;
    }
    // A press that went through uses up the run's one purchase. It is counted as a revive only if
    // the gems really went down.
    reviveBought_ = true;
    if (profile->userGem < gems) ++run_.revives;
}

namespace {

// The encounter popup open now, by the kind the pilot reports; empty when none is.
std::string OpenEncounter() {
    // The order decides if two popups are up together. The words are also the keys PressEncounter
    // compares with, so a change here needs the same change there.
    if (QV_HealOrPower::showing) return "healer";
    if (QV_MasterSeeAds::showing) return "old master";
    if (QV_MasterHeal::showing) return "master healer";
    if (QV_Merchant::showing) return "merchant";
    if (QV_LifeForPower::showing) return "trader";
    if (QV_LuckyWheel::showing) return "wheel";
    if (QV_StartReward::showing) return "start chest";
    return {};
}

// Lets a missing button reach Press as null, which is reported as not shown.
eng::GameObject* ObjectOf(const eng::Component* component) { return component ? component->gameObject() : nullptr; }

// A video's house ad plays for five seconds and shows its reward; a wheel turns for four.
constexpr float kEncounterPatience = 8.0f;

}  // namespace

// Works on the wheel by step number: the spin first, then up to three tries at the exit.
bool RoadRun::PressWheel(int step) {
    QV_LuckyWheel* wheel = QV_LuckyWheel::Current();
    // While the wheel turns there is nothing to press, and that is no failure. Without a wheel the
    // answer is false.
    if (!wheel || wheel->isRotating) return wheel != nullptr;
    // the free spin; a wheel that then offers spins for a video is left, as are later offers
    if (step == 0 && wheel->currentWheelStyle != WheelStyle::adsWheel) {
        // The result is read before the spin, and the index is checked so that one outside the
        // reward list is reported simply as "spin".
        const int at = wheel->finalResult;
        if (at >= 0 && at < static_cast<int>(wheel->currentWheelReward.size()))
            encounter_.taken = eng::Format("spin: reward {0}", static_cast<int>(wheel->currentWheelReward[at].x));
        else
            encounter_.taken = "spin";
        return Press(ObjectOf(wheel->SpinBtn.get()), "wheel's spin");
    }
    // A wheel that starts with video spins comes straight here at step 0. From step 4 on the
    // answer is false without a new problem, so nothing is logged.
    return step < 4 && Press(ObjectOf(wheel->GemExit.get()), "wheel's exit");
}

// Makes one press for the popup of the given kind. The step counts the earlier tries at the same
// popup, so a popup that stays open gets another answer or none. False with an empty problem_
// means there is nothing more to press.
bool RoadRun::PressEncounter(const std::string& kind, int step) {
    if (kind == "healer") {
        auto* popup = on_demand::Live<QV_HealOrPower>();
        // A single try: should the popup stay open after the press, it is left alone.
        if (!popup || step > 0) return false;
        encounter_.taken = "heal";
        return Press(ObjectOf(popup->HealButton.get()), "healer's heal");
    }
    if (kind == "old master" || kind == "master healer") {
        // The two popups differ in type but share their base, and the casts let one pointer serve
        // both.
        HealerAdPopup* popup = kind == "old master" ? static_cast<HealerAdPopup*>(on_demand::Live<QV_MasterSeeAds>())
                                                    : static_cast<HealerAdPopup*>(on_demand::Live<QV_MasterHeal>());
        if (!popup) return false;
        if (step == 0) {
            // What the video pays is noted before the press, while the popup is still there to be
            // read.
            encounter_.taken = popup->type == HealerAdPopup::OldManRewardType::Health ? "heal for a video"
                                                                                        : "attack for a video";
            return Press(ObjectOf(popup->AdsButton.get()), "master's video button");
        }
        // the video did not pay: the player leaves
        encounter_.taken = "nothing";
        return step == 1 && Press(ObjectOf(popup->ExitButton.get()), "master's exit");
    }
    if (kind == "merchant") {
        QV_Merchant* shop = QV_Merchant::Current();
        const UserProfile* profile = SaveDataManager::GetProfile();
        if (!shop || !profile) return false;
        if (step == 0) {
            if (settings_.onMoment) Call(RoadMoment::Merchant);
            // The first ware that is unsold, filled and affordable is bought, in the order of the
            // boxes and without comparing prices.
            for (int i = 0; i < QV_Merchant::kWares; ++i) {
                QV_EqBox* ware = shop->EquipBox[i].get();
                if (!ware || shop->Sold(i) || !ware->cacheItem) continue;
                const int price = ware->GetPirce();
                // The sign tells the currency: -300 costs 300 coins and needs at least that many,
                // 20 costs 20 gems. A price of zero counts as coins.
                const bool affordable = price <= 0 ? profile->userCoin >= -price : profile->userGem >= price;
                if (!affordable) continue;
                encounter_.taken = eng::Format("item {0} for {1} {2}", ware->cacheItem->itemId, price <= 0 ? -price : price,
                                               price <= 0 ? "coins" : "gems");
                return Press(ObjectOf(ware->Button.get()), "merchant's ware");
            }
            // With nothing to buy, step 0 goes on to the exit below, so the shop is left in the
            // same call.
            encounter_.taken = "nothing";
        }
        // a ware bought shows what came over the shop: that is put away before the shop is left
        if (QV_ItemGet* got = on_demand::Live<QV_ItemGet>(); got && got->gameObject()->activeInHierarchy()) {
            eng::Transform* close = got->transform()->FindDeep("Close");
            // Steps 1 to 3 are shared between putting items away and leaving, so the shop cannot
            // be pressed at without end.
            return step <= 3 && close && Press(close->gameObject(), "received items' close");
        }
        return step <= 3 && Press(ObjectOf(shop->exitButton.get()), "merchant's exit");
    }
    if (kind == "trader") {
        QV_LifeForPower* trader = QV_LifeForPower::Current();
        DetectorHandler* hero = Hero();
        if (!trader || !hero || step > 0) return false;
        const float maxAfter = hero->MaxHp() - static_cast<float>(QV_LifeForPower::Cost());
        // The price comes off the maximum, and the current hit points are capped by what remains.
        // With a maximum of 1000 and a price of 200, half of 800 is 400: a hero with 350 refuses,
        // one with 500 accepts.
        if (std::min(hero->currentHp, maxAfter) < 0.5f * maxAfter) {
            encounter_.taken = "nothing (too few hit points)";
            return Press(ObjectOf(trader->rejectButton.get()), "trader's refusal");
        }
        encounter_.taken = eng::Format("skill {0} for {1} hit points", trader->skillId, QV_LifeForPower::Cost());
        return Press(ObjectOf(trader->acceptButton.get()), "trader's accept");
    }
    if (kind == "start chest") {
        // The chest gets one press, and "coins" is noted before the result is known.
        QV_StartReward* chest = QV_StartReward::Live();
        if (!chest || step > 0) return false;
        encounter_.taken = "coins";
        return Press(ObjectOf(chest->boxButton.get()), "start chest");
    }
    if (kind == "wheel") return PressWheel(step);
    return false;
}

// Follows one popup over many frames: it opens a record, presses at intervals, and books the
// record once no popup is left. Presses wait for their turn by simulated time, so most calls
// return early.
void RoadRun::AnswerEncounter() {
    const std::string open = OpenEncounter();
    if (open.empty()) {
        if (encounter_.kind.empty()) return;
        // the popup has closed: what the encounter left
        encounter_.runCoins = BattleBase::RewardGold();
        if (const UserProfile* profile = SaveDataManager::GetProfile()) encounter_.coins = profile->userCoin;
        // Coins and hit points are read after the popup has closed, so they include what the
        // encounter gave or took.
        if (DetectorHandler* hero = Hero()) {
            encounter_.heroHp = hero->currentHp;
            encounter_.heroMaxHp = hero->MaxHp();
        }
        encounters_.push_back(encounter_);
        if (settings_.onEncounter) settings_.onEncounter(encounter_);
        encounter_ = RoadEncounter{};
        // All three go back to their idle values, or the next popup would inherit this one's
        // waiting time and step.
        encounterOpenSince_ = encounterPressedAt_ = -1;
        encounterStep_ = 0;
        return;
    }
    // A new kind starts a new record. "nothing" stands until a press says otherwise, so a popup
    // that closes by itself is booked that way.
    if (encounter_.kind != open) {
        encounter_ = RoadEncounter{.area = BattleManager::missionFloorNumber, .stage = BattleManager::missionSessionId,
                                   .kind = open, .taken = "nothing"};
        encounterOpenSince_ = simulated_;
        encounterPressedAt_ = -1;
        encounterStep_ = 0;
    }
    if (simulated_ - encounterOpenSince_ < kPopupSettle) return;
    // an ad over the popup (the one it opens with, or the video a press asked for) plays out first
    if (QV_HouseAd::Find()) {
        // The patience starts again while the ad is up: for a press at 10 s and an ad that ends at
        // 15 s, the next press comes at 23 s at the earliest.
        if (encounterPressedAt_ >= 0) encounterPressedAt_ = simulated_;
        return;
    }
    if (encounterPressedAt_ >= 0 && simulated_ - encounterPressedAt_ < kEncounterPatience) return;
    encounterPressedAt_ = simulated_;
    // The step goes up even when the press fails, so a button that cannot be pressed is not tried
    // for ever.
    if (!PressEncounter(open, encounterStep_++) && !problem_.empty()) {
        eng::Log::WarningF("The {0}'s popup was not answered: {1}", open, problem_);
        problem_.clear();
    }
}

// One frame of a battle with all its answers; an empty result means go on. Fight and FightFor
// share it, the latter without the tutorial's part.
std::optional<RoadEnd> RoadRun::FightFrame(bool tutorial) {
    if (host_.quitting()) {
        if (inStage_) CloseStage();
        return RoadEnd::Quit;
    }
    host_.runFrame();
    simulated_ += host_.frameTime;
    // Watch comes first after the frame, so the record of the stage is up to date before an answer
    // below plays more frames.
    Watch();
    if (tutorial) AnswerTutorial();
    AnswerEncounter();
    if (QV_GameOver::showing) {
        AnswerRevive();
    } else {
        // With the popup closed, its timer and its answer are cleared, and a later one in the same
        // run is handled as new.
        reviveAnswered_ = false;
        reviveOpenSince_ = -1;
    }
    if (QV_FailedResult* page = ResultPage()) {
        // The stage is closed while the battle can still be read, before FinishRun leaves the
        // page.
        if (inStage_) CloseStage();
        return page->filled().cleared ? RoadEnd::LastStage : RoadEnd::HeroDown;
    }
    return std::nullopt;
}

// Loops until the frame reports an end or one of three limits is met: the wanted stage has
// spawned, the last wanted stage is passed, or nothing has moved on for too long.
RoadEnd RoadRun::Fight() {
    const float startedAt = simulated_;
    while (true) {
        if (const std::optional<RoadEnd> end = FightFrame(true)) return *end;
        // the spawner puts a unit in every tenth of a second; a second without one ends the wave
        if (settings_.untilSpawnedStage > 0 && inStage_ && current_.stage == settings_.untilSpawnedStage &&
            !seen_.empty() && simulated_ - lastSpawnAt_ > 1.0f) {
            CloseStage();
            return RoadEnd::Reached;
        }
        // the gate opening already counts as the next stage: the run ends once the hero is through
        if (settings_.lastStage > 0 && inStage_ && current_.stage > settings_.lastStage && !PortalOpen()) {
            // The record just begun belongs to the stage beyond the limit, so it is dropped
            // without being closed. Watch closed the last wanted stage when the number changed.
            inStage_ = false;
            return RoadEnd::LastStage;
        }
        // The time starts afresh with each stage. Outside a stage it runs from the start of the
        // fight, so a battle that does not load also counts as stalled.
        const float since = inStage_ ? stageStartedAt_ : startedAt;
        if (simulated_ - since > settings_.stallSeconds) {
            int alive = 0;
            for (const auto& s : seen_) {
                const DetectorHandler* unit = s ? s->GetComponent<DetectorHandler>() : nullptr;
                if (unit && !unit->IsDead()) ++alive;
            }
            // From here on things are only gathered for the message. A missing hero, map or stick
            // must be bearable, as any of them may be the cause of the stall.
            const AutopilotView view = Autopilot::Look();
            const eng::Vector3 at = view.hero.value_or(eng::Vector3{});
            DetectorHandler* hero = Hero();
            auto Flag = [hero](const char* name) {
                auto* anim = hero ? hero->gameObject()->GetComponentInChildren<AnimatorHandler>(true) : nullptr;
                return anim && anim->GetBoolAnimationParameter(name) ? 1 : 0;
            };
            // Stays at -1 in the message when no enemy is in sight.
            float nearest = -1;
            for (const eng::Vector3& e : view.enemies) {
                const float d = eng::Vector3::Distance(e, at);
                if (nearest < 0 || d < nearest) nearest = d;
            }
            // The placeholders are numbered from 0 to 19 and filled by position, so a new value in
            // the middle shifts those after it.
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
            if (view.character)
                problem_ += eng::Format(", an encounter's character waiting at ({0}, {1}, {2})", view.character->x,
                                        view.character->y, view.character->z);
            if (inStage_) CloseStage();
            return RoadEnd::Stalled;
        }
    }
}

// Takes over what the result page shows, waits for its fill and loot, leaves it, and follows the
// way home or into the next area. True means the run is complete; wentOn then tells which way it
// went.
bool RoadRun::FinishRun(bool goOn, bool& wentOn) {
    wentOn = false;
    QV_FailedResult* page = ResultPage();
    if (!page) return false;
    // The page may be destroyed while frames are played. The handle turns empty then, which the
    // plain pointer would not.
    eng::Handle<QV_FailedResult> live = page;
    // This refers into the page itself, so its values are copied into run_ before the page is
    // left.
    const QV_FailedResult::Filled& filled = page->filled();
    run_.kind = filled.kind;
    run_.area = filled.area;
    run_.dark = BattleManager::isDarkMode;
    run_.stageReached = page->reachStage();
    run_.cleared = filled.cleared;
    run_.experienceBooked = filled.experience;
    run_.loot = filled.loot;
    run_.coinsBooked = QV_FailedResult::lastWinningExp;
    // the fill, with a level-up popup closed whenever one opens over it
    float fillingSince = -1;
    const bool filled_up = RunUntil(
        [&] {
            // A vanished page ends the wait at once and is caught as a failure below.
            if (!live) return true;
            if (live->expFilling()) {
                if (fillingSince < 0) fillingSince = simulated_;
                if (settings_.onMoment && simulated_ - fillingSince >= kFillPicture) Call(RoadMoment::ResultFill);
            }
            // The popup lies over the page and has to be closed for the run to go on. Several
            // levels can be gained in one fill, so this is looked for in every round.
            if (auto* levelUp = on_demand::Live<QV_AccountLevelUp>(); levelUp && levelUp->closeButton) {
                Settle(kPopupSettle);
                if (!Press(levelUp->closeButton->gameObject(), "level-up popup's close")) return true;
                ++run_.levelUps;
                RunUntil([] { return !QV_AccountLevelUp::IsOpen(); }, kPopupSettle);
            }
            // Both are needed: the bar may be full while the loot is still being laid out.
            return live->expFilled() && live->lootRevealed();
        },
        kResultSeconds);
    if (!live || !filled_up) {
        // A reason already written by a press is kept, as it is closer to the cause than the
        // general one.
        if (problem_.empty())
            problem_ = eng::Format("the result page of stage {0} did not reveal its loot within {1} s", run_.stageReached,
                                   kResultSeconds);
        return false;
    }
    // Counted after the reveal, as the icons may not be there earlier.
    run_.lootIcons = live->lootIconCount();
    if (settings_.onMoment) Call(RoadMoment::ResultLoot);
    if (!live->exitButton || !Press(live->exitButton->gameObject(), "result page's exit")) {
        if (problem_.empty()) problem_ = "the result page has no exit button";
        return false;
    }
    const bool goOnAsked = goOn;
    bool answered = false;
    if (!RunUntil(
            [&] {
                // Some ways home bring no popup, so arriving is tested before looking for one.
                if (AtHome()) return true;
                auto* popup = on_demand::Live<QV_AAA_DirectGoNextArea>();
                if (!popup || answered) return false;
                eng::Button* button = goOnAsked ? popup->goButton.get() : popup->homeButton.get();
                Settle(kPopupSettle);
                // After the answer "home" the popup may stay for some frames. The flag keeps it
                // from being pressed again while the wait for the home screen goes on.
                answered = true;
                // A failed press ends the wait with true; the second half of the outer condition
                // then turns it into a failure, as the run is neither at home nor going on.
                if (!button || !Press(button->gameObject(), goOnAsked ? "go-on popup's go" : "go-on popup's home")) return true;
                if (goOnAsked) wentOn = true;
                return wentOn;
            },
            kWayHomeSeconds) ||
        (!wentOn && !AtHome())) {
        if (problem_.empty()) problem_ = eng::Format("the home screen did not come back within {0} s", kWayHomeSeconds);
        return false;
    }
    run_.wentOn = wentOn;
    if (!wentOn) {
        // the banner flies the run's coins into its counter
        const int waiting = QV_FailedResult::lastWinningExp;
        // The amount waiting is remembered, then the counter must reach zero. If it does not in
        // time, no coins are noted as flown home, but the run still counts.
        if (waiting > 0 && RunUntil([] { return QV_FailedResult::lastWinningExp == 0; }, kFlyInSeconds))
            run_.coinsFlownHome = waiting;
        Settle(kPressSettle);
    }
    // Read last, so that coins, level and energy are those after the result has been booked.
    if (const UserProfile* profile = SaveDataManager::GetProfile()) {
        run_.coins = profile->userCoin;
        run_.accountLevel = profile->userLv;
        run_.accountExperience = profile->userExp;
        run_.energy = profile->playerEnergy;
    }
    return true;
}

// Installs the one script that serves a click first, then a drag, then the pilot. PressKey calls
// it again to put this script back.
bool RoadRun::StartInput() {
    host_.setInputScript([this](eng::InputState& input, long long) {
        if (pressFrames_ > 0) {
            input.mousePosition = pressAt_;
            // Down on the first of the two frames and up on the second, both at the same point.
            input.MouseButton(0, pressFrames_ == 2);
            --pressFrames_;
            return;
        }
        if (dragFrame_ >= 0) {
            // For a drag of 30 frames the pointer is at the start in frame 0, halfway in frame 15
            // and at the end in frame 30.
            const float t = dragFrames_ > 0 ? static_cast<float>(dragFrame_) / static_cast<float>(dragFrames_) : 1.0f;
            input.mousePosition = dragFrom_ + (dragTo_ - dragFrom_) * std::min(t, 1.0f);
            // The button is let go in the last frame, at the end point, and the frame number then
            // returns to -1 for idle.
            input.MouseButton(0, dragFrame_ < dragFrames_);
            dragFrame_ = dragFrame_ < dragFrames_ ? dragFrame_ + 1 : -1;
            return;
        }
        // Outside an open stage the script leaves the input alone, so the pilot cannot press into
        // a menu.
        if (inStage_) pilot_.Drive(input);
    });
    // Waits and drags turn seconds into frames by dividing by this value.
    if (host_.frameTime <= 0) {
        problem_ = "the host steps by the wall clock; a road run needs a fixed frame time";
        return false;
    }
    return true;
}

// Returns when the finger has been lifted and the page has settled. At least two frames are used,
// so a very short drag still has a press, a move and a release. The start point is not checked for
// being covered.
void RoadRun::Drag(eng::Vector2 from, eng::Vector2 to, float seconds) {
    dragFrom_ = from;
    dragTo_ = to;
    dragFrames_ = std::max(2, static_cast<int>(seconds / host_.frameTime));
    dragFrame_ = 0;
    RunUntil([this] { return dragFrame_ < 0; }, seconds + 1.0f);
    Settle(kPressSettle);
}

// Brings the game to a ready home screen with a prepared profile and stops there, for callers that
// choose their own way on.
bool RoadRun::Launch() {
    if (!StartInput() || !ReachHome()) return false;
    if (!RunUntil([] { return AtHome() && !QV_HouseAd::Find(); }, kHomeSeconds)) {
        problem_ = eng::Format("the home screen was not ready within {0} s", kHomeSeconds);
        return false;
    }
    PrepareProfile();
    Settle(kHomeSettle);
    return true;
}

// Plays the runs asked for, at least one, and returns the end of the last. An end other than a
// cleared last stage or a fallen hero stops the series.
RoadEnd RoadRun::Play() {
    if (!StartInput()) return RoadEnd::NoStart;
    if (!ReachHome()) return host_.quitting() ? RoadEnd::Quit : RoadEnd::NoStart;
    bool fromBattle = false;
    RoadEnd end = RoadEnd::Running;
    for (int i = 0; i < std::max(1, settings_.runs); ++i) {
        // The last run does not go on, since no run would follow it into the next area.
        const bool goOn = settings_.goOn && i + 1 < settings_.runs;
        // The same variable is passed twice: by value it says where this run starts, by reference
        // it receives where the next one will. PlayRun clears the reference first, and the copy
        // keeps the old value.
        end = PlayRun(fromBattle, goOn, fromBattle);
        if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown) return end;
        // A run that ended inside the battle was not booked, and the game is not at home, so
        // another run cannot start.
        if (static_cast<int>(runs_.size()) != i + 1) return end;
    }
    return end;
}

RoadEnd RoadRun::PlayRun(bool fromBattle, bool goOn, bool& wentOn) {
    BeginRun();
    wentOn = false;
    // After going on from the last result the next battle is already loading, so the home screen's
    // work is left out.
    if (!fromBattle && !WorkHome()) return host_.quitting() ? RoadEnd::Quit : RoadEnd::NoStart;
    const RoadEnd end = Fight();
    if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown) return end;
    // a run stopped in the battle by the settings has no result page to answer
    if (!ResultPage()) return end;
    // A quit during the result page looks like a failure there, so the host is asked before it is
    // called a stall.
    if (!FinishRun(goOn, wentOn)) return host_.quitting() ? RoadEnd::Quit : RoadEnd::Stalled;
    runs_.push_back(run_);
    if (settings_.onRunEnd) settings_.onRunEnd(run_);
    return end;
}

// Sends a key down in one frame and up in the next. For those frames the usual script is replaced,
// so the pilot does not steer.
bool RoadRun::PressKey(eng::KeyCode key, const char* what) {
    // the key's own input script for two frames, then the pointer's and the pilot's again
    int frame = 0;
    // The script refers to the local counter, so it must be replaced before this method returns.
    host_.setInputScript([&frame, key](eng::InputState& input, long long) {
        if (frame == 0) input.KeyDown(key);
        if (frame == 1) input.KeyUp(key);
        ++frame;
    });
    RunUntil([&frame] { return frame >= 2; }, 1.0f);
    const bool pressed = frame >= 2;
    StartInput();
    if (!pressed) {
        problem_ = eng::Format("{0} was not pressed: the frames did not run", what);
        return false;
    }
    Settle(kPressSettle);
    return true;
}

// For a battle that has been started by other means. It is PlayRun without the home screen, and
// onResult can look at the result page before it is left; a false from it ends the run.
RoadEnd RoadRun::PlayRunFromBattle(const std::function<bool()>& onResult) {
    BeginRun();
    const RoadEnd end = Fight();
    if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown) return end;
    if (!ResultPage()) return end;
    if (onResult && !onResult()) return host_.quitting() ? RoadEnd::Quit : RoadEnd::Stalled;
    bool wentOn = false;
    // This way always asks for the way home, so wentOn is not used afterwards.
    if (!FinishRun(false, wentOn)) return host_.quitting() ? RoadEnd::Quit : RoadEnd::Stalled;
    runs_.push_back(run_);
    if (settings_.onRunEnd) settings_.onRunEnd(run_);
    return end;
}

// Plays a battle for a set time with the same answers to encounters and revives, and gives Reached
// if no other end came first.
RoadEnd RoadRun::FightFor(float seconds) {
    BeginRun();
    // the road's moments are pictures of the area runs: an arena's visit takes none of them
    auto moments = std::move(settings_.onMoment);
    // A moved-from function is in an unspecified state, so the slot is emptied explicitly for the
    // tests of onMoment to work.
    settings_.onMoment = nullptr;
    // Puts the callback back on both ways out, the early return in the loop and the normal end.
    struct Restore {
        std::function<void(RoadMoment)>& slot;
        std::function<void(RoadMoment)> kept;
        ~Restore() { slot = std::move(kept); }
    } restore{settings_.onMoment, std::move(moments)};
    const float until = simulated_ + seconds;
    // the visit does not end on an open revive popup: it is answered first (or runs out)
    while (simulated_ < until || QV_GameOver::showing) {
        if (const std::optional<RoadEnd> end = FightFrame(false)) return *end;
    }
    // The time can run out in the middle of a stage, which is then booked with what it has so far.
    if (inStage_) CloseStage();
    // the stick goes back to the pointer's presses and drags
    inStage_ = false;
    return RoadEnd::Reached;
}

}  // namespace autoplay

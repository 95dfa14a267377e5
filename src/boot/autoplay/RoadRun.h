#pragma once
// Plays the main road, headless or in the window: launch, the start-up chain, the home scene,
// the start of an area run, then the autopilot through the area's stages until the area is
// cleared or the hero is down for good, the run's end answered as a player would (the revive
// popup, the result page, the go-on popup) and the home screen reached again; as many runs as
// asked, each from the start button. What each stage and each run saw is kept for the caller to
// check or print, and the moments worth a picture are called out as they come.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/host/WindowHost.h"
#include "boot/autoplay/Autopilot.h"
#include "data/content/GameItem.h"
#include "screens/battle_ui/QV_FailedResult.h"

namespace autoplay {

// The moments of a run worth a picture, each called once at most: the home screen settled, the
// area selector on an area still locked, the resume page when an interrupted run is offered, the
// first fight with enemies on the screen a second after they came, the first boss stage the same
// way, the exit portal the first time it opens, the first fight with coins on the counter (the
// battle interface in full), the three-skill choice of a level-up, the boss bar with a sum of
// damage, the pause menu (opened by the pilot for its picture and closed again), the revive
// popup once its opening has played, the result page halfway through its experience fill, and
// the result page with its loot revealed, an encounter's character standing in its cleared room,
// the lucky wheel halfway through its spin, the merchant's shop open, and the first tutorial
// room's cinematic cameras halfway through their glide into the follow camera.
enum class RoadMoment {
    Home, Selector, Resume, Fight, Boss, Portal, Hud, Choice, BossBar, Pause, GameOver, ResultFill, ResultLoot,
    Encounter, Wheel, Merchant, TutorialGlide
};
inline constexpr int kRoadMoments = static_cast<int>(RoadMoment::TutorialGlide) + 1;

// What the pilot did on the home screen: the area it started (or the interrupted run it went on
// with) and the energy before and after the start.
struct RoadHome {
    int area = 0;
    bool dark = false;
    bool resumed = false;
    int resumedStage = 0;
    int energyBefore = 0;
    int energyAfter = 0;
    // energy the pilot put in before the start, as a player who waited would have had
    int energyToppedUp = 0;
};

struct RoadStage {
    int area = 0;
    int stage = 0;
    int roomId = 0;            // the wave table's key of the stage's room; 0 for the start and rest areas
    std::vector<int> spawned;  // the enemy ids that entered the stage, in spawning order
    int killed = 0;
    float coins = 0;  // the run's coins when the stage ended
    float heroHp = 0;
    float heroMaxHp = 0;
    // the battle level the meter shows as the stage ends (0 without a meter), and the battle
    // skills taken during the stage, in order
    int battleLevel = 0;
    std::vector<int> skillsTaken;
};

// An encounter between rooms as the pilot answered it: which character, what it took, and the
// run's coins, the player's coins and the hero's hit points once the popup had closed.
struct RoadEncounter {
    int area = 0;
    int stage = 0;
    std::string kind;   // "healer", "old master", "master healer", "merchant", "trader", "wheel", "start chest"
    std::string taken;  // what the pilot chose, or "nothing"
    float runCoins = 0;
    int coins = 0;
    float heroHp = 0;
    float heroMaxHp = 0;
};

// What a run booked, as its result page showed it and the profile held once the pilot was home
// again (or in the next area's battle, after the go-on popup).
struct RoadRunEnd {
    int run = 0;  // from 1
    // which mode's result page booked the run: only the main mode's and the tower's have a stage
    ResultPageKind kind = ResultPageKind::Result;
    int area = 0;  // the area, or the floor the mode's page names
    bool dark = false;
    int stageReached = 0;
    bool cleared = false;
    // the revive popups that opened, and the revives the pilot bought with gems
    int revivePopups = 0;
    int revives = 0;
    int coinsBooked = 0;       // the coins the result page credited
    int experienceBooked = 0;  // the account experience it filled
    std::vector<GameItemPtr> loot;
    int lootIcons = 0;  // the loot cells the page revealed
    int levelUps = 0;   // account level-up popups closed
    // the profile after the run
    int coins = 0;
    int accountLevel = 0;
    int accountExperience = 0;
    int energy = 0;
    // the go-on popup's go was pressed: the next run starts from the battle
    bool wentOn = false;
    // the coins the home banner flew into its counter on the way back (0 when it went on)
    int coinsFlownHome = 0;
};

// Quit: the game or the window's user ended the program before the run ended.
enum class RoadEnd { Running, LastStage, HeroDown, Reached, Stalled, NoStart, Quit };

struct RoadSettings {
    int area = 1;
    bool dark = false;
    // A player past the intro (the profile's intro steps done), as the home scene's own checks
    // would otherwise hand a new player to the intro battles.
    bool pastIntro = true;
    // Stop once this stage is cleared and the hero has gone through its portal (0: play to the
    // area's last stage).
    int lastStage = 0;
    // Stop as soon as this stage's enemies are all in the room (0: play on).
    int untilSpawnedStage = 0;
    // Simulated seconds without a new stage after which the run counts as stalled.
    float stallSeconds = 180.0f;
    // Called as each stage ends.
    std::function<void(const RoadStage&)> onStage;
    // Called right after the frame that shows the moment was drawn.
    std::function<void(RoadMoment)> onMoment;
    // Called once the start was pressed on the home screen.
    std::function<void(const RoadHome&)> onHome;
    // Called as each encounter's popup has closed.
    std::function<void(const RoadEncounter&)> onEncounter;
    // Runs played before the road ends; each ends on its result page and the home screen.
    int runs = 1;
    // On the go-on popup after a cleared area, with runs still to play: go on into the offered
    // area from the battle, rather than home.
    bool goOn = false;
    // Called as each run is over and the pilot is home again (or in the next area's battle).
    std::function<void(const RoadRunEnd&)> onRunEnd;
};

// What the run needs of a host: one frame, the simulated seconds each frame stands for, its
// input script, and whether the program is quitting.
struct RoadHost {
    std::function<void()> runFrame;
    float frameTime = 0;
    std::function<void(std::function<void(eng::InputState&, long long)>)> setInputScript;
    std::function<bool()> quitting;
};

class RoadRun {
public:
    RoadRun(eng::World& world, eng::HeadlessHost& host, RoadSettings settings);
    // The window's host must have its fixed step set: the road's timings count simulated time.
    RoadRun(eng::World& world, eng::WindowHost& host, RoadSettings settings);
    // Takes the autopilot off the host, which may go on running frames.
    ~RoadRun();
    RoadRun(const RoadRun&) = delete;
    RoadRun& operator=(const RoadRun&) = delete;

    // Runs the whole road; returns how it ended.
    RoadEnd Play();
    // Plays one run from the home screen (or, with `fromBattle`, from the battle a go-on popup
    // went into) to its result page and past it: with `goOn` the go-on popup's go is pressed
    // when it comes (`wentOn` then tells), otherwise its home. The game must be launched.
    RoadEnd PlayRun(bool fromBattle, bool goOn, bool& wentOn);

    const std::vector<RoadStage>& stages() const { return stages_; }
    const std::vector<RoadRunEnd>& runs() const { return runs_; }
    const std::vector<RoadEncounter>& encounters() const { return encounters_; }
    const RoadHome& home() const { return home_; }
    // The scripted tutorial rooms met, in order ("TUT1", "TUT3", "TUT6").
    const std::vector<std::string>& tutorialRooms() const { return tutorialRooms_; }
    // Why the run stalled or could not start, with the place it was at.
    const std::string& problem() const { return problem_; }
    float simulatedSeconds() const { return simulated_; }
    static const char* EndName(RoadEnd end);
    // Where a run ended, in the words of its own mode: "normal area 2, stage 13 reached",
    // "fish game floor 1".
    static std::string RunPlace(const RoadRunEnd& run);
    // "fight", "boss", "portal", ...
    static const char* MomentName(RoadMoment moment);

    // Presses the object's button with the pointer (a press frame and a release frame) and lets
    // the screen settle; false when the object is missing, hidden or not interactable.
    bool Press(eng::GameObject* object, const char* what);
    // Runs frames until the condition holds or the seconds have passed; whether it holds.
    bool RunUntil(const std::function<bool()>& condition, float seconds);
    // Drags the pointer from one screen point to another over `seconds` (pressed at the start,
    // released at the end), as a finger's swipe, and lets the screen settle.
    void Drag(eng::Vector2 from, eng::Vector2 to, float seconds);
    // Launches the game and waits for the home screen to be ready, with the profile of a player
    // past the intro; false with the problem when it did not come. Play does this itself.
    bool Launch();
    // Where the runs played from now on stop: once this stage is cleared and the hero has gone
    // through its portal (0: play on to the run's end), as the settings' `lastStage`.
    void StopAfterStage(int stage) { settings_.lastStage = stage; }
    // Presses the key for one frame and releases it on the next, as a keyboard's player would,
    // and lets the screen settle; false when the frames did not run.
    bool PressKey(eng::KeyCode key, const char* what);

private:
    RoadRun(eng::World& world, RoadHost host, RoadSettings settings);
    bool ReachHome();
    // Works the home screen as a player would, with pointer presses on its buttons: continues an
    // offered interrupted run, or picks the mode and the area and presses start.
    bool WorkHome();
    void PrepareProfile();
    void BeginRun();
    // The autopilot through the stages until the result page opens (or the road stops in the
    // battle); the revive popup is answered on the way.
    RoadEnd Fight();
    // One frame of a fight and the stand-in's answers to it (the tutorial's only when asked); the
    // fight's end when the frame ended it.
    std::optional<RoadEnd> FightFrame(bool tutorial);
    // The revive popup: pictured, then the gem button pressed once a run when the profile holds
    // the price; otherwise the ring runs out.
    void AnswerRevive();
    // The result page waited through and its exit pressed, then the go-on popup when it comes,
    // until home (or the next area's battle); false with the problem when something never came.
    bool FinishRun(bool goOn, bool& wentOn);
    // The tutorial rooms' own asks: the level-bar popup's Continue pressed once it shows.
    void AnswerTutorial();
    // An encounter's popup: its first offer taken with the pointer as a player would (the healer's
    // heal, the master's video, the wheel's spin, the first ware the player can pay, the trader's
    // skill unless paying leaves the hero under half its maximum), then its way out.
    void AnswerEncounter();
    // The press that answers the open popup of `kind` at its `step`; false when it has nothing
    // more to press.
    bool PressEncounter(const std::string& kind, int step);
    bool PressWheel(int step);
    void Settle(float seconds);
    // Opens the pause menu with its button, pictures it, and continues, all out of the run's time.
    void PicturePause();
    void Watch();
    void WatchMoments();
    void Call(RoadMoment moment);
    void CloseStage();

    eng::World& world_;
    RoadHost host_;
    RoadSettings settings_;
    Autopilot pilot_;
    std::vector<RoadStage> stages_;
    RoadStage current_;
    bool inStage_ = false;
    std::vector<eng::Handle<eng::GameObject>> seen_;
    int killedAtStart_ = 0;
    std::size_t skillsAtStart_ = 0;
    float stageStartedAt_ = 0;
    float lastSpawnAt_ = 0;
    float firstSpawnAt_ = 0;
    float portalOpenSince_ = -1;
    bool fought_ = false;  // enemies have come in some stage of the run
    bool called_[kRoadMoments] = {};
    std::vector<RoadRunEnd> runs_;
    RoadRunEnd run_;
    // the open revive popup has been answered; since when it has been open
    bool reviveAnswered_ = false;
    float reviveOpenSince_ = -1;
    bool reviveBought_ = false;  // this run
    std::vector<RoadEncounter> encounters_;
    RoadEncounter encounter_;  // the one open, while its kind is set
    float encounterOpenSince_ = -1;
    float encounterPressedAt_ = -1;
    int encounterStep_ = 0;
    float characterSince_ = -1;  // an encounter's character has stood in the room since
    float wheelSince_ = -1;      // the wheel has turned since
    float choiceOpenSince_ = -1;
    std::vector<std::string> tutorialRooms_;
    float firstTutorialSince_ = -1;  // the first tutorial room's script has stood since
    bool tutorialContinued_ = false;  // this run's level-bar popup was answered
    RoadHome home_;
    // the pointer press the input script plays: the point, and the frames still to play
    eng::Vector2 pressAt_;
    int pressFrames_ = 0;
    // the drag it plays: its ends, its length in frames and the frame it is at
    eng::Vector2 dragFrom_, dragTo_;
    int dragFrames_ = 0;
    int dragFrame_ = -1;
    bool StartInput();
    float simulated_ = 0;
    std::string problem_;

public:
    // Plays from a battle already entered, as PlayRun(true, false, ...) does, with `onResult`
    // called once the result page has opened and before its exit is pressed: a mode's own asks
    // on the page (the time attack's treasure-box choice) are answered there; false from it stops
    // the run as stalled.
    RoadEnd PlayRunFromBattle(const std::function<bool()>& onResult);

    // Plays the battle already entered for `seconds` of simulated time with the autopilot at the
    // stick, the revive popup answered on the way (and waited for when it is open as the time
    // runs out), as a visit to an arena that has no end of its own: Reached when the time ran out
    // with the battle still on, otherwise how it ended first (its result page is left open for
    // the caller).
    RoadEnd FightFor(float seconds);
    // How long a stage may go without ending before the runs played from now on count as
    // stalled, as the settings' `stallSeconds`: an arena whose foes rise again makes no kills.
    void StallAfter(float seconds) { settings_.stallSeconds = seconds; }
    // The area the runs played from the home screen from now on start, as the settings' `area`.
    void PlayArea(int area) { settings_.area = area; }
    // The stand-in lets the enemies hit the hero while it holds more than this share of its hit
    // points (0: never), as its pilot's LetHitsInAbove.
    void LetHitsInAbove(float share) { pilot_.LetHitsInAbove(share); }
};

}  // namespace autoplay

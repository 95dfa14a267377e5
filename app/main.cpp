// The brivane command: opens the game's window, or plays it headless for a number of frames
// or seconds; with --autoplay the stand-in player plays a run, in the window or headless.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/StaticReset.h"
#include "battle/session/HeroTemplates.h"
#include "battle/combat/TrapRoomScene.h"
#include "battle/session/maps/MapScenes.h"
#include "platform/host/DataFolder.h"
#include "platform/host/DemoScene.h"
#include "platform/host/WindowHost.h"
#include "boot/startup/StartUpScenes.h"
#include "boot/autoplay/HomeTour.h"
#include "boot/autoplay/RoadRun.h"
#include "screens/home/landscapes/Landscapes.h"

namespace {

// Takes the stream from the caller: --help prints to stdout and returns 0, an unknown option
// prints to stderr and returns 2. The limits quoted in this text are written by hand, so a changed
// range in main must be changed here too.
void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: brivane [--headless] [--frames N | --seconds S] [--data-dir DIR] [--seed N]\n"
                 "               [--screenshot FILE] [--click X,Y[,FRAME]]... [--key KEY,FROM,TO]...\n"
                 "               [--scene NAME] [--window-size WxH]\n"
                 "               [--autoplay [--area N] [--dark] [--stages N] [--runs N] [--tour [NAME]] [--shots DIR]]\n"
                 "               [--help] [--version]\n"
                 "  Without --headless the game opens its window and runs until it is closed\n"
                 "  (or for the given frames or seconds), 1280x720 unless --window-size says (such\n"
                 "  as 640x360). --screenshot writes the last frame as PNG.\n"
                 "  --click clicks the window at X,Y (pixels from the bottom-left corner) at frame\n"
                 "  FRAME (2 when left out), as a mouse would. --key holds the key KEY (a name such\n"
                 "  as W or Left) from frame FROM until frame TO. --scene HeroRoom opens the hero's\n"
                 "  room (WASD or the arrows steer the hero) instead of the engine's demo; --scene\n"
                 "  HeroArea1 puts the hero in a room of area 1; --scene TrapRoom, the hero with a\n"
                 "  bow before traps, a crate and three enemies; --scene 800001 (to 800014, or 800101\n"
                 "  to 800110 for a dark area) opens that area's map; an unknown name lists them all.\n"
                 "  The window needs a display; without one the game says so and ends (status 1).\n"
                 "  --data-dir DIR keeps saves, preferences and the log in DIR (made if missing); a\n"
                 "  folder that cannot be made or written ends the game before anything is played.\n"
                 "  --autoplay plays a run of area N (1 when left out; --dark: the dark area) from\n"
                 "  launch, in the window or with --headless without one, printing one line per stage\n"
                 "  and the run's end; it gives up with exit code 1 when the run makes no progress.\n"
                 "  Each frame stands for 1/50 s of play, so a seed plays the same run either way.\n"
                 "  A run ends on its result page, which the player waits through and leaves for home\n"
                 "  (one line per run: what it booked). --stages N ends the road in the battle once\n"
                 "  stage N is cleared. --runs N (with --headless) plays N runs home to home in one\n"
                 "  process, each from the start button, and prints the memory in use before and\n"
                 "  after. --shots DIR (in the window) writes DIR/fight.png a second into the first\n"
                 "  fight, DIR/boss.png the same in the first boss stage, DIR/portal.png when the exit\n"
                 "  portal first opens, DIR/gameover.png (the revive popup), DIR/result-fill.png and\n"
                 "  DIR/result-loot.png (the result page), and the other moments, each at most once.\n"
                 "  --tour home-pages plays a tour of the home screen's pages instead of a run, one\n"
                 "  line per goal; it exits with 1 when a goal is not reached. --tour home-checks\n"
                 "  opens the home screen again and again from profiles set up for its greetings\n"
                 "  (an area just cleared, seven days away, an event week, a treasure box opening,\n"
                 "  four areas reached), puts away each popup as it comes, taps the doors and opens\n"
                 "  the status panels' pages. --tour new-player starts from an empty profile: the\n"
                 "  first-run layout, the tutorial rooms to the result page and a run on into area 1,\n"
                 "  then each tap the intro guide points at to a complete home screen, and the pet\n"
                 "  guide; with --shots it writes DIR/first-run.png, DIR/tut-glide.png (the cameras'\n"
                 "  glide) and DIR/intro-step1.png (the shop-tab overlay).\n"
                 "  --tour without a name plays every tour in turn, each from a fresh profile in its\n"
                 "  own sub-folder of the --data-dir folder (and its pictures in a sub-folder of\n"
                 "  --shots), then the whole tour's wall and simulated time; --runs N (headless)\n"
                 "  plays them all N times in one process and prints the memory in use before and\n"
                 "  after.\n");
}

// Succeeds when the whole text is one base-10 number: "12" passes, "12x" leaves end on the x and
// fails, and "" fails because end never moves from text. A number too big for long long is clamped
// by strtoll and still passes, so callers do their own range checks. out is written even when the
// answer is false.
bool ParseInt(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end && *end == '\0' && end != text;
}

// One --click of the command line, in window pixels from the bottom-left corner. RunWindow hands
// each to the host before the first frame runs.
struct ClickAt {
    float x = 0;
    float y = 0;
    int frame = 2;  // the first scene is built and placed by then
};

// "X,Y" or "X,Y,FRAME".
bool ParseClick(const char* text, ClickAt& out) {
    char* end = nullptr;
    // With "320,200,30", x becomes 320 and end stops on the first comma, y becomes 200 and end
    // stops on the second, and the rest, "30", goes to ParseInt as the frame. A lone "320" is
    // refused because no comma follows it.
    out.x = std::strtof(text, &end);
    if (end == text || *end != ',') return false;
    const char* y = end + 1;
    out.y = std::strtof(y, &end);
    if (end == y) return false;
    if (*end == ',') {
        long long frame = 0;
        // The upper limit keeps the frame within an int, so the cast below loses nothing.
        if (!ParseInt(end + 1, frame) || frame < 0 || frame > 1000000000) return false;
        out.frame = static_cast<int>(frame);
        return true;
    }
    // Without a third part the text must end right after Y, so "320,200px" is refused. The frame
    // then keeps its default of 2.
    return *end == '\0';
}

// "WxH", each within what a display can hold.
bool ParseSize(const char* text, eng::WindowOptions& out) {
    // Splits at the first lower-case x, so "640X360" is refused. out is written only after both
    // numbers have passed, and a refused size leaves it as it was.
    const char* x = std::strchr(text, 'x');
    if (!x) return false;
    long long w = 0, h = 0;
    // ParseInt wants its text to end after the digits, so the width is copied out up to the x:
    // "640x360" gives "640" from the copy and "360" from the tail of the original.
    if (!ParseInt(std::string(text, x).c_str(), w) || !ParseInt(x + 1, h)) return false;
    if (w < 160 || h < 120 || w > 7680 || h > 4320) return false;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    return true;
}

// One --key of the command line: the key goes down at frame from and is held until frame to.
// ParseKey accepts only 0 <= from < to, so a hold is at least one frame long.
struct KeyHeld {
    SDL_Keycode key = SDLK_UNKNOWN;
    int from = 0;
    int to = 0;
};

// "KEY,FROM,TO" with FROM before TO.
bool ParseKey(const char* text, KeyHeld& out) {
    const char* comma = std::strchr(text, ',');
    // A comma in first place would mean an empty key name.
    if (!comma || comma == text) return false;
    // SDL looks the key up by its name and answers SDLK_UNKNOWN for a name it does not have, which
    // refuses the whole option. For "W,10,60" the name is "W", from is 10 and to is 60.
    out.key = SDL_GetKeyFromName(std::string(text, comma).c_str());
    if (out.key == SDLK_UNKNOWN) return false;
    const char* second = std::strchr(comma + 1, ',');
    if (!second) return false;
    long long from = 0, to = 0;
    if (!ParseInt(std::string(comma + 1, second).c_str(), from) || !ParseInt(second + 1, to)) return false;
    if (from < 0 || to <= from || to > 1000000000) return false;
    out.from = static_cast<int>(from);
    out.to = static_cast<int>(to);
    return true;
}

// Registers every scene --scene may open (a scene registered here is one --scene accepts).
void RegisterOpenableScenes() {
    // With --scene this runs twice in one process: first from KnownScene, before any world exists,
    // then from StartWindowScene. A registration added here has to bear being repeated.
    eng::RegisterDemoScene();
    hero_templates::RegisterRoomScene();
    trap_templates::RegisterTrapRoomScene();
    map_content::RegisterMapScenes();
    RegisterLandscapeStudios();
}

// Whether --scene names a registered scene; if not, says so and lists the names there are.
bool KnownScene(const std::string& scene) {
    // The names must be registered before the lookup, or every scene would count as unknown. main
    // calls this while it checks the options, so a misspelt name ends the command before a data
    // folder or window is made.
    RegisterOpenableScenes();
    if (eng::SceneManager::IsRegistered(scene)) return true;
    std::string names;
    // The separator goes in front of every name but the first, so the list has no stray comma at
    // either end.
    for (const std::string& known : eng::SceneManager::RegisteredNames()) names += (names.empty() ? "" : ", ") + known;
    std::fprintf(stderr, "brivane: unknown scene '%s'; the scenes are: %s\n", scene.c_str(), names.c_str());
    return false;
}

// Written while main reads the options and read again by main and StartWindowScene. main refuses
// an empty --scene value, so empty can only mean that the option was not given.
std::string firstScene;  // from --scene; empty: the game from its launcher

// Declared ahead because StartWindowScene calls it before its definition.
void StartFirstScene();

// The window opens on the game, as a headless run does; --scene opens the engine's demo or a
// developer room instead.
void StartWindowScene() {
    // Also reached without a window: main calls this function for a headless run with --scene,
    // while a headless run of the game itself goes straight to StartFirstScene.
    ProvideBattleScreens();
    RegisterOpenableScenes();
    if (firstScene.empty()) {
        StartFirstScene();
    } else {
        eng::SceneManager::LoadScene(firstScene);
    }
}

// The first scene of the game is the launcher; it hands over to the start-up chain. The log says when the
// home scene is first reached, in frames and in wall-clock time from launch.
void StartFirstScene() {
    // The clock starts when this function is first entered, after the world and its host have been
    // built, so their set-up is not in the logged time. As a static it outlives the call, which
    // the callback below depends on.
    static const auto launched = std::chrono::steady_clock::now();
    RegisterStartUpScenes();
    // Static as well, because the callback runs long after this function has returned and needs
    // the token to unsubscribe itself. A lambda may use statics without capturing them.
    static int homeWatch = 0;
    // Subscribed before LoadScene below, so the token is already stored when the first scene
    // arrives and no load can be missed.
    homeWatch = eng::SceneManager::AddSceneLoaded([](const eng::Scene& scene) {
        // Other scenes on the way leave the watch in place. The first load of the home scene logs
        // its line and removes the watch, so coming home after a later run logs nothing.
        if (scene.name != kHomeSceneName) return;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
        eng::Log::InfoF("Home scene reached at frame {0}, {1} ms after launch", eng::Time::frameCount(), ms);
        eng::SceneManager::RemoveSceneLoaded(homeWatch);
    });
    eng::SceneManager::LoadScene(kLaunchSceneName);
}

// with each phase's share of a frame, so that a slow window names its phase
void LogFrameStats(const eng::WindowHost& host) { eng::Log::Info(host.StatsLine()); }

// Plays in a window and returns the exit code: 1 when the window cannot open or the picture cannot
// be written, otherwise the quit code of the world. A negative frames or seconds means that the
// option was not given; with both negative the window runs until it is closed.
int RunWindow(eng::World& world, const eng::WindowOptions& look, long long frames, double seconds,
              const std::string& screenshot, const std::vector<ClickAt>& clicks, const std::vector<KeyHeld>& keys) {
    eng::WindowHost host(world, look);
    std::string error;
    if (!host.Open(&error)) {
        std::fprintf(stderr, "brivane: the window cannot open: %s\n", error.c_str());
        std::fprintf(stderr, "To run the game without a window: brivane --headless --seconds 10\n");
        return 1;
    }
    // Has to be set before the first frame, since the picture of the last frame is asked for only
    // after the loop has ended.
    host.set_keepFrames(!screenshot.empty());
    // Clicks and keys are scheduled before the scene starts and before any frame has run, so even
    // one meant for frame 0 is in place in time.
    for (const ClickAt& c : clicks) host.ScheduleClick({c.x, c.y}, c.frame);
    for (const KeyHeld& k : keys) host.ScheduleKey(k.key, k.from, k.to);
    StartWindowScene();
    // Zero counts as given: --frames 0 asks for no frames and does not fall through to running
    // until closed.
    if (frames >= 0) {
        host.RunFrames(static_cast<int>(frames));
    } else if (seconds >= 0) {
        host.RunSeconds(static_cast<float>(seconds));
    } else {
        host.RunUntilQuit();
    }
    // Read before the picture is written, because a failed picture replaces it with 1.
    int code = world.app().quitCode;
    if (!screenshot.empty() && !host.Screenshot(screenshot)) code = 1;
    // the quit event runs before the window goes
    host.Quit();
    LogFrameStats(host);
    return code;
}

// The resident memory of the process in MiB, from the kernel's own account; 0 when unreadable.
double ResidentMiB() {
    // On a system without this file the open fails and the memory lines print 0.0 MiB; nothing
    // else depends on the figure.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        // The kernel pads the value with blanks, which the space in the format skips. The result
        // is 1 as soon as the number is read. A line such as "VmRSS:   204800 kB" gives 204800
        // KiB, which is returned as 200.0 MiB.
        if (std::sscanf(line, "VmRSS: %lf kB", &kib) == 1) break;
    }
    std::fclose(status);
    return kib / 1024.0;
}

// What main read from the command line for --autoplay. AllTours copies it for each tour and
// changes only the tour's name and the pictures' folder, so the other fields hold for every tour.
struct AutoplayOptions {
    int area = 1;
    bool dark = false;
    int stages = 0;           // 0: the whole area
    int runs = 1;             // home to home, in one world
    // Chooses the host in Autoplay: a WindowHost when true, a HeadlessHost when false. main sets
    // it to the opposite of --headless.
    bool window = false;
    std::string shots;        // the folder of the moments' pictures; empty: none
    std::string tour;         // the tour of the screens played instead of a run; empty: a run
    std::string screenshot;   // the last frame's picture; empty: none
    eng::WindowOptions look;
};

// The simulated time of one autoplayed frame, in the window as headless.
constexpr float kAutoplayFrameTime = 1.0f / 50.0f;

// One line per stage and the run's end on standard output; exit 1 when the run stalls (or a
// picture asked for could not be written).
int Autoplay(eng::World& world, const AutoplayOptions& options, double* simulatedSeconds = nullptr) {
    // Clock and memory are read before the host is made, so the final figures include opening the
    // window and building the host.
    const auto started = std::chrono::steady_clock::now();
    const double memoryBefore = ResidentMiB();
    double memoryAfterFirst = 0;
    // Exactly one of the two pointers is filled below, and later code tests them to know which
    // host it has. Both are declared before the run that refers to them, so the run is destroyed
    // first.
    std::unique_ptr<eng::HeadlessHost> headless;
    std::unique_ptr<eng::WindowHost> window;
    if (options.window) {
        window = std::make_unique<eng::WindowHost>(world, options.look);
        std::string error;
        if (!window->Open(&error)) {
            std::fprintf(stderr, "brivane: the window cannot open: %s\n", error.c_str());
            std::fprintf(stderr, "To play the run without a window: brivane --headless --autoplay\n");
            return 1;
        }
        // The same step as the headless host gets, whatever the display's real frame rate is.
        // Without it a seed would play differently in the window.
        window->set_fixedStep(kAutoplayFrameTime);
        window->set_keepFrames(!options.screenshot.empty());
    } else {
        // The step is passed explicitly here; the plain headless run in main leaves it to the
        // host's default.
        headless = std::make_unique<eng::HeadlessHost>(world, kAutoplayFrameTime);
    }
    // The callbacks that capture do so by reference, to locals of this function. That works
    // because the run is declared later in the same function and so ends before those locals do.
    autoplay::RoadSettings settings{
        .area = options.area,
        .dark = options.dark,
        .lastStage = options.stages,
        .onStage = [](const autoplay::RoadStage& s) {
            // Builds the tail of the line: skills 3 and 7 give ", skill 3 7", and a stage without
            // a new skill adds nothing.
            std::string skills;
            for (int id : s.skillsTaken) skills += (skills.empty() ? ", skill " : " ") + std::to_string(id);
            std::printf("stage %d: %d of %d enemies killed, %.0f coins, hero %.0f/%.0f hp, battle level %d%s\n", s.stage,
                        s.killed, static_cast<int>(s.spawned.size()), s.coins, s.heroHp, s.heroMaxHp, s.battleLevel,
                        skills.c_str());
            // Output into a pipe or file is held back in a buffer, so each line is flushed for a
            // reader who follows the run as it goes.
            std::fflush(stdout);
        },
        .onMoment = nullptr,
        .onHome = [](const autoplay::RoadHome& h) {
            // An interrupted run goes on without a new start, so there is one energy figure to
            // print instead of a before and an after.
            if (h.resumed) {
                std::printf("home: the interrupted run of %s area %d goes on at stage %d, energy %d\n",
                            h.dark ? "dark" : "normal", h.area, h.resumedStage, h.energyBefore);
            } else {
                std::printf("home: %s area %d shown, start pressed, energy %d -> %d%s\n", h.dark ? "dark" : "normal",
                            h.area, h.energyBefore, h.energyAfter,
                            h.energyToppedUp > 0 ? eng::Format(" ({0} topped up)", h.energyToppedUp).c_str() : "");
            }
            std::fflush(stdout);
        },
        .onEncounter = [](const autoplay::RoadEncounter& e) {
            std::printf("encounter after stage %d: %s, %s taken; %.0f coins in the run, %d in the purse, hero %.0f/%.0f hp\n",
                        e.stage, e.kind.c_str(), e.taken.c_str(), e.runCoins, e.coins, e.heroHp, e.heroMaxHp);
            std::fflush(stdout);
        },
        .runs = options.runs,
        .onRunEnd = [&](const autoplay::RoadRunEnd& r) {
            // Stays empty when no revive popup came, which drops that part from the line. Two
            // popups with one revive paid for give ", revive popup 2x (1 bought)".
            std::string revives;
            if (r.revivePopups > 0)
                revives = eng::Format(", revive popup {0}x ({1} bought)", r.revivePopups, r.revives);
            std::printf(
                "run %d: %s%s%s, %d coins booked (%d flown home), %d experience booked, "
                "account level %d with %d experience, %d loot, energy %d left%s\n",
                r.run, autoplay::RoadRun::RunPlace(r).c_str(), r.cleared ? ", area cleared" : "",
                revives.c_str(), r.coinsBooked, r.coinsFlownHome, r.experienceBooked, r.accountLevel,
                r.accountExperience, static_cast<int>(r.loot.size()), r.energy,
                r.wentOn ? ", on into the next area" : ", home");
            std::fflush(stdout);
            // Measured once the first run is over, so that the summary can tell what the first run
            // left in memory from what the repeats add to it.
            if (r.run == 1) memoryAfterFirst = ResidentMiB();
        }};
    // A plain run keeps the default of RoadSettings. For a tour the name decides, since a tour for
    // a new player has to begin before the intro.
    if (!options.tour.empty()) settings.pastIntro = !autoplay::TourIsForANewPlayer(options.tour);
    if (!options.shots.empty()) {
        // Dereferences window without a test: main refuses --shots together with --headless, so a
        // folder for pictures implies a window here.
        settings.onMoment = [&](autoplay::RoadMoment moment) {
            const char* name = autoplay::RoadRun::MomentName(moment);
            eng::Log::InfoF("The {0} moment came at frame {1}", name, world.time().frameCount);
            // The picture is taken of the next frame, not at once, which is why one more frame may
            // have to run after the play has ended. With --shots out, a moment named boss goes to
            // out/boss.png.
            window->ScreenshotNextFrame(std::filesystem::path(options.shots) / (std::string(name) + ".png"));
        };
    }
    // Both branches build the same type and differ only in the host they pass. settings is moved
    // from in either case and must not be used below.
    auto run = window ? std::make_unique<autoplay::RoadRun>(world, *window, std::move(settings))
                      : std::make_unique<autoplay::RoadRun>(world, *headless, std::move(settings));
    // A tour drives the run through PlayTour and returns inside this block, so Play and the road
    // summary further down belong to plain runs.
    if (!options.tour.empty()) {
        // a tour's goals are the only lines it prints
        const auto goals = autoplay::TourGoals(options.tour);
        int missed = 0;
        // A tour without a goal list would be played with an empty one and miss nothing, which
        // would look like success. The names are therefore checked against TourNames in main
        // before they get here.
        autoplay::PlayTour(
            *run, goals.value_or(std::vector<autoplay::TourGoal>{}),
            [&](const std::string& name) {
                // A tour asks for its pictures with or without a window; the request is dropped
                // when there is no window or no folder to write to.
                if (window && !options.shots.empty())
                    window->ScreenshotNextFrame(std::filesystem::path(options.shots) / (name + ".png"));
            },
            [&](const autoplay::TourLine& line) {
                if (!line.reached) ++missed;
                std::printf("goal %s: %s%s, %.2f s wall, %.1f s simulated\n", line.goal.c_str(),
                            line.reached ? "reached" : "not reached: ", line.why.c_str(), line.wallSeconds,
                            line.simulatedSeconds);
                std::fflush(stdout);
            });
        bool shotsMissed = false;
        if (window) {
            // A picture asked for on the tour's last frame still needs a frame to be taken from.
            // None is run once the window is quitting.
            if (window->screenshotsPending() && !window->quitting()) window->RunFrame();
            shotsMissed = window->failedScreenshots() > 0;
            window->Quit();
        }
        if (headless) headless->Quit();
        // Filled in on the tour path only. When the window cannot open, the function has already
        // returned and the caller's value stays as it was.
        if (simulatedSeconds) *simulatedSeconds = run->simulatedSeconds();
        std::printf("tour %s: %d goal%s not reached\n", options.tour.c_str(), missed, missed == 1 ? "" : "s");
        return missed > 0 || shotsMissed ? 1 : 0;
    }
    // Returns when the run is over for whatever reason; end tells which, and sets the exit code
    // below.
    const autoplay::RoadEnd end = run->Play();
    bool shotsFailed = false;
    if (window) {
        // a moment on the run's last frame is pictured on one more
        if (window->screenshotsPending() && !window->quitting()) window->RunFrame();
        shotsFailed = window->failedScreenshots() > 0;
        // Taken after the extra frame above, so it shows the last frame that ran, and before Quit
        // takes the window away.
        if (!options.screenshot.empty() && !window->Screenshot(options.screenshot)) shotsFailed = true;
    }
    if (window) {
        window->Quit();
        LogFrameStats(*window);
    }
    if (headless) headless->Quit();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The last stage on record, or 0 when the run ended before one was recorded; back() on an
    // empty list would be undefined.
    const int reached = run->stages().empty() ? 0 : run->stages().back().stage;
    std::printf("road %s: %s area %d, stage %d reached, %d run%s played, %.0f s played in %.1f s\n",
                autoplay::RoadRun::EndName(end), options.dark ? "dark" : "normal", options.area, reached,
                static_cast<int>(run->runs().size()), run->runs().size() == 1 ? "" : "s", run->simulatedSeconds(), wall);
    if (options.runs > 1)
        std::printf("memory: %.1f MiB before the first run, %.1f MiB after it, %.1f MiB after run %d\n", memoryBefore,
                    memoryAfterFirst, ResidentMiB(), static_cast<int>(run->runs().size()));
    // Both ends mean that the player got nowhere, so the reason goes to stderr and the exit code
    // is 1. This comes before the check of the pictures, so a stalled run reports the stall.
    if (end == autoplay::RoadEnd::Stalled || end == autoplay::RoadEnd::NoStart) {
        std::fprintf(stderr, "brivane: the run stopped: %s\n", run->problem().c_str());
        return 1;
    }
    if (shotsFailed) {
        std::fprintf(stderr, "brivane: a picture could not be written (see the log)\n");
        return 1;
    }
    // Only a run ended by quitting passes on the quit code of the game. The ends left over count
    // as success and give 0.
    return end == autoplay::RoadEnd::Quit ? world.app().quitCode : 0;
}

// Every tour in turn, each in a world of its own whose profile lives in a sub-folder of the data
// folder; `rounds` times over in one process, with the memory in use before and after.
int AllTours(const eng::WorldConfig& base, const AutoplayOptions& options, int rounds) {
    const auto started = std::chrono::steady_clock::now();
    // Taken before any world exists, as the baseline for the memory line at the end.
    const double memoryBefore = ResidentMiB();
    double memoryAfterFirst = 0;
    double simulated = 0;
    int failed = 0;
    int played = 0;
    const std::vector<std::string> tours = autoplay::TourNames();
    for (int round = 1; round <= rounds; ++round) {
        for (const std::string& name : tours) {
            eng::WorldConfig config = base;
            // With base folder data, a single round keeps its profile in data/home-pages, while
            // two rounds use data/round-1/home-pages and data/round-2/home-pages. The extra level
            // gives every round a fresh profile instead of the one the last round left.
            config.dataPath = rounds > 1 ? base.dataPath / ("round-" + std::to_string(round)) / name : base.dataPath / name;
            AutoplayOptions one = options;
            one.tour = name;
            // No round in this path: several rounds are accepted headless only, and --shots is
            // refused there, so pictures of two rounds cannot meet in one folder.
            if (!options.shots.empty()) one.shots = (std::filesystem::path(options.shots) / name).string();
            std::error_code ec;
            if (!one.shots.empty()) std::filesystem::create_directories(one.shots, ec);
            // A failed pictures folder ends the condition early and the data folder is not tried,
            // so the message takes its text from ec when that is set and from why otherwise.
            if (std::string why; ec || !eng::PrepareDataFolder(config.dataPath, &why)) {
                std::fprintf(stderr, "brivane: the tour %s cannot keep its profile in '%s': %s\n", name.c_str(),
                             config.dataPath.string().c_str(), ec ? ec.message().c_str() : why.c_str());
                // A tour that could not start counts as failed but not as played. With four tours
                // and one bad folder the summary says 3 played, 1 with a goal not reached, and the
                // exit code is 1.
                ++failed;
                continue;
            }
            double seconds = 0;
            {
                // The inner block makes the world end before StaticReset::RunAll runs. Resetting
                // the statics while the world still stood would pull them from under it.
                eng::World world(config);
                if (Autoplay(world, one, &seconds) != 0) ++failed;
            }
            // the game's statics belong to the world that is gone; the next tour starts as a fresh launch
            eng::StaticReset::RunAll();
            simulated += seconds;
            ++played;
        }
        // The counterpart of the sample after the first run in Autoplay, here after one whole
        // round of tours.
        if (round == 1) memoryAfterFirst = ResidentMiB();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("tours: %d played, %d with a goal not reached, %.1f s wall, %.1f s simulated\n", played, failed, wall,
                simulated);
    if (rounds > 1)
        std::printf("memory: %.1f MiB before the first round, %.1f MiB after it, %.1f MiB after round %d\n",
                    memoryBefore, memoryAfterFirst, ResidentMiB(), rounds);
    return failed > 0 ? 1 : 0;
}

}  // namespace

// Reads the options, refuses combinations that cannot work, prepares the folders, and only then
// builds a world and hands it to one of four ways to play. Exit code 2 means a wrong command line;
// 1 means that something could not be opened or written, or that the play fell short.
int main(int argc, char** argv) {
    // Negative stands for not given, for frames and seconds alike, since 0 is a value that may be
    // asked for.
    long long frames = -1;
    double seconds = -1;
    long long seed = 0;
    bool headless = false;
    std::string dataDir;
    std::string screenshot;
    std::vector<ClickAt> clicks;
    std::vector<KeyHeld> keys;
    bool autoplay = false;
    bool dark = false;
    long long area = 1;
    long long runs = 1;
    long long stages = 0;
    eng::WindowOptions look;
    // Remembers that --window-size was given. look has a size of its own from the start, so its
    // numbers alone could not tell.
    bool sized = false;
    std::string shots;
    std::string tour;
    bool allTours = false;  // --tour without a name
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read it again as an option. Whatever comes
        // next is taken, even when it starts with dashes; a missing value ends the process with
        // status 2.
        auto value = [&](const char* flag) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "brivane: %s needs a value\n", flag);
                std::exit(2);
            }
            return argv[++i];
        };
        // a whole number from 1 to `most`, or a line saying what the flag takes
        auto count = [&](const char* flag, const char* what, long long most, long long& out) {
            if (ParseInt(value(flag), out) && out >= 1 && out <= most) return true;
            std::fprintf(stderr, "brivane: %s takes %s from 1 to %lld\n", flag, what, most);
            return false;
        };
        // Refuses an empty text, because for scene, tour, shots and screenshot an empty string
        // means that the option was not given.
        auto name = [&](const char* flag, const char* what, std::string& out) {
            out = value(flag);
            if (!out.empty()) return true;
            std::fprintf(stderr, "brivane: %s takes %s\n", flag, what);
            return false;
        };
        // Acts at once: options before it have been checked by now, those after it are not looked
        // at.
        if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("brivane %s\n", BRIVANE_VERSION);
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames") {
            if (!ParseInt(value("--frames"), frames) || frames < 0) {
                std::fprintf(stderr, "brivane: --frames takes a whole number of frames\n");
                return 2;
            }
        } else if (arg == "--seconds") {
            char* end = nullptr;
            const char* text = value("--seconds");
            // Fractions are welcome: 2.5 passes. As in ParseInt, the whole text must be used up
            // and must not be empty.
            seconds = std::strtod(text, &end);
            if (!end || *end || end == text || seconds < 0) {
                std::fprintf(stderr, "brivane: --seconds takes a number of seconds\n");
                return 2;
            }
        } else if (arg == "--data-dir") {
            dataDir = value("--data-dir");
        } else if (arg == "--seed") {
            // The range is that of 32 bits, so the cast into the world's configuration further
            // down keeps the number whole.
            if (!ParseInt(value("--seed"), seed) || seed < 0 || seed > 0xFFFFFFFFLL) {
                std::fprintf(stderr, "brivane: --seed takes a whole number from 0 to 4294967295\n");
                return 2;
            }
        } else if (arg == "--scene") {
            if (!name("--scene", "a scene name", firstScene)) return 2;
        } else if (arg == "--autoplay") {
            autoplay = true;
        } else if (arg == "--dark") {
            dark = true;
        } else if (arg == "--runs") {
            if (!count("--runs", "a number of runs", 10000, runs)) return 2;
        } else if (arg == "--stages") {
            if (!count("--stages", "a number of stages", 1000, stages)) return 2;
        } else if (arg == "--tour") {
            // the name is optional: without one, every tour is played
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                // The argument that was looked at is not consumed, so in "--tour --headless" the
                // next turn of the loop still reads --headless.
                allTours = true;
            } else if (!name("--tour", "a tour's name", tour)) {
                return 2;
            }
        } else if (arg == "--shots") {
            if (!name("--shots", "a folder", shots)) return 2;
        } else if (arg == "--area") {
            if (!count("--area", "an area number", 14, area)) return 2;
        } else if (arg == "--screenshot") {
            if (!name("--screenshot", "a file name", screenshot)) return 2;
        } else if (arg == "--window-size") {
            if (!ParseSize(value("--window-size"), look)) {
                std::fprintf(stderr, "brivane: --window-size takes WxH, from 160x120 to 7680x4320\n");
                return 2;
            }
            sized = true;
        } else if (arg == "--click") {
            // A fresh one for every option, so a frame given to one click does not carry over to
            // the next. Repeated options add up in the order given.
            ClickAt click;
            if (!ParseClick(value("--click"), click)) {
                std::fprintf(stderr, "brivane: --click takes X,Y or X,Y,FRAME\n");
                return 2;
            }
            clicks.push_back(click);
        } else if (arg == "--key") {
            KeyHeld key;
            if (!ParseKey(value("--key"), key)) {
                std::fprintf(stderr, "brivane: --key takes KEY,FROM,TO (a key name, then two frames, FROM first)\n");
                return 2;
            }
            keys.push_back(key);
        } else {
            std::fprintf(stderr, "brivane: unknown option '%s'\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }
    if (!firstScene.empty() && !KnownScene(firstScene)) return 2;
    // Without this refusal the two ways to play would disagree: RunWindow looks at frames first,
    // the headless branch at the end of main looks at seconds first.
    if (frames >= 0 && seconds >= 0) {
        std::fprintf(stderr, "brivane: give --frames or --seconds, not both\n");
        return 2;
    }
    if (headless && !screenshot.empty()) {
        std::fprintf(stderr, "brivane: --screenshot needs the window; leave out --headless\n");
        return 2;
    }
    if (headless && !clicks.empty()) {
        std::fprintf(stderr, "brivane: --click needs the window; leave out --headless\n");
        return 2;
    }
    if (headless && !keys.empty()) {
        std::fprintf(stderr, "brivane: --key needs the window; leave out --headless\n");
        return 2;
    }

    // Checked apart from a named tour because the rules differ: playing all tours needs --data-dir
    // and may be repeated with --runs, while a named tour needs no folder and refuses --runs.
    if (allTours) {
        if (!autoplay) {
            std::fprintf(stderr, "brivane: --tour is played by the stand-in player; add --autoplay\n");
            return 2;
        }
        if (dataDir.empty()) {
            std::fprintf(stderr, "brivane: every tour keeps its own profile under --data-dir DIR; give one\n");
            return 2;
        }
        if (stages > 0) {
            std::fprintf(stderr, "brivane: a tour plays no run; leave out --stages\n");
            return 2;
        }
    }
    if (!tour.empty()) {
        const std::vector<std::string> tours = autoplay::TourNames();
        // The list of names comes from the tours themselves, so a new tour is accepted and shown
        // in the message without a change here.
        if (std::find(tours.begin(), tours.end(), tour) == tours.end()) {
            std::string known;
            for (const std::string& t : tours) known += (known.empty() ? "" : ", ") + t;
            std::fprintf(stderr, "brivane: there is no tour '%s'; the tours are: %s\n", tour.c_str(), known.c_str());
            return 2;
        }
        if (!autoplay) {
            std::fprintf(stderr, "brivane: --tour is played by the stand-in player; add --autoplay\n");
            return 2;
        }
        if (runs > 1 || stages > 0) {
            std::fprintf(stderr, "brivane: a tour plays no run; leave out --runs and --stages\n");
            return 2;
        }
    }
    if (!autoplay && (!shots.empty() || stages > 0)) {
        std::fprintf(stderr, "brivane: --shots and --stages belong to a run; add --autoplay\n");
        return 2;
    }
    if (headless && sized) {
        std::fprintf(stderr, "brivane: --window-size needs the window; leave out --headless\n");
        return 2;
    }
    if (headless && !shots.empty()) {
        std::fprintf(stderr, "brivane: --shots needs the window; leave out --headless\n");
        return 2;
    }
    if (autoplay && (!clicks.empty() || !keys.empty())) {
        std::fprintf(stderr, "brivane: the autopilot plays --autoplay; leave out --click and --key\n");
        return 2;
    }
    // Autoplay consults none of the three options, so they are refused here instead of being
    // silently ignored.
    if (autoplay && (!firstScene.empty() || frames >= 0 || seconds >= 0)) {
        std::fprintf(stderr, "brivane: --autoplay plays from launch; leave out --scene, --frames and --seconds\n");
        return 2;
    }
    // Checked after the loop because --dark may come before or after --area; by itself --area
    // allows up to 14.
    if (dark && area > 10) {
        std::fprintf(stderr, "brivane: the dark areas are 1 to 10\n");
        return 2;
    }

    if (runs > 1 && !autoplay) {
        std::fprintf(stderr, "brivane: --runs repeats --autoplay; add --autoplay\n");
        return 2;
    }
    // A run in the window is limited to one. All tours have the same rule, tested just before
    // AllTours is called.
    if (runs > 1 && !headless && !allTours) {
        std::fprintf(stderr, "brivane: --runs plays headless; add --headless\n");
        return 2;
    }
    // before anything is played: a run without a data folder would lose every save
    const std::filesystem::path dataFolder =
        dataDir.empty() ? eng::Application::DefaultDataPath() : std::filesystem::path(dataDir);
    // Every way to play passes through here, and the world is built further down, so a folder that
    // cannot be used stops the command before any window opens.
    if (std::string why; !eng::PrepareDataFolder(dataFolder, &why)) {
        std::fprintf(stderr, "brivane: the data folder '%s' cannot be used: %s\n", dataFolder.string().c_str(), why.c_str());
        std::fprintf(stderr, "The game keeps its saves there; give a folder it can write with --data-dir DIR\n");
        return 1;
    }
    if (!shots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(shots, ec);
        // Looks at ec and not at the result of create_directories, which is false for a folder
        // that already exists. The second test makes sure that the path really is a folder.
        if (ec || !std::filesystem::is_directory(shots)) {
            std::fprintf(stderr, "brivane: the folder '%s' for --shots cannot be made: %s\n", shots.c_str(),
                         ec ? ec.message().c_str() : "not a folder");
            return 1;
        }
    }

    eng::WorldConfig config;
    // When the option is left out, the configuration keeps the default path it was made with.
    if (!dataDir.empty()) config.dataPath = dataDir;
    config.seed = static_cast<uint32_t>(seed);
    // only the window shows where a frame's time went
    config.costFrames = !headless;
    const AutoplayOptions play{.area = static_cast<int>(area),
                               .dark = dark,
                               .stages = static_cast<int>(stages),
                               .runs = static_cast<int>(std::max(1LL, runs)),
                               .window = !headless,
                               .shots = shots,
                               .tour = tour,
                               .screenshot = screenshot,
                               .look = look};
    // Has to come before the world below is built: AllTours makes and ends a world for each tour,
    // each with a data folder of its own.
    if (allTours) {
        if (runs > 1 && !headless) {
            std::fprintf(stderr, "brivane: --runs plays headless; add --headless\n");
            return 2;
        }
        return AllTours(config, play, static_cast<int>(std::max(1LL, runs)));
    }
    // Declared before the headless host, so the host, which holds on to the world, is destroyed
    // first.
    eng::World world(config);
    if (autoplay) return Autoplay(world, play);
    if (!headless) return RunWindow(world, look, frames, seconds, screenshot, clicks, keys);

    eng::HeadlessHost host(world);
    if (firstScene.empty()) {
        StartFirstScene();
    } else {
        StartWindowScene();
    }
    // A headless run has no window to close, so without a limit it would have no end; it gets 600
    // frames. In the window the same lack of a limit means running until closed.
    if (frames < 0 && seconds < 0) frames = 600;
    if (seconds >= 0) {
        host.RunSeconds(static_cast<float>(seconds));
    } else {
        host.RunFrames(static_cast<int>(frames));
    }
    // The game gets its quit event while world and host still stand, and the exit code is read
    // after that.
    host.Quit();
    eng::Log::InfoF("Ran {0} frames", world.time().frameCount);
    return world.app().quitCode;
}

#pragma once
// Runs a world in an SDL2 window: real time, input from the window's events, OpenGL drawing,
// SDL2_mixer sound. The window closing (or Application::Quit) ends the run, after the quit
// event has gone to every behaviour. A scripted run can fix the time each frame stands for and
// add input of its own after the window's, which makes it play as a headless run does.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/host/SdlInput.h"

namespace eng {

class GlBackend;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Brivane";
    bool vsync = true;
    bool sound = true;
};

// Time the host spent on each frame's work (stepping, drawing, presenting), without the wait
// that holds the frame rate.
struct FrameTimeStats {
    int frames = 0;
    double totalMs = 0;
    double minMs = 0;
    double maxMs = 0;
    std::vector<double> samplesMs;
    double averageMs() const { return frames ? totalMs / frames : 0.0; }
    // The middle frame time: the first frame's start-up work does not drag it.
    double medianMs() const;
};

// The frame statistics line: frames, their work time, and where that time went per frame,
// module by module (by class name) with the behaviours and the clean-up, in the frame's order.
// The phases are the world's costs over the same frames.
std::string FrameStatsLine(const FrameTimeStats& stats, const FrameCosts& phases);

class WindowHost {
public:
    WindowHost(World& world, WindowOptions options = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window and its drawing context; false with the reason in `error`.
    bool Open(std::string* error);
    void RunFrame();
    // Each stops early when the game quits or the window closes; they return the frames run.
    // RunFrames advances the world by one frame of the game's frame rate (60 when it names
    // none) each frame, whatever the wall clock says, unless a fixed step is set.
    int RunFrames(int frames);
    static constexpr int kCountedFrameRate = 60;
    int RunSeconds(float seconds);
    int RunUntilQuit();
    // Keeps a copy of each frame's pixels, for Screenshot (it costs a read-back a frame).
    void set_keepFrames(bool keep) { keepFrames_ = keep; }
    // Writes the last frame kept as PNG.
    bool Screenshot(const std::filesystem::path& path);
    // Writes the next frame drawn as PNG, without keeping the frames between (a read-back stalls
    // the drawing). Each outcome is logged; the failures are counted.
    void ScreenshotNextFrame(const std::filesystem::path& path) { pendingShots_.push_back(path); }
    bool screenshotsPending() const { return !pendingShots_.empty(); }
    int failedScreenshots() const { return failedShots_; }
    // A left click made as the window system would report it, through SDL's event queue, so
    // that it takes the whole way a real one takes (translation, event system, widgets): the
    // pointer moves to `screenPoint` (pixels, origin bottom-left) and the button goes down at
    // the start of frame `frame` (counted from 0 over the frames this host runs), up one
    // frame later. For scripted runs and tests of the window.
    void ScheduleClick(Vector2 screenPoint, int frame);
    // A key held the same way: it goes down at the start of frame `from` and up at the start of
    // frame `to` (at least one frame later).
    void ScheduleKey(SDL_Keycode key, int from, int to);
    // Called each frame after the window's events are read into the input state, so that what
    // it writes (a stick, keys) reaches the game the way the window's own input does. `frame`
    // is the world's frame about to run, as the headless host counts it.
    void SetInputScript(std::function<void(InputState&, long long frame)> script) { script_ = std::move(script); }
    // Above 0: every frame advances the world by exactly this many seconds, however long it took
    // on the wall clock, and the host no longer waits to hold the game's frame rate (only the
    // display's swap paces it). 0 (the default): the world follows the wall clock.
    void set_fixedStep(float seconds) { fixedStep_ = std::max(0.0f, seconds); }
    float fixedStep() const { return fixedStep_; }
    // Sends the quit event (OnApplicationQuit, then preferences saved), once.
    void Quit();

    const FrameTimeStats& stats() const { return stats_; }
    // The world's per-phase costs over the frames this host ran, and the statistics line of them.
    FrameCosts phaseCosts() const;
    std::string StatsLine() const { return FrameStatsLine(stats_, phaseCosts()); }
    // The window itself, null before it opens (tests read and set its size).
    SDL_Window* window() const { return window_; }
    bool quitting() const;

private:
    void PumpEvents();
    // A portrait orientation asked for turns a wide window upright, a landscape one turns a tall
    // window on its side, keeping its area; only a new request does (one made before the window
    // opened included), so a window the user sized stays as it is until the game asks again.
    void FollowOrientation();
    void PushScriptedEvents();
    void PushScriptedKeys();
    void OpenGamepad(int index);

    World& world_;
    WindowOptions options_;
    int followedRequests_ = 0;  // the device's orientation requests already followed
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GlBackend* backend_ = nullptr;  // owned by the world's renderer module
    SdlEventTranslator translator_;
    std::vector<SDL_GameController*> pads_;
    std::function<void(InputState&, long long)> script_;
    float fixedStep_ = 0.0f;
    float countedStep_ = 0.0f;  // while RunFrames runs without a fixed step
    uint64_t lastCounter_ = 0;
    bool closed_ = false;
    bool quitSent_ = false;
    bool videoStarted_ = false;
    FrameTimeStats stats_;
    FrameCosts costsBefore_;  // the world's costs when this host ran its first frame
    struct ScriptedClick {
        Vector2 at;
        int frame;
    };
    std::vector<ScriptedClick> clicks_;
    struct ScriptedKey {
        SDL_Keycode key;
        int from;
        int to;
    };
    std::vector<ScriptedKey> keys_;
    bool keepFrames_ = false;
    std::vector<std::filesystem::path> pendingShots_;
    int failedShots_ = 0;
    bool keptValid_ = false;
    std::vector<uint8_t> kept_;
    int keptWidth_ = 0;
    int keptHeight_ = 0;
};

}  // namespace eng

/*
 * Opens an SDL window with an OpenGL 3.3 context for a world, then drives that world frame by
 * frame. Open must succeed before frames are run: it hands the drawing backend and the sound mixer
 * to the world's systems and starts the clock. Each frame begins the input state, queues scripted
 * input, reads SDL's events, follows orientation requests, steps the world, takes pictures and
 * swaps. The frame count in the statistics is also the clock for scripted clicks and keys, so it
 * may change only at a frame's end. Closing the window or a quit request ends the run loops; the
 * quit event itself goes out through Quit.
 */
#include "platform/host/WindowHost.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the address sanitizer through __has_feature, GCC through the macro tested below;
// either one switches on the driver handling.
#define BRIVANE_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRIVANE_LEAK_CHECKED 1
#endif
#ifdef BRIVANE_LEAK_CHECKED
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

#include "platform/audio/AudioSystem.h"
#include "platform/core/Device.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/render/GlBackend.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderSystem.h"
#include "platform/text/GlyphMetrics.h"
#include "platform/ui/Text.h"

namespace eng {

namespace {

#ifdef BRIVANE_LEAK_CHECKED
// The GL driver keeps state for the life of the process, and SDL unloads it before the leak
// check runs at exit, which then cannot name its frames for the suppressions. Under the leak
// checker the driver's libraries stay loaded to the end, so its leaks are told apart from ours.
void KeepGlDriverLoaded() {
    // RTLD_NOLOAD loads nothing new: it finds a library that is already in the process, and
    // RTLD_NODELETE then marks it to stay. This works only once the driver is in, so Open calls it
    // after the context is made.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* path = info->dlpi_name;
            if (path != nullptr && (std::strstr(path, "_dri.so") != nullptr || std::strstr(path, "libGLX_mesa") != nullptr))
                dlopen(path, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // A result other than 0 would end the walk, and the driver may be spread over several
            // libraries.
            return 0;
        },
        nullptr);
}
#else
void KeepGlDriverLoaded() {}
#endif

// The video drivers that open a window nobody can see. SDL falls back on them when there is no
// display; unless asked for by name, such a window would run unseen until killed.
bool ShowsNothing(const char* driver) {
    // A null name counts as a driver that shows something, so Open does not refuse it.
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                                 std::strcmp(driver, "evdev") == 0);
}

// A variable set to an empty text counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

// Sorts just far enough to put the middle sample in its place, on a copy, since samplesMs keeps
// the order of the frames. With an even count the upper of the two middle values is taken: 10, 20,
// 30 and 40 give index 2, which is 30.
double FrameTimeStats::medianMs() const {
    if (samplesMs.empty()) return 0.0;
    std::vector<double> sorted = samplesMs;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

std::string FrameStatsLine(const FrameTimeStats& stats, const FrameCosts& phases) {
    std::string line = Format("Ran {0} frames; frame time {1} ms median, {2} ms on average ({3} to {4} ms)",
                              stats.frames, stats.medianMs(), stats.averageMs(), stats.minMs, stats.maxMs);
    // Without phase costs the line ends here, which also keeps the division below from a zero
    // count.
    if (phases.frames <= 0) return line;
    // Turns a phase's total seconds into milliseconds per frame: over 250 frames the factor is 4,
    // so 0.5 seconds in all prints as 2.000.
    const double perFrameMs = 1000.0 / static_cast<double>(phases.frames);
    // The first phase written takes this lead-in; the lambda then changes the separator to a comma
    // for those after it.
    const char* separator = "; per frame: ";
    const auto phase = [&](std::string_view name, double seconds) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.3f", seconds * perFrameMs);
        line += Format("{0}{1} {2}", separator, name, figure);
        separator = ", ";
    };
    phase("behaviours", phases.behaviours);
    for (const auto& [name, seconds] : phases.modules) phase(name, seconds);
    phase("cleanup", phases.cleanup);
    line += " ms";
    return line;
}

// The world's costs run on from before this host, so the snapshot taken at the first frame is
// subtracted. Modules are matched by name, not by position; one that has no entry in the snapshot
// keeps its whole cost.
FrameCosts WindowHost::phaseCosts() const {
    FrameCosts now = world_.frameCosts();
    // Until a first frame has run there is no snapshot to subtract, and the world's earlier costs
    // would pass for this host's.
    if (stats_.frames == 0) return {};
    now.frames -= costsBefore_.frames;
    now.behaviours -= costsBefore_.behaviours;
    now.cleanup -= costsBefore_.cleanup;
    for (auto& [name, seconds] : now.modules)
        for (const auto& [before, beforeSeconds] : costsBefore_.modules)
            if (before == name) seconds -= beforeSeconds;
    return now;
}

WindowHost::WindowHost(World& world, WindowOptions options)
    : world_(world), options_(std::move(options)), translator_(world.input()) {}

// Takes down whatever Open got done, in reverse dependence: the backend leaves the renderer while
// its GL context still exists, the context goes before its window, and the video system last. The
// null checks let this run after an Open that stopped halfway.
WindowHost::~WindowHost() {
    if (auto* render = world_.FindSystem<RenderSystem>(); render && backend_) render->SetBackend(nullptr);
    if (auto* audio = world_.FindSystem<AudioSystem>()) audio->SetMixer(nullptr);
    for (auto* pad : pads_) SDL_GameControllerClose(pad);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// A failure returns at once and leaves what was made so far in the members, for the destructor to
// release. The order matters: video system, attributes, window, context, then everything that
// makes GL calls.
bool WindowHost::Open(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // the mouse stands in for touch itself; SDL must not also turn clicks into fingers
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // a driver named by the user (SDL_VIDEODRIVER) is taken as asked, whatever it shows
    const bool driverChosen = Set("SDL_VIDEODRIVER");
    // Asked before SDL starts, because SDL could otherwise fall back on a driver without a visible
    // window and report success.
    if (!driverChosen && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY"))
        return fail("no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        return fail(std::string("the video system did not start: ") + SDL_GetError());
    // Set before the next check can fail, so that the destructor shuts down a video system that
    // did start.
    videoStarted_ = true;
    if (const char* driver = SDL_GetCurrentVideoDriver(); !driverChosen && ShowsNothing(driver))
        return fail(std::string("no display could be reached (only SDL's '") + driver + "' driver, which shows nothing, started)");
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail(std::string("the window did not open: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(window_, context_);
    KeepGlDriverLoaded();
    // The swap interval belongs to the current context, so this comes after the context is made
    // current.
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);

    auto backend = std::make_unique<GlBackend>();
    if (!backend->ok()) return fail("the shaders did not build (see the log)");
    int dw = 0, dh = 0, ww = 0, wh = 0;
    // On a high-density display the two sizes differ: a window of 1280x720 may have 2560x1440
    // pixels to draw on. The backend gets the pixels; input and Screen get the window size, the
    // units in which SDL reports the mouse.
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    backend->SetDrawableSize(dw, dh);
    // The plain pointer is taken before ownership moves to the renderer; later resizes and
    // read-backs go through it.
    backend_ = backend.get();
    world_.GetSystem<RenderSystem>().SetBackend(std::move(backend));
    translator_.SetWindowSize(ww, wh);
    world_.MakeCurrent();
    Screen::SetResolution(ww, wh);
    SetDefaultGlyphMetrics(std::make_shared<AtlasGlyphMetrics>(GlyphAtlas::Default()));
    // a label laid out with the font it is drawn with; names nobody registered use the default
    Text::SetFontMetricsSource([](const std::string& font) -> std::shared_ptr<GlyphMetrics> {
        if (font.empty() || !RegisteredFont(font)) return nullptr;
        return std::make_shared<AtlasGlyphMetrics>(GlyphAtlas::ForFont(font));
    });

    // Sound is optional: a mixer that did not start is dropped and the window opens without it.
    if (options_.sound) {
        auto mixer = std::make_unique<SdlAudioMixer>();
        if (mixer->ok()) world_.GetSystem<AudioSystem>().SetMixer(std::move(mixer));
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenGamepad(i);
    world_.input().touchSupported = SDL_GetNumTouchDevices() > 0;
    // Starts the clock late in opening, so that the first frame's step does not include the time
    // the driver and the shaders took.
    lastCounter_ = SDL_GetPerformanceCounter();
    // a world handed over from a headless setup (a test world, a benchmark) must draw again
    world_.set_drawsIntoNothing(false);
    Log::InfoF("Window open at {0}x{1} ({2}x{3} pixels)", ww, wh, dw, dh);
    return true;
}

// SDL counts the opens of a controller, and each successful one adds an entry to pads_, so the
// destructor's closes match them even when a pad is in the list twice. A joystick SDL has no
// controller mapping for is passed over.
void WindowHost::OpenGamepad(int index) {
    if (!SDL_IsGameController(index)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
        pads_.push_back(pad);
        Log::InfoF("Gamepad: {0}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "unnamed");
    }
}

void WindowHost::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // In this event `which` is a device index, the same kind of number the loop in Open
        // passes, and not an instance id.
        if (e.type == SDL_CONTROLLERDEVICEADDED) {
            OpenGamepad(e.cdevice.which);
            continue;
        }
        HostEvent h = translator_.Translate(e);
        switch (h.kind) {
            case HostEventKind::Quit: closed_ = true; break;
            case HostEventKind::FocusGained:
                world_.app().isFocused = true;
                world_.SendApplicationFocus(true);
                break;
            case HostEventKind::FocusLost:
                world_.app().isFocused = false;
                world_.SendApplicationFocus(false);
                break;
            case HostEventKind::Minimized:
                world_.app().isPaused = true;
                world_.SendApplicationPause(true);
                break;
            case HostEventKind::Restored:
                // A window may be restored without having been minimized, from full size for
                // instance; the resume message goes out only if the app is marked as paused.
                if (world_.app().isPaused) {
                    world_.app().isPaused = false;
                    world_.SendApplicationPause(false);
                }
                break;
            case HostEventKind::Resized: {
                Screen::SetResolution(h.width, h.height);
                int dw = 0, dh = 0;
                SDL_GL_GetDrawableSize(window_, &dw, &dh);
                if (backend_) backend_->SetDrawableSize(dw, dh);
                break;
            }
            case HostEventKind::None: break;
        }
    }
}

// Each request raises a counter in the device profile, and comparing it with the last one followed
// tells a new request from an old one, even for the same orientation. Without a window the request
// stays unrecorded and is taken up later.
void WindowHost::FollowOrientation() {
    const DeviceProfile& device = world_.device();
    if (device.orientationRequests == followedRequests_ || !window_) return;
    // Recorded before the shape is looked at, so a request the window already fits is used up and
    // cannot turn it after a later resize by the user.
    followedRequests_ = device.orientationRequests;
    const ScreenOrientation asked = device.orientation;
    const bool portrait = asked == ScreenOrientation::Portrait || asked == ScreenOrientation::PortraitUpsideDown;
    const bool landscape = asked == ScreenOrientation::LandscapeLeft || asked == ScreenOrientation::LandscapeRight;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A wide 1280x720 window asked for portrait becomes 720x1280. A square window, or an
    // orientation that is neither portrait nor landscape, changes nothing.
    if (!(portrait && ww > wh) && !(landscape && wh > ww)) return;
    SDL_SetWindowSize(window_, wh, ww);
    // The size is read back because the window system may grant another one than was asked for.
    SDL_GetWindowSize(window_, &ww, &wh);
    translator_.SetWindowSize(ww, wh);
    Screen::SetResolution(ww, wh);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (backend_) backend_->SetDrawableSize(dw, dh);
    Log::InfoF("The window turned {0}: {1}x{2}", portrait ? "upright" : "on its side", ww, wh);
}

void WindowHost::ScheduleClick(Vector2 screenPoint, int frame) { clicks_.push_back({screenPoint, frame}); }

// A key asked to go down and up in the same frame, say 5 and 5, is kept until frame 6. With equal
// frames the press would be queued and the entry dropped before its release.
void WindowHost::ScheduleKey(SDL_Keycode key, int from, int to) { keys_.push_back({key, from, std::max(to, from + 1)}); }

void WindowHost::PushScriptedKeys() {
    if (keys_.empty() || !window_) return;
    // The count goes up at the end of RunFrame, so here it is the number of the frame about to
    // run, from 0. An entry must be scheduled before its first frame starts for both halves to be
    // sent.
    const int frame = stats_.frames;
    const Uint32 windowId = SDL_GetWindowID(window_);
    for (const ScriptedKey& k : keys_) {
        if (k.from != frame && k.to != frame) continue;
        SDL_Event e{};
        const bool down = k.from == frame;
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k.key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k.key);
        if (SDL_PushEvent(&e) < 0) Log::ErrorF("A scripted key could not be queued: {0}", SDL_GetError());
    }
    // Entries go once their release frame is reached; until then they are kept, since the same
    // entry serves the press and the release.
    std::erase_if(keys_, [&](const ScriptedKey& k) { return k.to <= frame; });
}

void WindowHost::PushScriptedEvents() {
    // Keys go first and stand before the early return, so they are sent when no clicks are
    // waiting.
    PushScriptedKeys();
    if (clicks_.empty() || !window_) return;
    const int frame = stats_.frames;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const Uint32 windowId = SDL_GetWindowID(window_);
    auto push = [&](SDL_Event& e) {
        if (SDL_PushEvent(&e) < 0) Log::ErrorF("A scripted click could not be queued: {0}", SDL_GetError());
    };
    for (const ScriptedClick& c : clicks_) {
        // A click acts in two frames: scheduled for 10, it moves and presses in 10 and releases in
        // 11.
        if (c.frame != frame && c.frame + 1 != frame) continue;
        // window coordinates run from the top
        const int x = static_cast<int>(std::lround(c.at.x));
        // Screen points count up from the bottom and SDL's from the top: in a window 720 high, a
        // point at 100 becomes 620.
        const int y = h - static_cast<int>(std::lround(c.at.y));
        SDL_Event e{};
        if (c.frame == frame) {
            // the system's own pointer goes there too, so that the motion it reports (a window
            // that has just opened hears where the pointer is) does not move the press away
            SDL_WarpMouseInWindow(window_, x, y);
            e.type = SDL_MOUSEMOTION;
            e.motion.windowID = windowId;
            e.motion.x = x;
            e.motion.y = y;
            push(e);
            // The motion and button fields share storage in SDL's event union, so it is cleared
            // before being filled as a button event.
            e = SDL_Event{};
        }
        e.type = c.frame == frame ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = c.frame == frame ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    std::erase_if(clicks_, [&](const ScriptedClick& c) { return c.frame + 1 <= frame; });
}

bool WindowHost::quitting() const { return closed_ || world_.app().quitRequested; }

// Scripted events are queued before the queue is read, so they arrive in this same frame, and the
// input script runs after both so that it has the last word before the step.
void WindowHost::RunFrame() {
    world_.MakeCurrent();
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    const float delta = static_cast<float>(static_cast<double>(start - lastCounter_) / frequency);
    // Taken from the frame's start, so the next step covers this whole frame, its swap and any
    // wait included.
    lastCounter_ = start;

    world_.input().BeginFrame();
    translator_.BeginFrame();
    PushScriptedEvents();
    PumpEvents();
    FollowOrientation();
    if (script_) script_(world_.input(), world_.time().frameCount + 1);
    // A fixed step wins over a counted run's step, and both win over the measured time.
    const float step = fixedStep_ > 0.0f ? fixedStep_ : countedStep_ > 0.0f ? countedStep_ : std::max(0.0f, delta);
    if (stats_.frames == 0) costsBefore_ = world_.frameCosts();
    world_.Step(step);
    // read before the swap: what the back buffer holds afterwards is undefined
    if ((keepFrames_ || !pendingShots_.empty()) && backend_)
        keptValid_ = backend_->ReadPixels(kept_, keptWidth_, keptHeight_);
    for (const auto& path : pendingShots_)
        if (!Screenshot(path)) ++failedShots_;
    pendingShots_.clear();
    SDL_GL_SwapWindow(window_);

    const double workMs = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 / frequency;
    // The minimum starts at 0, which no real time would beat, so the first frame sets it.
    stats_.minMs = stats_.frames ? std::min(stats_.minMs, workMs) : workMs;
    stats_.maxMs = std::max(stats_.maxMs, workMs);
    stats_.totalMs += workMs;
    ++stats_.frames;
    // The cap bounds the memory of a long run. The median then describes the first 100000 frames,
    // while the average, minimum and maximum go on covering them all.
    if (stats_.samplesMs.size() < 100000) stats_.samplesMs.push_back(workMs);

    // hold the frame rate the game asked for when the display does not
    const int fps = world_.app().targetFrameRate;
    if (fps > 0 && fixedStep_ <= 0.0f) {
        const double budgetMs = 1000.0 / fps;
        // SDL_Delay takes whole milliseconds. At 60 frames a second the budget is about 16.67 ms,
        // so 6.2 ms of work leaves a wait of 10; with a millisecond or less to spare there is
        // none.
        if (workMs + 1.0 < budgetMs) SDL_Delay(static_cast<Uint32>(budgetMs - workMs));
    }
}

int WindowHost::RunFrames(int frames) {
    // a counted run is played by frames, not by the wall clock, so that the same command shows
    // the same pictures however fast the machine draws them
    const int fps = world_.app().targetFrameRate;
    countedStep_ = 1.0f / static_cast<float>(fps > 0 ? fps : kCountedFrameRate);
    int run = 0;
    for (; run < frames && !quitting(); ++run) RunFrame();
    // Cleared so that frames run later by other means follow the wall clock again.
    countedStep_ = 0.0f;
    return run;
}

// The time is checked between frames, so the last frame may run past the limit; zero or negative
// seconds run none.
int WindowHost::RunSeconds(float seconds) {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t start = SDL_GetPerformanceCounter();
    int run = 0;
    while (!quitting() && static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency < seconds) {
        RunFrame();
        ++run;
    }
    return run;
}

int WindowHost::RunUntilQuit() {
    int run = 0;
    while (!quitting()) {
        RunFrame();
        ++run;
    }
    return run;
}

// Writes the pixels RunFrame last read back, so the picture may be older than the latest frame
// when frames are not being kept.
bool WindowHost::Screenshot(const std::filesystem::path& path) {
    if (!keptValid_) {
        Log::Error("There is no frame to take a picture of (frames are kept only when a picture is asked for)");
        return false;
    }
    if (!SavePng(path, keptWidth_, keptHeight_, kept_)) return false;
    Log::InfoF("Screenshot written to {0}", path.string());
    return true;
}

void WindowHost::Quit() {
    if (quitSent_) return;
    // Marked before the event is sent, so a handler that calls Quit again does not start a second
    // round.
    quitSent_ = true;
    world_.MakeCurrent();
    world_.SendApplicationQuit();
}

}  // namespace eng

// The static facades over the current world: Time, Application, Screen, SystemInfo,
// QualitySettings, LayerMask and the system clock.
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace eng {

// ---- Time ----
float Time::deltaTime() {
    // Inside a fixed step the step length stands in for the frame delta, so the same movement code
    // works in both kinds of update. The world is fetched on each call, so a change of the current
    // world takes effect at once.
    auto& t = World::Get().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return World::Get().time().unscaledDeltaTime; }
float Time::time() {
    auto& t = World::Get().time();
    // Picks the clock by the same switch as deltaTime(), then narrows the world's value to float.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() { return World::Get().time().time; }
float Time::unscaledTime() { return static_cast<float>(World::Get().time().unscaledTime); }
float Time::fixedDeltaTime() { return World::Get().time().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // A refused value leaves the earlier step in force; zero is refused too, since a step of no
    // length would never advance the fixed clock.
    if (seconds <= 0.0f) {
        Log::WarningF("A fixed step of {0} s was refused", seconds);
        return;
    }
    World::Get().time().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(World::Get().time().fixedTime); }
float Time::timeScale() { return World::Get().time().timeScale; }
void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative numbers. Zero passes.
    if (!(scale >= 0.0f)) {
        Log::WarningF("A time scale of {0} was refused", scale);
        return;
    }
    World::Get().time().timeScale = scale;
}
long long Time::frameCount() { return World::Get().time().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(World::Get().time().realtimeSinceStartup); }
float Time::maximumDeltaTime() { return World::Get().time().maximumDeltaTime; }

// ---- Application ----
RuntimePlatform Application::platform() { return World::Get().app().platform; }
bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
bool Application::isEditor() {
    auto p = platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor || p == RuntimePlatform::LinuxEditor;
}
// This and the getters below that return references hand out the world's own record, not a copy,
// so a caller who needs the value to outlast a change must copy it.
const std::filesystem::path& Application::persistentDataPath() { return World::Get().app().dataPath; }
const std::filesystem::path& Application::streamingAssetsPath() { return World::Get().app().assetsPath; }
const std::string& Application::identifier() { return World::Get().app().identifier; }
const std::string& Application::version() { return World::Get().app().version; }
bool Application::isFocused() { return World::Get().app().isFocused; }
int Application::targetFrameRate() { return World::Get().app().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { World::Get().app().targetFrameRate = fps; }
// Only leaves a request in the world's record: control returns to the caller, and a second call
// overwrites the exit code of the first.
void Application::Quit(int code) {
    auto& app = World::Get().app();
    app.quitRequested = true;
    app.quitCode = code;
}
bool Application::quitRequested() { return World::Get().app().quitRequested; }
void Application::OpenURL(const std::string& url) {
    // Nothing is opened here. The address is added to the world's list, in order and with repeats,
    // and logged.
    World::Get().app().openedUrls.push_back(url);
    Log::InfoF("Open link requested: {0}", url);
}

std::filesystem::path Application::DefaultDataPath() {
    // A variable that is set but empty counts as unset. With only HOME=/home/me the result is
    // /home/me/.local/share/brivane; with neither variable the temporary folder serves. The folder
    // is not created here.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brivane";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "brivane";
    }
    return std::filesystem::temp_directory_path() / "brivane";
}

std::filesystem::path Application::DefaultAssetsPath() {
    // The override is returned as given, without a check that the folder exists.
    if (const char* env = std::getenv("BRIVANE_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the program's folder towards the root, which is itself not tried. For
        // /opt/game/bin/app it looks for /opt/game/bin/assets, /opt/game/assets and /opt/assets,
        // and the nearest one wins. Passing ec makes a folder that cannot be examined count as
        // absent instead of throwing.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets", ec)) return dir / "assets";
        }
    }
    // Reached when the link to the program cannot be read or no folder above it has assets: the
    // source folder fixed at build time is used, unchecked.
    return std::filesystem::path(BRIVANE_SOURCE_DIR) / "assets";
}

// ---- Screen, SystemInfo, QualitySettings ----
int Screen::width() { return World::Get().device().screenWidth; }
int Screen::height() { return World::Get().device().screenHeight; }
float Screen::dpi() { return World::Get().device().dpi; }
int Screen::sleepTimeout() { return World::Get().device().sleepTimeout; }
void Screen::SetSleepTimeout(int value) { World::Get().device().sleepTimeout = value; }
ScreenOrientation Screen::orientation() { return World::Get().device().orientation; }
void Screen::SetOrientation(ScreenOrientation o) {
    auto& d = World::Get().device();
    // Width and height are not swapped here; they change through SetResolution.
    d.orientation = o;
    ++d.orientationRequests;
}
void Screen::SetResolution(int width, int height, bool fullScreen) {
    // Both sides must be positive. A refusal leaves the old size and the full-screen flag as they
    // were.
    if (width <= 0 || height <= 0) {
        Log::WarningF("A screen size of {0}x{1} was refused", width, height);
        return;
    }
    auto& d = World::Get().device();
    d.screenWidth = width;
    d.screenHeight = height;
    d.fullScreen = fullScreen;
}

int SystemInfo::systemMemorySize() { return World::Get().device().systemMemorySize; }
int SystemInfo::processorCount() { return World::Get().device().processorCount; }
const std::string& SystemInfo::deviceModel() { return World::Get().device().deviceModel; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return World::Get().device().deviceUniqueIdentifier; }
const std::string& SystemInfo::operatingSystem() { return World::Get().device().operatingSystem; }

int QualitySettings::GetQualityLevel() { return World::Get().device().qualityLevel; }
// The second argument is accepted but has no effect.
void QualitySettings::SetQualityLevel(int level, bool) {
    auto& d = World::Get().device();
    // An empty table gives top = -1, so every level is out of range and the inner max turns the
    // upper bound into 0. With three names, level 7 becomes 2 and level -4 becomes 0.
    int top = static_cast<int>(d.qualityNames.size()) - 1;
    if (level < 0 || level > top) {
        Log::WarningF("Quality level {0} is outside 0..{1}; clamped", level, top);
        level = Mathf::Clamp(level, 0, std::max(0, top));
    }
    d.qualityLevel = level;
}
const std::vector<std::string>& QualitySettings::names() { return World::Get().device().qualityNames; }

// ---- layers ----
LayerTable::LayerTable() {
    // Slots not named here, such as 3, hold an empty string, which marks a layer without a name.
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerTable::NameToLayer(const std::string& name) const {
    // Without this test an empty name would match the first unnamed slot, 3 in a fresh table, and
    // pass for a real layer.
    if (name.empty()) return -1;
    // When two layers share a name, the lowest index wins.
    for (int i = 0; i < 32; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    // The function returns a reference, so the empty answer for an index out of range needs
    // storage that outlives the call.
    static const std::string kNone;
    return layer >= 0 && layer < 32 ? names_[layer] : kNone;
}

void LayerTable::Define(int layer, const std::string& name) {
    if (layer < 0 || layer > 31) {
        Log::ErrorF("Layer {0} ('{1}') is outside 0..31", layer, name);
        return;
    }
    // Replaces any earlier name, the built-in ones included. An empty name makes the slot unnamed
    // again.
    names_[layer] = name;
}

int LayerMask::NameToLayer(const std::string& name) { return World::Get().layers().NameToLayer(name); }
const std::string& LayerMask::LayerToName(int layer) { return World::Get().layers().LayerToName(layer); }
int LayerMask::GetMask(std::initializer_list<const char*> names) {
    int mask = 0;
    for (const char* n : names) {
        int layer = NameToLayer(n);
        // Unknown names add no bit, because shifting by -1 would be undefined. In a fresh table
        // "Default" and "UI" give 1 | 32 = 33, and an empty list gives 0.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}
void LayerMask::Define(int layer, const std::string& name) { World::Get().layers().Define(layer, name); }

// ---- clock ----
int64_t SystemClock::UtcNowTicks() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds, so one second adds 10,000,000 of them; the division drops any
    // part of a tick. Adding the constant moves the count from the Unix epoch to the origin of the
    // tick scale.
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

int64_t SystemClock::LocalOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds east of UTC at this moment, daylight saving included: 7200 for a zone two hours
    // ahead, negative to the west.
    return local.tm_gmtoff;
}

}  // namespace eng

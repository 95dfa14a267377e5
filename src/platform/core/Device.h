#pragma once
// The device the game believes it runs on: screen, hardware and quality level. A profile,
// so that tests can play a small phone or a large one.
#include <string>
#include <vector>

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct DeviceProfile {
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 160.0f;
    int systemMemorySize = 8192;  // MB
    int processorCount = 8;
    std::string deviceModel = "Linux desktop";
    std::string deviceUniqueIdentifier = "local-device";
    std::string operatingSystem = "Linux";
    std::vector<std::string> qualityNames = {"Low", "Medium", "High"};
    int qualityLevel = 2;
    int sleepTimeout = -2;  // the system setting
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    // How often an orientation was asked for: a window follows each request, a repeated one too
    // (the window may have been sized by hand since).
    int orientationRequests = 0;
    bool fullScreen = false;
};

class Screen {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static int width();
    static int height();
    static float dpi();
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation o);
    // Hosts call this when the window changes size.
    static void SetResolution(int width, int height, bool fullScreen = false);
};

class SystemInfo {
public:
    static int systemMemorySize();
    static int processorCount();
    static const std::string& deviceModel();
    static const std::string& deviceUniqueIdentifier();
    static const std::string& operatingSystem();
};

class QualitySettings {
public:
    static int GetQualityLevel();
    // Levels outside the table are clamped, with a warning.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& names();
};

}  // namespace eng

#pragma once
// The running application: platform identity, the data folder, focus, pause and quit.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsEditor, OSXEditor, LinuxEditor };

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::filesystem::path dataPath;         // where saves, preferences and logs live
    std::filesystem::path assetsPath;       // read-only resources
    std::string identifier = "com.brivane.game";
    std::string version = "0.1.0";
    bool isFocused = true;
    bool isPaused = false;
    bool quitRequested = false;
    int quitCode = 0;
    int targetFrameRate = 60;
    bool runInBackground = false;
    std::vector<std::string> openedUrls;     // what the game asked to open, in order
};

class Application {
public:
    static RuntimePlatform platform();
    static bool isMobilePlatform();
    static bool isEditor();
    static const std::filesystem::path& persistentDataPath();
    // Resources shipped with the game (the assets folder).
    static const std::filesystem::path& streamingAssetsPath();
    static const std::string& identifier();
    static const std::string& version();
    static bool isFocused();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the host to stop after this frame; behaviours hear OnApplicationQuit first.
    static void Quit(int code = 0);
    static bool quitRequested();
    // Recorded, and handed to the desktop by the window host; never run through a shell.
    static void OpenURL(const std::string& url);

    // The default data folder: $XDG_DATA_HOME/brivane or ~/.local/share/brivane.
    static std::filesystem::path DefaultDataPath();
    // The assets folder: $BRIVANE_ASSETS, else ./assets beside the program, else the source tree's.
    static std::filesystem::path DefaultAssetsPath();
};

}  // namespace eng

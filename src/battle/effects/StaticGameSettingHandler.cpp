#include "battle/effects/StaticGameSettingHandler.h"

#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"

namespace {

const char* PlatformName(eng::RuntimePlatform platform) {
    switch (platform) {
        case eng::RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case eng::RuntimePlatform::Android: return "Android";
        case eng::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case eng::RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case eng::RuntimePlatform::OSXEditor: return "OSXEditor";
        case eng::RuntimePlatform::LinuxEditor: return "LinuxEditor";
    }
    return "Unknown";
}

int ByMemory(int megabytes) {
    if (megabytes > 3895) return 4;
    if (megabytes > 2247) return 3;
    if (megabytes < 1536) return 1;
    return 2;
}

}  // namespace

int StaticGameSettingHandler::DetermineTheQualityByRam() {
    const eng::RuntimePlatform platform = eng::Application::platform();
    // information only: error lines are kept for faults, so that they can be counted and alerted on
    eng::Log::Info(std::string("Platform: ") + PlatformName(platform));
    if (platform == eng::RuntimePlatform::WindowsEditor) return 4;
    if (platform == eng::RuntimePlatform::Android) return ByMemory(eng::SystemInfo::systemMemorySize());
    // elsewhere a small screen gives the lowest level whatever the memory
    const int height = eng::Screen::height();
    if (height < 1187) return 1;
    const int memory = eng::SystemInfo::systemMemorySize();
    if (memory < 1225) return 2;
    if (memory <= 2048) return 3;
    // the mid-height screens with much memory have always been held back to 2
    if (height <= 1384) return memory <= 3072 ? 4 : 2;
    return 4;
}

#pragma once
// The device rule that picks a quality number on first start, from the platform, the memory and
// the screen.
class StaticGameSettingHandler {
public:
    // 1 (lowest) to 4. Logs the platform's name.
    static int DetermineTheQualityByRam();
};

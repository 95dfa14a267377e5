#pragma once
// Frame time of the world. Inside a physics step, deltaTime and time read the fixed step.

namespace eng {

struct TimeState {
    double time = 0.0;           // scaled game time at the start of this frame
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    // Negative scales are refused with a warning; 0 freezes game time, routines that wait
    // game time, and physics.
    static void SetTimeScale(float scale);
    static long long frameCount();
    static float realtimeSinceStartup();
    static float maximumDeltaTime();
};

}  // namespace eng

/*
 * Fills a status panel with build, platform, clock and frame-rate text. Awake publishes the object
 * as the shared instance and Start fills the fixed labels before hiding it, so ShowOverlay can
 * still find and reveal it later. While it is shown, Update rewrites the changing labels.
 */
#include "battle/effects/SuperFPS.h"

#include <cmath>
#include <cstdio>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/SuperQuickTestPassword.h"
#include "platform/core/StaticReset.h"
#include "platform/services/AdInspector.h"
#include "platform/ui/Text.h"
#include "data/services/OneAdsManager.h"
#include "data/profile/QV_TimeUtils.h"

SuperFPS* SuperFPS::instance = nullptr;

namespace {

const bool kResetRegistered = eng::StaticReset::Add([] { SuperFPS::instance = nullptr; });

void Show(eng::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

const char* PlatformName(eng::RuntimePlatform platform) {
    return platform == eng::RuntimePlatform::LinuxPlayer ? "LinuxPlayer" : "Other";
}

std::string DateTimeText(const DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return buffer;
}

}  // namespace

void SuperFPS::Awake() { instance = this; }

// An overlay that has been replaced leaves the newer instance in place.
void SuperFPS::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SuperFPS::Start() {
    Show(version, eng::Application::version());
    Show(applicationPlatform, PlatformName(eng::Application::platform()));
    gameObject()->SetActive(false);
}

void SuperFPS::Update() {
    Show(timeHere, DateTimeText(QV_TimeUtils::Now()));
    // Moves the average a tenth of the way to the newest frame time, unscaled so that slow motion
    // does not alter it. From 0, a first frame of 0.02 s gives 0.002 s, shown as about 500; steady
    // frames then settle near 50.
    deltaTime += (eng::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (deltaTime > 0) Show(FPS, std::to_string(static_cast<int>(std::ceil(1.0f / deltaTime))));
    Show(clickText, std::to_string(clickCount));
    Show(Difficulty, kDifficultyText);
}

void SuperFPS::clickButton() { clickCount = eng::Random::Range(1, 10000); }

void SuperFPS::Play() {
    if (!SuperQuickTestPassword::RequireUnlocked("SuperFPS")) return;
    QV_SoundUtils::PlayClick();
    // Both callbacks are empty, so the test itself grants nothing.
    OneAdsManager::PlayRewardVideo([] {}, [] {}, QV_AdsType::Other);
}

void SuperFPS::ADTest() {
    if (!SuperQuickTestPassword::RequireUnlocked("SuperFPS")) return;
    eng::AdInspector::Open(OneAdsManager::Ads(), [] {});
}

void SuperFPS::ShowOverlay() {
    if (!instance) return;
    instance->gameObject()->SetActive(true);
    instance->DoThis();
}

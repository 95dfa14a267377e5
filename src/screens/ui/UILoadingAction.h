#pragma once
// A timed action bar: the bar fills over the given time under a caption, then the action runs.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class UILoadingAction final : public eng::Behaviour {
public:
    static UILoadingAction* instance() { return instance_; }

    eng::Handle<eng::GameObject> uiGroup;
    eng::Handle<eng::Image> loadingBar;
    eng::Handle<eng::Text> actionText;
    eng::Handle<eng::AudioSource> audioSrc;

    // A new action replaces one in progress; the replaced one never runs.
    void StartAction(std::function<void()> callBack, const std::string& caption, float seconds);
    void CancalAction();

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override;

private:
    void Finish();
    void Hide();
    void ReleaseAudio(bool stopLooping);

    std::function<void()> _callBack;
    static inline UILoadingAction* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};

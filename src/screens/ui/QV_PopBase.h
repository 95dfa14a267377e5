#pragma once
// The base of the game's popups: brings a popup above every earlier one with a rising sorting
// counter, plays its opening and closing clips, marks a popup that waits for another one, and
// runs a callback when the popup goes away.
#include <functional>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Canvas.h"

class QV_PopBase : public eng::Behaviour {
public:
    static constexpr const char* kOutClip = "QV_PopOutformation";
    static constexpr int kFirstLayer = 999;
    static constexpr int kWrapAbove = 29999;
    static constexpr int kWrapTo = 1000;

    eng::Handle<eng::Animation> animations;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    bool frozenUpdate = false;
    std::function<void()> callbackOnExit;

    // The sorting order of the popup brought forward last.
    static int latestLayer;
    static int LatestLayer() { return latestLayer; }
    // A popup that opened another one and waits for it; whichever popup is destroyed next
    // resumes it. Reads as absent once that popup is gone.
    static eng::Handle<QV_PopBase> lastCaller;

    virtual void Show();
    // Plays the closing clip; its last event calls DestroyObject.
    virtual void Exit();
    virtual void PlayAnimation();
    virtual void DestroyObject();
    virtual void Pause() { frozenUpdate = true; }
    virtual void Resume() { frozenUpdate = false; }

    // Puts the popup's canvas in front of the home interface camera, above every earlier popup.
    void GoScreenSpace();
    // The popup's own canvas, or null.
    eng::Canvas* canvas() const;

    // The closing clip every popup template carries: it ends by calling DestroyObject.
    static std::shared_ptr<eng::AnimationClipData> MakeOutClip(float length = 0.2f);
    // The clip player of a popup on `root`: its opening clip first, so that it is the one played
    // when the popup shows (a clip player plays its first clip by itself), then the closing clip
    // whose end destroys the popup.
    static constexpr const char* kOpenClip = "PopupItem_On";
    static eng::Animation* AddClipPlayer(eng::GameObject& root, float outLength = 0.2f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static int NextLayer();
    static inline const bool reset_ = eng::StaticReset::Add([] {
        latestLayer = kFirstLayer;
        lastCaller = nullptr;
    });
};

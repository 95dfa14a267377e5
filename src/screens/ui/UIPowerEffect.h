#pragma once
// The screen overlay that announces, one at a time, a change of the hero's total power, an item
// received (briefly or until dismissed), a progress message and an equipment change that leaves
// the power as it was. Requests wait in a queue so that two announcements never overlap.
#include <deque>
#include <string>

#include "data/content/GameItem.h"
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/UICountingLabel.h"

class UIPowerEffect final : public eng::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/UIShare/PowerEffectPrefab";

    enum class PowerEffectType { TotalPower = 0, GetItem = 1, ShowAndStay = 2, Progress = 3, EquipSame = 4 };

    struct EffectQueueTask {
        PowerEffectType type = PowerEffectType::TotalPower;
        std::string effectText;
        std::string sprite;  // asset path of the picture
        int oldPower = 0;
        int newPower = 0;
        int delta = 0;
        bool needAutoOff = false;
    };

    // The overlay, cloned from the template on first use (a plain stand-in layout when the
    // template is not registered).
    static UIPowerEffect* instance();
    // Forgets the overlay, so that the next use clones a new one.
    static void Destroy();

    std::deque<EffectQueueTask> queueTask;
    bool isPlayingEffect = false;

    // Power panel.
    eng::Handle<eng::CanvasGroup> canvas, overlay;
    eng::Handle<UICountingLabel> powerLabel;
    eng::Handle<eng::Text> deltaLabel;
    eng::Handle<eng::Image> upArrow, downArrow;
    eng::Handle<eng::ParticleSystem> upLine, downLine, emitSmokeEffect;
    // Item panel.
    eng::Handle<eng::CanvasGroup> itemCanvas, overlay2;
    eng::Handle<eng::Text> itemLabel;
    eng::Handle<eng::Image> itemIcon;
    eng::Handle<eng::ParticleSystem> itemIconParticle, upLine2, downline2;
    // Stay panel; its button is the layout's to use.
    eng::Handle<eng::CanvasGroup> stayCanvas, overlay3;
    eng::Handle<eng::Text> itemLabel2;
    eng::Handle<eng::Image> itemIcon2;
    eng::Handle<eng::ParticleSystem> itemIconParticle2, upLine3, downline3;
    eng::Handle<eng::Button> screenButton;
    // Progress panel.
    eng::Handle<eng::CanvasGroup> progressGroup, overlay4, highlightEffect;
    eng::Handle<eng::Text> progressLabel;
    eng::Handle<eng::ParticleSystem> upLine4, downline4;

    // Drops every waiting announcement first (never the one on screen).
    void PlayPowerEffect(float oldPower, float newPower, float delta);
    void PlayEquipSamePowerEffect(int existingPower);
    void PlayProgressEffect(const std::string& text);
    void EnqueueProgressEffect(const std::string& text) { PlayProgressEffect(text); }
    void PlayAcquireEffect(const std::string& text, const std::string& sprite);
    void PlayAcquireEffect(const GameItem& item, int number);
    void PlayAcquireCoin(int gain);
    void PlayAcquireAndStay(const GameItem& item, int number);
    void PlayAcquireGemAndStay(int number, bool autoOff);
    void EnqueueAcquireEffect(PowerEffectType type, const std::string& text, const std::string& sprite, bool autoOff);
    void RemoveAcquireStay();

    // Text 7333 with "<ITEM>" as the name text `nameId` and "<VALUE>" as the grouped number.
    static std::string AcquisitionText(int nameId, int number);

protected:
    void OnDestroy() override;

private:
    struct Panel {
        eng::CanvasGroup* group;
        eng::CanvasGroup* flash;
        eng::ParticleSystem* lineA;
        eng::ParticleSystem* lineB;
        eng::ParticleSystem* iconEffect;
    };

    void Enqueue(EffectQueueTask task);
    void RunQueue();
    void Play(const EffectQueueTask& task);
    void Open(const Panel& panel);
    void Close(const Panel& panel);
    void CloseAfter(Panel (UIPowerEffect::*panel)(), float seconds);
    void ShowUnchangedDelta();
    Panel PowerPanel();
    Panel ItemPanel();
    Panel StayPanel();
    Panel ProgressPanel();
    static void BuildStandIn(eng::GameObject& root);

    int stayShown_ = 0;  // which stay announcement a pending automatic close belongs to
    static inline eng::Handle<UIPowerEffect> _instance;
    static inline const bool reset_ = eng::StaticReset::Add([] { _instance = nullptr; });
};

using PowerEffectType = UIPowerEffect::PowerEffectType;
using EffectQueueTask = UIPowerEffect::EffectQueueTask;

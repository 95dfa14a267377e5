#pragma once
// The battle's talk bubbles, top instructions and the ground arrow that points the hero to a
// target. Only the arrow acts: every half second, while arrow mode is on, it turns towards the
// target and is coloured by the distance, green near the target fading to white. The talk and
// instruction operations only reset the arrow.
#include <string>

#include "platform/Engine.h"

namespace eng {
class MeshRenderer;
class TextMesh;
}  // namespace eng

class TargetArrowHandler final : public eng::Behaviour {
public:
    eng::Handle<eng::TextMesh> distanceText;  // not written
    eng::Handle<eng::GameObject> uiGroup;    // holds the arrow
    eng::Handle<eng::Transform> rotatePoint;  // turns towards the target
    eng::Handle<eng::MeshRenderer> arrow;
    eng::Color color = eng::Color::white();

    void SetColor(eng::Color value);

protected:
    void Update() override;
};

class UISpeechManager final : public eng::Behaviour {
public:
    static constexpr float kUpdateSeconds = 0.5f;
    // The arrow turns from a point this high above the hero.
    static constexpr float kEyeHeight = 5.0f;
    // Up to this distance the arrow is tinted green; beyond it, white.
    static constexpr int kGreenDistance = 15;
    static constexpr int kMeterText = 3107;

    static UISpeechManager* instance;
    static std::string meterString;

    eng::Handle<TargetArrowHandler> arrowHandler;
    bool onArrow = false;
    eng::Handle<eng::Transform> arrowLookAtTarget;
    bool hasArrowBefore = false;
    float updateTimer = 0;
    bool wasSmallTalk = false;
    bool wasLargeTalk = false;
    bool isSuspendIndiator = false;
    std::string cacheInstruction;
    bool hasLastInstruction = false;
    bool hasShowingInstruction = false;

    // The arrow's colour at a distance d rounded to whole units: (0.1 d, 1, 0.1 d) up to 15.
    static eng::Color ArrowColor(int distance);

    void ResetTargetArrow();
    void HidTopInstruction(bool isLock);
    void ClearLastTopInstruction();
    void EnterTopInstruction(const std::string& instruction);
    void EnterTopInstruction(const std::string& instruction, float timeStay);
    void EnterInstructionDirect(const std::string& instruction);
    void UpdateTopInstructionCache(const std::string& in_instruction, eng::Transform* in_target);
    void EnterTopInstruction(eng::Transform* in_target);
    void EnterTopInstruction(const std::string& in_instruction, eng::Transform* in_target);

    void OnAnswerButton(int answer) { (void)answer; }
    void PrintNPCTalk(const std::string& content, bool isTopSmallBanner) {
        (void)content;
        (void)isTopSmallBanner;
    }
    void PrintNPCTalk(const std::string& content, const std::string& characterName, bool isTopSmallBanner) {
        (void)content;
        (void)characterName;
        (void)isTopSmallBanner;
    }
    void ResumeTalkIndicatorIfNeed() {}
    void SetsuspendIndiator(bool sus) { (void)sus; }
    void ShowTalkIndicator() {}
    void StopTalkIndicator(bool skipChangeIndicating, bool suspend) {
        (void)skipChangeIndicating;
        (void)suspend;
    }
    void ForceHideTalkIndicator() {}
    void ShowTalkGroup() {}
    void ShowSmallTalkGroup() {}
    void HideTalkGroup() {}
    void HideSmallTalkGroup() {}
    void RemoveInstruction() {}
    void SetInstructionVisible(bool val) { (void)val; }
    void ClearSpeech() {}
    void ResumeLastTopInstruction(bool forceEnable) { (void)forceEnable; }
    void ShowSharpNotice(const std::string& notice, int iconType) {
        (void)notice;
        (void)iconType;
    }
    void ExitMissionButton() {}

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SettleArrowGroup();
};

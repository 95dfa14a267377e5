#pragma once
// The passive-talent wheel of the home pager: coins spin the arrow onto one of the nine talents,
// which gains a level; a rewind (for an ad twice a day, then for gems) lowers one talent again
// for a refund of its price.
#include <array>
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "data/rules/QV_PassiveType.h"

class QV_SkillTreeUpgrade final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SkillTreeUpgrade";
    static constexpr int kSlots = 9;
    static constexpr int kMaxTalentLv = 16;
    static constexpr int kRewindGems = 30;
    static constexpr int kAdRewindsPerDay = 2;
    static constexpr float kLandSeconds = 2.0f;

    // The live page, or null.
    static QV_SkillTreeUpgrade* Instance;
    // A page built from its template (registered when needed).
    static QV_SkillTreeUpgrade* Create(eng::Transform* parent = nullptr);

    std::array<eng::Handle<eng::Text>, kSlots> All_Lv;
    eng::Handle<eng::Text> UpgradeCost_Txt, UpgradeCost_Txt2;
    eng::Handle<eng::GameObject> UpgradeCost_Rect;
    eng::Handle<eng::Text> UpgradeTxt, UpgradeTxt2;
    eng::Handle<eng::Transform> TheArrow;
    eng::Handle<eng::GameObject> CanUpgradeBtn, CanUpgradeBtn2, CannotUpgradeBtn;
    eng::Handle<eng::Text> CannotUpgrade_StarLv, CannotUpgrade_Txt, CannotUpgrade_Txt2;
    eng::Handle<eng::Text> TotalUpgradeTimes_Txt;
    eng::Handle<eng::Image> Exp_Bar;
    eng::Handle<eng::Text> Exp_Lv, Exp_Value;
    eng::Handle<eng::GameObject> DescriptionGroup;
    std::array<eng::Handle<eng::GameObject>, kSlots> DescriptionBallons;
    eng::Handle<eng::GameObject> Rewind_Rect, Rewind_GemBtn, Rewind_AdsBtn;
    std::array<eng::Handle<eng::GameObject>, kSlots> ShinyBtn;
    std::vector<int> PassiveId;

    bool isRotatoing = false;
    bool isRuning = false;
    bool isAdsRewind = false;
    bool isGemRewind = false;
    float _finalAll = 0;
    float _endDeg = 0;
    int _result = -1;
    float _angle = -360;

    // Driven by the home pager.
    void Setup();
    void LeavePage() {}
    void TotalNotSeen();
    void TurnOffAllDescription();
    static bool HaveCaution();

    // Bound to the page's buttons.
    void PressMiddleBtn();
    void PressShowSkill(int passiveId);
    void PressShowSkillSimple(int passiveId) { PressShowSkill(passiveId); }
    void TurnOffOtherDescription(int slot);
    void PressStartRewind_Ads();
    void PressStartRewind_Gem();
    void PressChooseRewind(int slot);

    void Refresh();
    void uiSetup();
    void Clear() { TotalNotSeen(); }

    // The slot under a wheel angle in degrees.
    static int DegreeToId(float degrees);
    // The slot of a talent on the wheel, -1 when it has none.
    int SlotOf(int passiveId) const;
    // The draw's candidates: the wheel's talents below the top level, weighted (16 - level) x 2.
    struct Candidate {
        int passiveId;
        float weight;
    };
    static std::vector<Candidate> Candidates();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshButtons();
    void OpenRewindMode();
    void CloseRewindMode();
    bool RewindSlot(int slot);
    void LandingDone();
    void SetArrow(float degrees);
    static inline const bool reset_ = eng::StaticReset::Add([] { Instance = nullptr; });
};

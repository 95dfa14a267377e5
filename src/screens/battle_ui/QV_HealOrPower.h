#pragma once
// The healer's popup: a free choice between the heal and a power skill, each on a card whose
// reel rolls through other skills before it stops on the offer. One choice only; it holds the
// battle while open, and its close runs the follow-up and lets the battle go on when no other
// battle popup holds it.
#include <functional>
#include <vector>

#include "data/text/FontPro.h"
#include "data/text/FontUI.h"
#include "data/types/MainSkillType.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class QV_HealOrPower final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_HealOrPower";
    static constexpr const char* kOpenClip = "PopupItem_On";
    static constexpr const char* kHealClip = "SelectAbility_Off_1";
    static constexpr const char* kSkillClip = "SelectAbility_Off_2";
    static constexpr float kDestroyDelay = 0.5f;
    // Entries of each card's reel; the first is the offer, the others only roll by.
    static constexpr int kReelLength = 4;
    static constexpr int kSortingOrder = 30100;

    static inline bool showing = false;
    bool isConfirmed = false;
    eng::Handle<eng::Animation> TheAni;
    std::vector<eng::Handle<eng::Image>> HealList;
    eng::Handle<FontPro> Heal_Name;
    eng::Handle<FontUI> Heal_Desc;
    std::vector<eng::Handle<eng::Image>> SkillList;
    eng::Handle<FontPro> Skill_Name;
    eng::Handle<FontUI> Skill_Desc;
    eng::Handle<eng::Button> HealButton;
    eng::Handle<eng::Button> SkillButton;
    MainSkillType skill_Id = MainSkillType::Heal;
    std::function<void()> followUp;

    static void RegisterTemplate();
    // The live popup, made from its template when there is none.
    static QV_HealOrPower* instance();
    // Opens the popup; `followUp` runs once when it closes.
    void Setup(std::function<void()> followUp);
    // Opens it with nothing to follow.
    void Setup();
    // Fills both cards' reels, names and descriptions.
    void makeFakeList();
    void PressHeal();
    void PressSkill();
    void Exit();

protected:
    void OnDestroy() override;

private:
    bool closed_ = false;
    static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });
};

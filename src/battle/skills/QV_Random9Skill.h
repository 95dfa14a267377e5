#pragma once
// A skill choice of nine icons filled at random from the battle's pool: the player marks three,
// and all three are taken at once. Nothing in the game opens it yet; it is whole for a caller.
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class QV_Random9Skill_Select3_SkillIcon;

class QV_Random9Skill_Select3 final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_Random9Skill_Select3";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr int kToTake = 3;

    // The live popup, made from its template when there is none; null when the template is missing.
    static QV_Random9Skill_Select3* instance();
    // The live popup without making one.
    static QV_Random9Skill_Select3* live() { return instance_; }

    eng::Handle<eng::Animation> animations;
    std::vector<eng::Handle<QV_Random9Skill_Select3_SkillIcon>> skillsIcon;
    // in the order they were marked
    std::vector<eng::Handle<QV_Random9Skill_Select3_SkillIcon>> selectedSkillIcon;
    std::function<void()> callback;

    void Setup();
    void SetCallBack(std::function<void()> action) { callback = std::move(action); }
    // Marks the icon, or unmarks it when marked.
    void SelectedSkill(QV_Random9Skill_Select3_SkillIcon* icon);
    void Exit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline QV_Random9Skill_Select3* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};

// One icon of the nine: the skill's picture and name, and the highlight shown while marked.
class QV_Random9Skill_Select3_SkillIcon final : public eng::Behaviour {
public:
    eng::Handle<eng::Image> skillSprite;
    eng::Handle<eng::Text> SkillName;
    eng::Handle<eng::GameObject> Shiny;
    int mySkillId = 0;

    void FillData(int skillId);
    // Bound to the icon's button.
    void OnClickMe();
};

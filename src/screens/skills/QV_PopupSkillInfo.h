#pragma once
// The popup that describes a battle skill or a passive talent (icon, name and description), and
// the name-and-description panel of a talent placed inside a page.
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "data/rules/QV_PassiveType.h"
#include "data/types/BattleSkill.h"
#include "screens/ui/QV_PopBase.h"

class QV_PopupSkillInfo final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupSkillInfo";
    static constexpr float kDestroyNowSeconds = 0.12f;

    // The live popup, made from its template when there is none; null when the template is missing.
    static QV_PopupSkillInfo* Instance();

    int skill_id = 0;
    QV_PassiveType passive_id = static_cast<QV_PassiveType>(0);
    bool isSkill = false;
    bool isPassive = false;
    eng::Handle<eng::Text> skillName;
    eng::Handle<eng::Text> skillDesc;
    eng::Handle<eng::Image> skillImage;

    void Setup(const BattleSkill& skill) { Setup(skill.Id); }
    void Setup(int skillId);
    void Setup(QV_PassiveType passive);
    // Bound to the close button and the dimmed background.
    void PressExit() { Exit(); }
    void PressSuperCancel() { Exit(); }
    void DestroyNow();

    // The talent's description with its current effect in place of "<VALUE>".
    static std::string PassiveDescription(int passiveId);
    static std::string PassiveSprite(int passiveId);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Fill();
    static inline QV_PopupSkillInfo* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};

// A talent's name and description inside a page's layout.
class QV_PopupSkillInfo_SuperSimple final : public eng::Behaviour {
public:
    eng::Handle<eng::Text> skillName;
    eng::Handle<eng::Text> skillDesc;

    void dataInput(int passiveId);
    void DisableMe() { gameObject()->SetActive(false); }
};

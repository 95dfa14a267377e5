#pragma once
// The popup that announces a skill-tree upgrade with its value at the new level.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "battle/skills/QV_SkillTreeType.h"
#include "screens/ui/QV_PopBase.h"

class QV_PopupSkillAcquire final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupSkillAcquire";

    // The live popup, made from its template (and put above the other popups) when there is none.
    static QV_PopupSkillAcquire* Instance();

    // one sprite per skill-tree type, in type order
    std::vector<std::string> skillSprites;
    eng::Handle<eng::Image> skillIcon;
    eng::Handle<eng::Text> skillName;
    eng::Handle<eng::Text> desc;

    QV_PopupSkillAcquire* Init(QV_SkillTreeType type, int level);
    void Show() override { QV_PopBase::Show(); }

    // "+300", "+12%" and the like; empty for a type without a value.
    static std::string ValueText(QV_SkillTreeType type, int level);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline QV_PopupSkillAcquire* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};

#pragma once
// The popup that names the talent the wheel just raised, with its icon and current effect.
#include <string>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_PopBase.h"

class QV_SkillLvUp final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SkillLvUp";
    static constexpr float kCloseSeconds = 1.0f;

    // The live popup, made from its template when there is none.
    static QV_SkillLvUp* instance();

    eng::Handle<eng::Text> PassiveName;
    eng::Handle<eng::Image> PassiveIcon;
    eng::Handle<eng::Text> PassiveDesc;

    void Setup(int passiveId);
    void PressExit();

    // The description with its first word in green and one blank after every word.
    static std::string HighlightFirstWord(const std::string& desc);
    static void RegisterTemplate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool closing_ = false;
    static inline QV_SkillLvUp* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};

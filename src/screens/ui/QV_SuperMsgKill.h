#pragma once
// The box whose only button ends the application (after a last look at the loading overlay).
#include <string>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"

class FontPro;

class QV_SuperMsgKill final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SuperMsgKill";
    static constexpr float kQuitSeconds = 3.0f;
    static void RegisterTemplate();
    static QV_SuperMsgKill* instance();

    FontPro* desc = nullptr;
    eng::Handle<eng::Animation> animations;

    void ShowMsg(int textId);
    void PressExit();

protected:
    void OnDestroy() override;
};

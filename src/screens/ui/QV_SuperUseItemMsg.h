#pragma once
// The box that offers to use an item: its picture, a text, and a use button with its action.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Graphic.h"

class FontPro;

class QV_SuperUseItemMsg final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SuperUseItemMsg";
    static void RegisterTemplate();
    static QV_SuperUseItemMsg* instance();

    FontPro* desc = nullptr;
    eng::Image* icon = nullptr;
    eng::Handle<eng::Animation> animations;
    std::function<void()> _UseAction;

    void ShowMsg(const std::string& sprite, int textId, std::function<void()> action);
    void ShowMsg(const std::string& sprite, const std::string& text, std::function<void()> action);
    void PressUse();
    void PressExit();

protected:
    void OnDestroy() override;
};

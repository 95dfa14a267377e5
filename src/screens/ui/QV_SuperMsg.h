#pragma once
// The general message box: a title, a text and a close button, optionally a second button with
// its own action. Each stored action runs at most once.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"

class FontPro;

class QV_SuperMsg final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SuperMsg";
    static constexpr const char* kCloseClip = "QV_PopBase_Off_WithDestroy";
    static constexpr float kCloseSeconds = 0.2f;
    static constexpr int kDefaultTitleId = 110043;
    static void RegisterTemplate();
    static QV_SuperMsg* instance();

    // The closing of the boxes: close-menu sound, closing clip, destroyed `seconds` later.
    static void CloseBox(eng::Behaviour& box, eng::Animation* animations, const char* clip, float seconds);

    FontPro* title = nullptr;
    FontPro* desc = nullptr;
    eng::Handle<eng::Animation> animations;
    std::function<void()> callback;
    eng::Handle<eng::GameObject> spButton;
    FontPro* spTitle = nullptr;
    std::function<void()> spCallBack;

    void ShowMsg(const std::string& text, const std::string& titleText, std::function<void()> action);
    void ShowMsg(int textId, int titleId, std::function<void()> action);
    // The title becomes the default one; the stored action is kept.
    void ShowMsg(int textId);
    void ShowMsg(const std::string& text);
    void ShowSpMsg(int textId, int titleId, int spTitleId, std::function<void()> action,
                   std::function<void()> spAction);
    void PressExit();
    void OnClickSpButton();
    void OnlyExit();

protected:
    void OnDestroy() override;
};

#pragma once
// The two-button warning box of a scene: faded in with a notice and a confirm action, faded out
// by either button.
#include <functional>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

class UIWarningScript final : public eng::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr const char* kOpenSound = "MenuEffect/OpenMenu_2";
    static constexpr const char* kButtonSound = "MenuEffect/SmallMenu_2";
    // The scene's box while it exists.
    static UIWarningScript* instance();

    eng::Handle<eng::CanvasGroup> mainGroup;
    eng::Text* title = nullptr;
    eng::Text* leftText = nullptr;
    eng::Text* rightText = nullptr;
    std::function<void()> okAction;

    void ShowWarning(const std::string& notice, const std::string& leftButton, const std::string& rightButton,
                     std::function<void()> action);
    void OnClickCancel();
    void OnClickConfirm();

protected:
    void Awake() override;
    void OnDestroy() override;
};

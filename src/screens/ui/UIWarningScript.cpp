/*
 * Shows a warning box with two buttons and keeps track of the current one. ShowWarning stores the
 * confirm action, fills the texts and fades the box in; either button fades it out, and only
 * confirming runs the action.
 */
#include "screens/ui/UIWarningScript.h"

#include "battle/effects/SoundHandler.h"
#include "platform/core/StaticReset.h"
#include "data/profile/CommonUtil.h"
#include "data/text/TextInputHelper.h"

namespace {

eng::Handle<UIWarningScript>& Current() {
    static eng::Handle<UIWarningScript> current;
    // The static initialiser registers the reset once, on the first call.
    static const bool registered = eng::StaticReset::Add([] { current = nullptr; });
    (void)registered;
    return current;
}

}  // namespace

UIWarningScript* UIWarningScript::instance() { return Current().get(); }

void UIWarningScript::Awake() { Current() = this; }

void UIWarningScript::OnDestroy() {
    // A box destroyed after another has taken its place must not clear the newer handle.
    if (Current().get() == this) Current() = nullptr;
    okAction = nullptr;
}

void UIWarningScript::ShowWarning(const std::string& notice, const std::string& leftButton,
                                  const std::string& rightButton, std::function<void()> action) {
    okAction = std::move(action);
    TextInputHelper::InputText(title, notice);
    TextInputHelper::InputText(leftText, leftButton);
    TextInputHelper::InputText(rightText, rightButton);
    CommonUtil::FadeInAndShow(mainGroup.get(), kFadeSeconds);
    SoundHandler::Play3DSound(kOpenSound, 1.0f);
}

void UIWarningScript::OnClickCancel() {
    SoundHandler::Play3DSound(kButtonSound, 1.0f);
    CommonUtil::FadeOutAndDisable(mainGroup.get(), kFadeSeconds);
}

void UIWarningScript::OnClickConfirm() {
    SoundHandler::Play3DSound(kButtonSound, 1.0f);
    // The action is taken out before it runs, so a second click cannot repeat it and an action
    // stored during the call is not wiped afterwards.
    if (std::function<void()> ok = std::move(okAction)) {
        okAction = nullptr;
        ok();
    }
    CommonUtil::FadeOutAndDisable(mainGroup.get(), kFadeSeconds);
}

/*
 * Runs a callback after a bar has filled for a given time. StartAction stores the callback and
 * starts the bar's tween, whose completion leads to Finish, which hides the display, stops the
 * sound and runs the callback. CancalAction ends the tween and drops the callback without running
 * it.
 */
#include "screens/ui/UILoadingAction.h"

#include "platform/tween/Tween.h"
#include "data/text/TextInputHelper.h"

void UILoadingAction::StartAction(std::function<void()> callBack, const std::string& caption, float seconds) {
    _callBack = std::move(callBack);
    if (actionText) TextInputHelper::InputText(actionText.get(), caption);
    if (uiGroup) uiGroup->SetActive(true);
    if (!loadingBar) {
        eng::Log::Error("UILoadingAction: no loading bar; the action runs at once");
        Finish();
        return;
    }
    loadingBar->SetFillAmount(0.0f);
    // The earlier tween must go, or its completion would finish the new action too soon.
    eng::Tween::Cancel(loadingBar.get());
    eng::Handle<eng::Image> bar = loadingBar;
    eng::Tween::Value(0.0f, 1.0f, seconds, [bar](float v) {
        if (bar) bar->SetFillAmount(v);
    })
        .SetLink(loadingBar.get())
        .OnComplete([this] { Finish(); });
}

void UILoadingAction::Finish() {
    Hide();
    ReleaseAudio(true);
    // Taken out first, so that the action may start another one.
    std::function<void()> action = std::move(_callBack);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly before the
    // action runs.
    _callBack = nullptr;
    if (action) action();
}

void UILoadingAction::CancalAction() {
    if (loadingBar) eng::Tween::Cancel(loadingBar.get());
    Hide();
    _callBack = nullptr;
    ReleaseAudio(false);
}

void UILoadingAction::Hide() {
    if (uiGroup) uiGroup->SetActive(false);
    if (actionText) TextInputHelper::InputText(actionText.get(), "");
}

void UILoadingAction::ReleaseAudio(bool stopLooping) {
    if (!audioSrc) return;
    if (stopLooping) audioSrc->set_loop(false);
    audioSrc->Stop();
    audioSrc = nullptr;
}

void UILoadingAction::OnDestroy() {
    // The completion callback holds a plain pointer to this object, so the tween must not outlive
    // it.
    if (loadingBar) eng::Tween::Cancel(loadingBar.get());
    if (instance_ == this) instance_ = nullptr;
}

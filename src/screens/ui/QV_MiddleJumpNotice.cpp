/*
 * Shows short texts one after another in a single toast object. AddMsg shows a text at once while
 * the toast is idle and otherwise appends it to QueueWord, whereas ShowMsg replaces what is on
 * screen. Both end in PlayClip, whose delayed call reaches MsgEnd; that takes the next queued text
 * or destroys the toast. isPlaying decides between showing and queueing, so it has to stay true
 * while a message is up.
 */
#include "screens/ui/QV_MiddleJumpNotice.h"

#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "data/text/GameLanguageManager.h"

namespace {

eng::Handle<QV_MiddleJumpNotice>& Current() {
    static eng::Handle<QV_MiddleJumpNotice> current;
    // A function-local static is initialised once, so the reset hook is added on the first call
    // and not again.
    static const bool registered = eng::StaticReset::Add([] { current = nullptr; });
    (void)registered;
    return current;
}

}  // namespace

void QV_MiddleJumpNotice::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        root.UseTransform<eng::RectTransform>();
        auto* canvas = root.AddComponent<eng::Canvas>();
        canvas->SetSortingOrder(32000);
        auto* toast = root.AddComponent<QV_MiddleJumpNotice>();
        toast->TheGroup = root.AddComponent<eng::CanvasGroup>();
        // the toast never takes a tap from what lies under it
        toast->TheGroup->SetBlocksRaycasts(false);
        eng::GameObject* back = eng::GameObject::Create("Back", root.transform());
        back->UseTransform<eng::RectTransform>()->SetSizeDelta({640, 90});
        back->AddComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0.7f));
        eng::GameObject* label = eng::GameObject::Create("Msg", back->transform());
        label->UseTransform<eng::RectTransform>()->SetSizeDelta({620, 80});
        toast->TheMsg = label->AddComponent<FontUI>();
        toast->TheMsg->SetAlignment(eng::TextAnchor::MiddleCenter);
    });
}

QV_MiddleJumpNotice* QV_MiddleJumpNotice::Find() { return Current().get(); }

QV_MiddleJumpNotice* QV_MiddleJumpNotice::instance() {
    if (QV_MiddleJumpNotice* toast = Find()) return toast;
    RegisterTemplate();
    eng::GameObject* go = eng::Resources::LoadTemplate(kTemplatePath).Instantiate();
    Current() = go->GetComponent<QV_MiddleJumpNotice>();
    return Current().get();
}

void QV_MiddleJumpNotice::ShowMsg(int textId) { ShowMsg(GameLanguageManager::GetStringById(textId)); }

// Leaves QueueWord untouched: texts already waiting follow once this message has ended.
void QV_MiddleJumpNotice::ShowMsg(const std::string& text) {
    isPlaying = true;
    if (TheMsg) TheMsg->SetText(text);
    PlayClip();
}

void QV_MiddleJumpNotice::AddMsg(int textId) { AddMsg(GameLanguageManager::GetStringById(textId)); }

void QV_MiddleJumpNotice::AddMsg(const std::string& text) {
    if (!isPlaying)
        ShowMsg(text);
    else
        QueueWord.push_back(text);
}

void QV_MiddleJumpNotice::PlayClip() {
    // The previous message's end must go first, or it would cut the new one short. With a text
    // shown at 0 s and another at 1.0 s, the second stays until 2.6 s instead of losing its place
    // at 1.6 s.
    eng::Tween::Cancel(clipEnd_);
    eng::Tween::Cancel(transform());
    transform()->SetLocalScale(eng::Vector3(0.8f, 0.8f, 0.8f));
    eng::Tween::Scale(transform(), 1.0f, 0.15f).SetUpdate(eng::UpdateTime::Unscaled);
    if (TheGroup) TheGroup->SetAlpha(1);
    // toasts keep their pace while the battle is paused
    clipEnd_ = eng::Tween::DelayedCall(this, kShowSeconds, [this] { MsgEnd(); })
                   .SetUpdate(eng::UpdateTime::Unscaled)
                   .id();
}

void QV_MiddleJumpNotice::MsgEnd() {
    isPlaying = false;
    if (!QueueWord.empty()) {
        // Taken as a copy, because erasing the front element would leave a reference to it
        // dangling.
        const std::string next = QueueWord.front();
        QueueWord.erase(QueueWord.begin());
        ShowMsg(next);
        return;
    }
    Quit();
}

void QV_MiddleJumpNotice::Quit() {
    // Forgotten before the destruction, so that instance() makes a new toast from here on instead
    // of handing out this one.
    if (Current().get() == this) Current() = nullptr;
    eng::Tween::Cancel(clipEnd_);
    eng::Object::Destroy(gameObject());
}

void QV_MiddleJumpNotice::OnDestroy() {
    // The comparison matters when a newer toast already stands in Current(): the end of the old
    // one must not clear it.
    if (Current().get() == this) Current() = nullptr;
}

/*
 * Covers the screen with a dark, tap-catching quad and a spinner for the length of an operation.
 * OpenLoading shows both and schedules three calls on this object: taps become effective, the
 * failure callback runs, and the overlay closes. CloseLoading cancels whatever is still scheduled
 * and hides both parts, but keeps the object for the next use. canClickNow is the gate that
 * PressClickBlack checks for taps and for the timed closing alike.
 */
#include "screens/ui/QV_OnTopCenter.h"

#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"

namespace {

eng::Handle<QV_OnTopCenter>& Current() {
    static eng::Handle<QV_OnTopCenter> current;
    static const bool registered = eng::StaticReset::Add([] { current = nullptr; });
    (void)registered;
    return current;
}

void Show(const eng::Handle<eng::GameObject>& part, bool shown) {
    if (part && part->activeSelf() != shown) part->SetActive(shown);
}

}  // namespace

void QV_OnTopCenter::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        root.UseTransform<eng::RectTransform>();
        // Above the toast at 32000 and the message box at 30500.
        root.AddComponent<eng::Canvas>()->SetSortingOrder(32767);
        auto* overlay = root.AddComponent<QV_OnTopCenter>();
        eng::GameObject* black = eng::GameObject::Create("TheBlack", root.transform());
        auto* rect = black->UseTransform<eng::RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        black->AddComponent<eng::Image>()->SetColor(eng::Color(0, 0, 0, 0.5f));
        black->AddComponent<eng::Button>()->onClick.AddListener([overlay] { overlay->PressClickBlack(); });
        eng::GameObject* spinner = eng::GameObject::Create("TheLoading", root.transform());
        spinner->UseTransform<eng::RectTransform>()->SetSizeDelta({96, 96});
        spinner->AddComponent<eng::Image>()->SetColor(eng::Color::white());
        overlay->TheBlack = black;
        overlay->TheLoading = spinner;
        // Both parts start hidden, so making the overlay through instance() does not yet cover
        // anything.
        black->SetActive(false);
        spinner->SetActive(false);
    });
}

QV_OnTopCenter* QV_OnTopCenter::instance() {
    // An overlay marked for destruction may still be reachable through the handle; it would vanish
    // shortly after being opened, so a new one is made.
    if (QV_OnTopCenter* overlay = Current().get(); overlay && !overlay->IsDestroyPending()) return overlay;
    RegisterTemplate();
    Current() = eng::Resources::LoadTemplate(kTemplatePath).Instantiate()->GetComponent<QV_OnTopCenter>();
    return Current().get();
}

void QV_OnTopCenter::OnDestroy() {
    if (Current().get() == this) Current() = nullptr;
}

void QV_OnTopCenter::OpenBlack() { Show(TheBlack, true); }

void QV_OnTopCenter::CancelScheduled() { eng::Tween::Cancel(this); }

void QV_OnTopCenter::OpenLoading(float seconds, std::function<void()> onFail) {
    // a second opening replaces the first one's time-out, so the overlay never closes early
    // while the newer operation still runs
    CancelScheduled();
    // An earlier opening may have left this true, which would let a tap close the new one at once.
    canClickNow = false;
    Show(TheBlack, true);
    Show(TheLoading, true);
    // the overlay keeps time while the game is paused
    eng::Tween::DelayedCall(this, seconds, [this] { turnCanClick(); }).SetUpdate(eng::UpdateTime::Unscaled);
    if (onFail) {
        eng::Tween::DelayedCall(this, seconds, [fail = std::move(onFail)] { fail(); })
            .SetUpdate(eng::UpdateTime::Unscaled);
    }
    // The delay of 0.1 s puts this after turnCanClick, without which PressClickBlack would return
    // early. For 10 seconds, taps work from 10 s and the overlay closes at 10.1 s.
    eng::Tween::DelayedCall(this, seconds + 0.1f, [this] { PressClickBlack(); }).SetUpdate(eng::UpdateTime::Unscaled);
}

void QV_OnTopCenter::CloseLoading() {
    // Also drops a pending onFail, so an operation that finished in time is not reported as failed
    // later.
    CancelScheduled();
    Show(TheBlack, false);
    Show(TheLoading, false);
}

void QV_OnTopCenter::PressClickBlack() {
    if (!canClickNow) return;
    CloseLoading();
}

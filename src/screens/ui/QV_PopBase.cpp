/*
 * Runs a popup from opening to removal. Show takes the next sorting layer and plays the default
 * clip; Exit plays the closing clip, whose final event sends the message that Awake ties to
 * DestroyObject. DestroyObject resumes the waiting popup, runs the exit callback and then destroys
 * the object. The layer counter and lastCaller are shared by all popups.
 */
#include "screens/ui/QV_PopBase.h"

#include <exception>

#include "screens/home/HomeTab.h"

int QV_PopBase::latestLayer = QV_PopBase::kFirstLayer;
eng::Handle<QV_PopBase> QV_PopBase::lastCaller;

// Counts up before returning, so the first popup after a reset gets 1000, not 999.
int QV_PopBase::NextLayer() { return ++latestLayer; }

eng::Canvas* QV_PopBase::canvas() const {
    if (auto* own = GetComponent<eng::Canvas>()) return own;
    return gameObject()->GetComponentInChildren<eng::Canvas>(true);
}

void QV_PopBase::Awake() {
    // the closing clip's last event
    RegisterMessage("DestroyObject", [this](const eng::MessageArg&) { DestroyObject(); });
}

void QV_PopBase::Show() {
    const int layer = NextLayer();
    if (eng::Canvas* c = canvas()) c->SetSortingOrder(layer);
    gameObject()->SetActive(true);
    if (canvasGroup) canvasGroup->gameObject()->SetActive(true);
    // a page whose opening is played by a clip player of its own has no default clip here
    if (animations && animations->clip()) animations->Play();
}

void QV_PopBase::Exit() {
    if (animations) animations->Play(kOutClip);
}

void QV_PopBase::PlayAnimation() {
    if (animations) animations->Play();
}

void QV_PopBase::DestroyObject() {
    // A second call while the destruction is pending must not resume the caller or run the
    // callback again.
    if (IsDestroyPending() || gameObject()->IsDestroyPending()) return;
    // Checked only as a popup closes: 30000 falls back to 1000, and the next popup gets 1001.
    if (latestLayer > kWrapAbove) latestLayer = kWrapTo;
    // Failures are logged and swallowed so that the popup is still destroyed below. If Resume
    // throws, the callback is skipped.
    try {
        if (lastCaller) lastCaller->Resume();
        if (callbackOnExit) callbackOnExit();
    } catch (const std::exception& e) {
        eng::Log::ErrorF("{0}: {1}", gameObject()->name(), e.what());
    } catch (...) {
        eng::Log::ErrorF("{0}: an unknown failure while closing", gameObject()->name());
    }
    eng::Object::Destroy(gameObject());
}

void QV_PopBase::GoScreenSpace() {
    eng::Canvas* c = canvas();
    if (!c) return;
    c->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
    HomeTab* home = HomeTab::Instance();
    c->worldCamera = home ? home->UICam : eng::Handle<eng::Component>();
    transform()->SetLocalPosition({1, 1, 1});
    c->SetPlaneDistance(100);
    c->SetSortingOrder(NextLayer());
}

// Releases what the callback captured; a popup destroyed without DestroyObject does not run it.
void QV_PopBase::OnDestroy() { callbackOnExit = nullptr; }

eng::Animation* QV_PopBase::AddClipPlayer(eng::GameObject& root, float outLength) {
    auto* anim = root.AddComponent<eng::Animation>();
    anim->AddClip(eng::AnimationClipData::Make(kOpenClip, 0.25f));
    anim->AddClip(MakeOutClip(outLength));
    return anim;
}

std::shared_ptr<eng::AnimationClipData> QV_PopBase::MakeOutClip(float length) {
    auto clip = eng::AnimationClipData::Make(kOutClip, length);
    // Must carry the same name as the message registered in Awake, or the popup would stay after
    // its closing clip.
    clip->AddEvent(length, "DestroyObject");
    return clip;
}

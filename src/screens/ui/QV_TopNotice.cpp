/*
 * Queues notices and shows them one after another on a small pool of reusable banners. AddNotice
 * appends and calls PopNext, which takes the lock isCurrentHaveNotice and hands the front notice
 * to an inactive banner. The banner fades in, waits and fades out, then switches itself off,
 * releases the lock and calls PopNext again, so the chain runs until the queue is empty. The
 * timing is unscaled, so it does not depend on the game's time scale.
 */
#include "screens/ui/QV_TopNotice.h"

#include <algorithm>

#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"

QV_TopNoticeManager* QV_TopNoticeManager::instance = nullptr;

namespace {

// The manager pointer is a plain static, so it is nulled on a static reset rather than left
// pointing at an old object.
const bool kReset = eng::StaticReset::Add([] { QV_TopNoticeManager::instance = nullptr; });

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 at, float size) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    auto* rect = go->UseTransform<eng::RectTransform>();
    rect->SetSizeDelta({560, 40});
    rect->SetAnchoredPosition(at);
    auto* text = go->AddComponent<FontPro>();
    text->SetFontSize(size);
    return text;
}

}  // namespace

void QV_TopNotice::FillData(const std::string& titleText, const std::string& descText) {
    if (title) title->SetText(titleText);
    if (desc) desc->SetText(descText);
}

// Starts a cycle of 0.3 seconds in, 2.5 seconds of waiting and 0.3 seconds out, about 3.1 seconds
// per notice. Earlier tweens of this banner are cancelled first, so an old cycle cannot change the
// alpha or end the new notice early.
void QV_TopNotice::ShowNow() {
    gameObject()->SetActive(true);
    eng::Tween::Cancel(this);
    if (canvasGroup) canvasGroup->SetAlpha(0);
    eng::Tween::Value(0.0f, 1.0f, kFadeSeconds, [this](float a) { if (canvasGroup) canvasGroup->SetAlpha(a); })
        .SetLink(this)
        .SetUpdate(eng::UpdateTime::Unscaled)
        .OnComplete([this] { StartWaitingToFadeOut(); });
}

void QV_TopNotice::StartWaitingToFadeOut() {
    eng::Tween::DelayedCall(this, kStaySeconds, [this] {
        eng::Tween::Value(1.0f, 0.0f, kFadeSeconds, [this](float a) { if (canvasGroup) canvasGroup->SetAlpha(a); })
            .SetLink(this)
            .SetUpdate(eng::UpdateTime::Unscaled)
            .OnComplete([this] { FadeOutEnded(); });
    }).SetUpdate(eng::UpdateTime::Unscaled);
}

void QV_TopNotice::FadeOutEnded() {
    // Must come before TriggerPopNext: PopNext looks for an inactive banner, and with a pool of
    // one it would otherwise find none while notices are waiting.
    ExitAndRecycle();
    TriggerPopNext();
}

void QV_TopNotice::TriggerPopNext() {
    if (!manager) return;
    // The lock is released first, because PopNext returns at once when it is still held and the
    // queue is not empty.
    manager->isCurrentHaveNotice = false;
    manager->PopNext();
}

void QV_TopNotice::ExitAndRecycle() { gameObject()->SetActive(false); }

QV_TopNoticeManager* QV_TopNoticeManager::Create(eng::Transform* parent, int banners) {
    eng::GameObject* root = eng::GameObject::Create("QV_TopNoticeManager", parent);
    root->UseTransform<eng::RectTransform>();
    auto* manager = root->AddComponent<QV_TopNoticeManager>();
    for (int i = 0; i < banners; ++i) {
        eng::GameObject* go = eng::GameObject::Create("TopNotice", root->transform());
        auto* rect = go->UseTransform<eng::RectTransform>();
        rect->SetSizeDelta({600, 110});
        go->AddComponent<eng::Image>()->SetColor(eng::Color(0.1f, 0.1f, 0.2f, 0.85f));
        auto* banner = go->AddComponent<QV_TopNotice>();
        banner->canvasGroup = go->AddComponent<eng::CanvasGroup>();
        banner->title = Label(go->transform(), "Title", {0, 22}, 30);
        banner->desc = Label(go->transform(), "Desc", {0, -22}, 22);
        banner->manager = manager;
        // Inactive means free: PopNext reads the active flag and keeps no separate list of banners
        // in use.
        go->SetActive(false);
        manager->topNotices.push_back(banner);
    }
    return manager;
}

void QV_TopNoticeManager::Awake() {
    (void)kReset;
    instance = this;
    eng::Handle<QV_TopNoticeManager> self = this;
    // The hook holds a handle instead of the bare pointer, so a call after the manager is gone
    // does nothing. The count is capped by the pool size: a pool of one recycles one banner.
    exitOnSceneChange_ = MapLoadingHook(MapLoadingHooks::exitTopNotices, [self] {
        if (!self) return;
        const size_t count = std::min<size_t>(2, self->topNotices.size());
        for (size_t i = 0; i < count; ++i)
            if (QV_TopNotice* banner = self->topNotices[i]) banner->ExitAndRecycle();
    });
}

void QV_TopNoticeManager::OnDestroy() {
    exitOnSceneChange_.GiveBack();
    // A later manager's Awake may have replaced the pointer, and that one must survive this
    // destruction.
    if (instance == this) instance = nullptr;
}

void QV_TopNoticeManager::AddNotice(const std::string& titleText, const std::string& descText) {
    noticeMessage.emplace_back(titleText, descText);
    PopNext();
}

void QV_TopNoticeManager::PopNext() {
    if (noticeMessage.empty()) {
        isCurrentHaveNotice = false;
        return;
    }
    if (isCurrentHaveNotice) return;
    isCurrentHaveNotice = true;
    // a stuck pool is switched off and tried once more; the notice stays queued until shown
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (QV_TopNotice* banner : topNotices) {
            if (!banner || banner->gameObject()->activeSelf()) continue;
            // Copies both strings out of the queue, since pop_front destroys the pair they came
            // from.
            auto [titleText, descText] = noticeMessage.front();
            noticeMessage.pop_front();
            banner->FillData(titleText, descText);
            banner->ShowNow();
            return;
        }
        eng::Log::ErrorF("No free top-notice banner among {0}; the banners are switched off and the notice waits",
                         topNotices.size());
        for (QV_TopNotice* banner : topNotices) {
            if (!banner) continue;
            // Cancelled as well as switched off, so an old fade on another banner cannot finish
            // later and release the lock held for the notice about to be shown. With two busy
            // banners, the second attempt then uses the first of them.
            eng::Tween::Cancel(banner);
            banner->gameObject()->SetActive(false);
        }
    }
    // Reached when both attempts found no banner, as with an empty pool. The lock is given back so
    // the next AddNotice tries again with the notice still at the front.
    isCurrentHaveNotice = false;
}

void QV_TopNoticeManager::TestValue() {
    AddNotice("Random " + std::to_string(eng::Random::Range(100, 200)),
              "DESC " + std::to_string(eng::Random::Range(100, 200)));
}

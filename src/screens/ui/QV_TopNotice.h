#pragma once
// The banners at the top of the screen: a queue of (title, description) notices shown one at a
// time on a fixed pool of banners that are switched on and off, never made or destroyed.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Ui.h"
#include "battle/session/MapLoadingHooks.h"
#include "data/text/FontPro.h"

class QV_TopNoticeManager;

class QV_TopNotice final : public eng::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kStaySeconds = 2.5f;

    eng::CanvasGroup* canvasGroup = nullptr;
    FontPro* title = nullptr;
    FontPro* desc = nullptr;
    eng::Handle<QV_TopNoticeManager> manager;

    void FillData(const std::string& titleText, const std::string& descText);
    // Switches the banner on and plays its fade-in, whose end starts the wait.
    void ShowNow();
    void StartWaitingToFadeOut();
    void TriggerPopNext();
    void ExitAndRecycle();

private:
    // The fade-out's end: the banner goes back to the pool first, so one banner serves
    // back-to-back notices.
    void FadeOutEnded();
};

class QV_TopNoticeManager final : public eng::Behaviour {
public:
    static QV_TopNoticeManager* instance;

    std::deque<std::pair<std::string, std::string>> noticeMessage;
    std::vector<QV_TopNotice*> topNotices;
    bool isCurrentHaveNotice = false;

    // A manager with `banners` banners under it (plain quads and the default font).
    static QV_TopNoticeManager* Create(eng::Transform* parent, int banners = 2);

    void AddNotice(const std::string& titleText, const std::string& descText);
    void PopNext();
    void ResetLock() { isCurrentHaveNotice = false; }
    void TestValue();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // the loader's call that sends the first two banners back to the pool on a scene change
    MapLoadingHook exitOnSceneChange_;
};

#pragma once
// The update popup: a notice that a newer version exists (dismissable), or a forced update that
// only leads to the store. Nothing decides between them yet; the start page's hook does nothing.
#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_PopBase.h"

class QV_PopupUpdateCheck final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupUpdateCheck";
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 1.0f;
    static constexpr int kNoticeText = 3252;
    static constexpr int kForceText = 3253;

    static void RegisterTemplate();
    static QV_PopupUpdateCheck* instance();
    static bool IsOpen();
    // The start page's update-check hook: no update server is asked.
    static void CheckUpdateNow() {}

    eng::Text* TheContent = nullptr;
    eng::Handle<eng::GameObject> Btn_Confirm;
    eng::Handle<eng::GameObject> Btn_ToStore;
    bool isForce = false;

    void Setup_Force();
    void Setup_Notice();
    void PressConfirm();
    void PressToStore();
    void Exit() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool exiting_ = false;
    bool hidden_ = false;
};

#pragma once
// The top-most overlay that blocks every tap with a loading spinner while a slow operation runs,
// and may be dismissed once its time-out has passed.
#include <functional>

#include "platform/Engine.h"
#include "platform/ui/Ui.h"

class QV_OnTopCenter final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_OnTopCenter";

    // The overlay, made from its template on first use (again after it was destroyed).
    static QV_OnTopCenter* instance();
    static void RegisterTemplate();

    eng::Handle<eng::GameObject> TheBlack;
    eng::Handle<eng::GameObject> TheLoading;
    bool canClickNow = false;

    void OpenBlack();
    // Taps close the overlay from `seconds` on; `onFail` runs at `seconds` unless the overlay
    // was closed first; the overlay closes itself 0.1 s later.
    void OpenLoading(float seconds, std::function<void()> onFail = nullptr);
    void CloseLoading();
    void PressClickBlack();
    void turnCanClick() { canClickNow = true; }

protected:
    void OnDestroy() override;

private:
    void CancelScheduled();
};

// Marks an interface object; no behaviour.
class UICombatPowerNotice final : public eng::Behaviour {};

// Stops a forwarded tap at this object when blocking; forwarding passes over it otherwise.
class QV_UiBlocker final : public eng::Behaviour {
public:
    bool isBlocking = true;
};

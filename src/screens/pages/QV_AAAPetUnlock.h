#pragma once
// The popup that hands the player a first pet: its collect button starts the pet guide of the
// intro blocker. The game itself never opens it; it is opened by whoever hands out the pet.
#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_AAA_PopupUnlock.h"

class FontPro;

class QV_AAAPetUnlock final : public QV_AAA_PopupUnlock {
public:
    static constexpr const char* kTemplatePath = "Prefabs/PopupUnlock/QV_AAAPetUnlock";
    // "Your first pet is here!" and "Collect".
    static constexpr int kTitleText = 244016;
    static constexpr int kCollectText = 3400;
    // The pet guide's first overlay.
    static constexpr int kPetGuideBlock = 8;

    static void RegisterTemplate();
    // The open popup, made from its template when none is open.
    static QV_AAAPetUnlock* instance();
    static bool IsOpen();

    eng::Handle<eng::Button> collectButton;
    eng::Handle<FontPro> title;

    // Starts the pet guide and closes the popup.
    void Collect();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool hid_ = false;
    bool collected_ = false;
};

#pragma once
// The not-enough-gems popup: how many gems a price needs, how many the player holds and how many
// are missing. Gems are bought nowhere in this game, so the popup only closes: its close runs
// `callBack_exit`, and `callBack` (the end of a purchase) is kept for the callers that set it
// but never runs.
#include <functional>

#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_PopBase.h"

class QV_Insufficient final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_Insufficient";
    static constexpr const char* kOpenClip = "PopupItem_On";
    // Texts: "Not enough gems", "You need <VALUE> more gems", close.
    static constexpr int kTitleText = 3304;
    static constexpr int kMissingText = 3316;
    static constexpr int kCloseText = 3395;

    static void RegisterTemplate();
    // The open popup, made from its template when none is open.
    static QV_Insufficient* instance();
    // The open popup, without making one.
    static QV_Insufficient* Current();

    std::function<void()> callBack;
    std::function<void()> callBack_exit;
    eng::Handle<FontPro> title;
    eng::Handle<FontPro> priceLabel;
    eng::Handle<FontPro> missingLabel;
    eng::Handle<eng::Button> closeButton;
    int price = 0;

    // Shows the popup for a price in gems.
    void Setup_Gem(int gems);
    // The gems still missing for the price (0 when the player holds enough).
    int MissingGems() const;
    void PressClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool closed_ = false;
};

#pragma once
// The welcome gift after a new player's first run: four gifts, paid once; closing it hands over
// to the intro blocker, which moves the intro on so the pack is never offered again.
#include "screens/pages/HomeGiftPopup.h"

class QV_WelcomePack final : public HomeGiftPopup {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_WelcomePack";
    // "Welcome!", "A gift to start your journey".
    static constexpr int kTitleText = 3254;
    static constexpr int kLineText = 3255;
    static constexpr GiftRow kGifts[] = {{11001, 10}, {12003, 1}, {10005, 10}, {10001, 100}};

    static void RegisterTemplate();
    static QV_WelcomePack* instance();
    static bool IsOpen();
    void SetUp();

protected:
    bool MayPay() const override;
    void AfterPaid() override;
    void OnDestroy() override;
};

#pragma once
// The welcome-back gift after seven days away: opening it stamps the return, so the time away
// starts again from now and the pack is not offered twice; its four gifts are paid once.
#include "screens/pages/HomeGiftPopup.h"

class QV_BackGamePack final : public HomeGiftPopup {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_BackGamePack";
    // "Welcome back!", "We kept these for you".
    static constexpr int kTitleText = 3256;
    static constexpr int kLineText = 3257;
    static constexpr GiftRow kGifts[] = {{12004, 1}, {10001, 100}, {10005, 10}, {10003, 10}};

    static void RegisterTemplate();
    static QV_BackGamePack* instance();
    static bool IsOpen();
    void SetUp();

protected:
    void OnDestroy() override;
};

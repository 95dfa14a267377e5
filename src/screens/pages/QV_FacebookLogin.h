#pragma once
// The social log-in popup: logging in is not available here, so the popup says so and closes.
#include "screens/home/LeastPage.h"

class QV_FacebookLogin final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_FacebookLogin";
    static constexpr int kTitleText = 240016;
    // "Logging in is not available here."
    static constexpr int kNoLoginText = 240020;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_FacebookLogin* instance();
    static bool IsOpen();
    // Opens the popup with its notice.
    void SetupData();

protected:
    void OnDestroy() override;
};

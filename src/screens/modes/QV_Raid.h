#pragma once
// The raid page in its plain form: it names the page and closes; the raid list, its costs and its
// payout are not there yet.
#include "screens/home/LeastPage.h"

class QV_Raid final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_Raid";
    static constexpr int kTitleText = 240001;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_Raid* instance();
    static bool IsOpen();
    // Opens the page for the normal or the dark areas.
    void Setup(bool isDark);
    // The mode the page was opened for.
    bool darkAreas = false;

protected:
    void OnDestroy() override;
};

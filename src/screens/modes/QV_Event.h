#pragma once
// The event page in its plain form: it names the page and closes; its time-attack areas and their
// starts are not there yet. Opening it dismisses the events door's hint.
#include "screens/home/LeastPage.h"

class QV_Event final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_Event";
    static constexpr int kTitleText = 240005;
    // The key of the profile's seen hints that the page stores when it opens.
    static constexpr const char* kSeenHint = "eventHint";

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_Event* instance();
    static bool IsOpen();
    // Opens the page, stores the events hint as seen and lowers the door's mark.
    void SetupData();

protected:
    void OnDestroy() override;
};

#pragma once
// The Christmas tower page in its plain form: it names the page and closes; the tower's item
// exchange and its start are not there yet.
#include "screens/home/LeastPage.h"

class QV_ChristmasChangeItemUIManager final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_ChristmasChangeItemUI";
    static constexpr int kTitleText = 240004;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_ChristmasChangeItemUIManager* instance();
    static bool IsOpen();
    // Opens the page.
    void Setup();

protected:
    void OnDestroy() override;
};

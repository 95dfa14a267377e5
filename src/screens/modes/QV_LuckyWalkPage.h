#pragma once
// The lucky-walk board in its plain form: it names the page and closes; the board, its rolls and
// its prizes are not there yet.
#include "screens/home/LeastPage.h"

class QV_LuckyWalkPage final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_LuckyWalk";
    static constexpr int kTitleText = 240008;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_LuckyWalkPage* instance();
    static bool IsOpen();
    // Opens the page.
    void Setup();

protected:
    void OnDestroy() override;
};

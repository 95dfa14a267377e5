#pragma once
// The home top banner as the pages see it: refilled after a change to the currencies. A refill
// re-evaluates the tab badges and is counted, so the pages' callers can be checked.
#include "screens/home/HomeTab.h"

class HomeTopBanner {
public:
    static void InitTopBanner() {
        ++refills;
        HomeTab::NoticeSet_Skill();
    }
    static inline int refills = 0;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { refills = 0; });
};

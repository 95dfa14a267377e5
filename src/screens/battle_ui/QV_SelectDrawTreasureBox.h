#pragma once
// The treasure-box choice after a time-attack run. Until the choice has its page, opening it
// keeps the stars it was opened with.
#include "platform/core/StaticReset.h"

class QV_SelectDrawTreasureBox {
public:
    static QV_SelectDrawTreasureBox* instance() {
        static QV_SelectDrawTreasureBox choice;
        static const bool registered = eng::StaticReset::Add([] { choice = {}; });
        (void)registered;
        return &choice;
    }
    void SetupData(int stars) {
        offeredStars = stars;
        ++timesOffered;
    }
    int offeredStars = -1;
    int timesOffered = 0;
};

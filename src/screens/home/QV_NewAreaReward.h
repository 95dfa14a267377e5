#pragma once
// The first-clear reward popup of an area: the area it pays for, set when the area is cleared
// for the first time, and read when the home screen opens. Collecting pays the area's list once:
// the recorded area is spent with it.
#include <vector>

#include "platform/core/StaticReset.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/ui/QV_AAA_PopupUnlock.h"

class QV_NewAreaReward final : public QV_AAA_PopupUnlock {
public:
    static inline int area = 0;
    static inline bool isDark = false;

    eng::Text* rewardLabel = nullptr;
    eng::Button* collectButton = nullptr;
    // The area this popup pays for (copied when it starts).
    int shownArea = 0;
    bool shownDark = false;

    // Pays the recorded area's first-clear items, once, and closes.
    void Collect();

protected:
    void Start() override;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] {
        area = 0;
        isDark = false;
    });
};

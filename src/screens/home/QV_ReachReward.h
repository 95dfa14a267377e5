#pragma once
// The reach reward popup: the reward of the earliest area of the mode whose best stage has
// passed its next mark (every 10 stages up to 40). Collecting pays it once, raises the area's
// mark by 10 and saves at once, then redraws the missions page's dots and the top banner.
#include "platform/ui/Selectable.h"
#include "data/text/FontPro.h"
#include "screens/ui/QV_PopBase.h"

class QV_ReachReward final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_ReachReward";
    static constexpr int kStagesPerReward = 10;
    static constexpr int kLastMark = 40;
    static constexpr int kNormalAreas = 14;
    static constexpr int kDarkAreas = 10;

    static void RegisterTemplate();
    static QV_ReachReward* instance();
    static bool IsOpen();

    // The first area from 1 up whose mark is missing or below its 40 stages; the last area of
    // the mode when every area is paid.
    static int FindLastReward(bool dark);
    // The gems and coins the reward of an area pays for reaching `stage` (10, 20, 30 or 40).
    static int GemsOf(int stage);
    static int CoinsOf(int area, bool dark);
    // Whether the area's next reward is due: its best stage has reached its mark + 10.
    static bool IsDue(int area, bool dark);

    FontPro* title = nullptr;
    FontPro* rewardLabel = nullptr;
    eng::Button* collectButton = nullptr;
    eng::Button* closeButton = nullptr;
    // The area and mode the popup shows.
    int area = 1;
    bool dark = false;

    // Opens the popup on the current mode's earliest area with a reward left.
    void Setup();
    // Pays the shown area's reward when it is due and closes; false when nothing was due.
    bool Collect();
    void PressClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool hidHome_ = false;
};

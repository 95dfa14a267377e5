#pragma once
// The simulated ranking page: the leading rows of the ranking with the player's own row, and the
// reward table by rank.
#include <array>

#include "platform/ui/Selectable.h"
#include "data/text/FontPro.h"
#include "screens/ui/QV_PopBase.h"

class QV_SimRankingPage final : public QV_PopBase {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_SimRanking";
    static constexpr int kRows = 8;

    static void RegisterTemplate();
    static QV_SimRankingPage* instance();
    static bool IsOpen();

    std::array<FontPro*, kRows> rows{};
    FontPro* playerRow = nullptr;
    eng::Button* rewardButton = nullptr;
    eng::Button* closeButton = nullptr;

    // Nothing to prepare: the list is read when the page is drawn.
    void Loading() {}
    // Opens the page and draws the ranking: the leading rows and the player's own.
    void Setup();
    // Pays the reward of the player's rank while the profile says one can be taken, once: the
    // mark is lowered and saved at once with the gems. The gems paid.
    int CollectReward();
    void PressClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool hidHome_ = false;
};

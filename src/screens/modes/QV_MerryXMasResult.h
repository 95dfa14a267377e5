#pragma once
// The Christmas arena's result page: the result page's template with its own component, filled
// with the experience of the boss snowman's fall. It stands in the result page's own place, so
// that a normal result page already open is used instead and, once this one goes, the next
// result page is the normal one again.
#include <vector>

#include "data/content/GameItem.h"
#include "screens/battle_ui/QV_FailedResult.h"

class QV_MerryXMasResult final : public QV_FailedResult {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_MerryXMasResult";
    static void RegisterTemplate();
    // The result page in place, or a new Christmas one put in its place.
    static QV_FailedResult* MXM_instance();
    // Fills the page in place and shows it.
    static void ShowMerryXMasData(int gainedXP, std::vector<GameItemPtr> gainItem);
};

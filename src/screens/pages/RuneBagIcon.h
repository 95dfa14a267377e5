#pragma once
// The rune cell of the rune pages and reward lists: shows one rune and runs an action when tapped.
#include <functional>

#include "data/content/RuneData.h"
#include "platform/Engine.h"
#include "platform/ui/Ui.h"

class RuneBagIcon final : public eng::Behaviour {
public:
    // The reward lists load the cell by this path.
    static constexpr const char* kTemplatePath = "QvProject/QV_RuneIcon";
    // A plain quad in the rune's rarity colour until the rune pages have their art.
    static void RegisterTemplate();

    eng::Image* frame = nullptr;
    RuneData data;
    std::function<void(const RuneData&)> onClick;

    void SetupData(const RuneData& rune, std::function<void(const RuneData&)> action);
    void OnClickIcon();
};

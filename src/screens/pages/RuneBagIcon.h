#pragma once
// The rune cell of the rune pages and reward lists: the rune's rarity frame, its picture and
// "Lv." with its level; a tap runs the action the owner gave it.
#include <functional>

#include "data/content/RuneData.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/Ui.h"

class RuneBagIcon final : public eng::Behaviour {
public:
    // The reward lists load the cell by this path.
    static constexpr const char* kTemplatePath = "QvProject/QV_RuneIcon";
    // "Lv.", before the rune's level.
    static constexpr int kLevelText = 3001;
    // The cell built in code: frame, picture and level label over a button.
    static void RegisterTemplate();

    eng::Image* frame = nullptr;
    eng::Image* icon = nullptr;
    FontPro* level = nullptr;
    RuneData data;
    std::function<void(const RuneData&)> onClick;

    // Shows the cell with the rune (switched on, at depth 0 in its parent) and keeps the action
    // for its tap; a rune that is no rune of the table shows its frame and level over no picture.
    void SetupData(const RuneData& rune, std::function<void(const RuneData&)> action);
    void OnClickIcon();
};

#pragma once
// A breakable treasure chest; here only the coin total it carries and its visual opening. The
// combat layer completes it with its loot and stages.
#include "platform/Engine.h"

class QV_TreasureBox : public eng::Behaviour {
public:
    int dropDoins = 0;
    bool opened = false;
    // Opens the chest for show: nothing drops.
    void BreakItem() { opened = true; }
};

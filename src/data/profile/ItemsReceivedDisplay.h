#pragma once
// Shows the player the items a grant has just given. The grants live with the records and know
// no screen; the screens provide the display (the items-received popup) to the world.
#include <vector>

#include "data/content/GameItem.h"

class ItemsReceivedDisplay {
public:
    virtual ~ItemsReceivedDisplay() = default;
    virtual void ShowItemsReceived(const std::vector<GameItemPtr>& items) = 0;

    // The one the current world holds; with none, says so once and gives null.
    static ItemsReceivedDisplay* Current();
};

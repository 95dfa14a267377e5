#include "data/profile/ItemsReceivedDisplay.h"

#include "platform/core/World.h"
#include "data/profile/LogOnce.h"

ItemsReceivedDisplay* ItemsReceivedDisplay::Current() {
    eng::World* world = eng::World::Current();
    ItemsReceivedDisplay* display = world ? world->Service<ItemsReceivedDisplay>() : nullptr;
    if (!display)
        LogOnce("ItemsReceivedDisplay", eng::LogLevel::Warning,
                "No items-received display registered: granted items are given but not shown");
    return display;
}

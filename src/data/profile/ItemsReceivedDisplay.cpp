/*
 * Asks the current world on each call and keeps no pointer of its own.
 */
#include "data/profile/ItemsReceivedDisplay.h"

#include "platform/core/World.h"

ItemsReceivedDisplay* ItemsReceivedDisplay::Current() {
    return eng::World::CurrentService<ItemsReceivedDisplay>(
        "No items-received display registered: granted items are given but not shown");
}

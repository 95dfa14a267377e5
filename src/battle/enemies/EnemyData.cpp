/*
 * Copies another row whole, saving this record's identifier beforehand and restoring it
 * afterwards.
 */
#include "battle/enemies/EnemyData.h"

void EnemyData::copyFrom(const IContent* copyTarget) {
    const auto* other = dynamic_cast<const EnemyData*>(copyTarget);
    if (other == nullptr) return;
    const Guid own = getUUID();
    *this = *other;
    setUUID(own);
}

#pragma once
// The achievements page of the home pager, built into its holder.
#include "data/progress/ProgressServices.h"
#include "platform/Engine.h"

namespace achievement_page {

// Builds the page into its holder; until it is built the holder carries a bare page.
QV_AchievementPage* Build(eng::Transform* holder);

}  // namespace achievement_page

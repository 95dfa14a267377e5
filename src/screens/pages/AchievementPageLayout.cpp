#include "screens/pages/AchievementPageLayout.h"

namespace achievement_page {

QV_AchievementPage* Build(eng::Transform* holder) {
    return holder ? holder->gameObject()->AddComponent<QV_AchievementPage>() : nullptr;
}

}  // namespace achievement_page

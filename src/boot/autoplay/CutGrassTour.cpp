// The cut-grass tour: the meadow started by its scene name through the start page's loader, the
// hero steered by the stand-in's stick against the stream of zombies for a minute (the arena has
// no end of its own), then home by the pause menu.
#include <algorithm>

#include "battle/session/BattleManager.h"
#include "boot/autoplay/ArenaVisit.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "screens/modes/ArenaScenes.h"
#include "screens/modes/QV_CutGrassManager.h"

namespace autoplay {

using namespace steps;

namespace {
// zombies in the meadow before its picture
constexpr int kBeforePicture = 4;
// zombies the stand-in's hero mows in its minute, at the least
constexpr int kMowedAtLeast = 10;
}  // namespace

std::vector<TourGoal> CutGrassTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"the cut-grass meadow by its scene name", 20.0f, [](TourContext& c) {
                         SettledPlayer();
                         // the stream hunts the hero with up to 50 at once: a player who goes in holds
                         // the gems of one revive
                         Profile().userGem = std::max(Profile().userGem, QV_GameOver::kRevivePrice);
                         if (!arena_visit::Start(c, arena_scenes::kCutGrassScene)) return false;
                         if (!c.run.RunUntil([] {
                                 const QV_CutGrassManager* mode = QV_CutGrassManager::instance;
                                 return mode && mode->counter >= kBeforePicture;
                             }, 15.0f))
                             return Why(c, "the zombies did not come");
                         const QV_BattleExpMeter* meter = QV_BattleExpMeter::instance;
                         if (!meter || !meter->enemyLabel || !meter->enemyLabel->gameObject()->activeInHierarchy())
                             return Why(c, "the meter shows no zombie counter");
                         if (meter->enemyLabel->text().find("/50") == std::string::npos)
                             return Why(c, "the counter reads " + meter->enemyLabel->text());
                         c.picture("cut-grass");
                         return true;
                     }});
    goals.push_back({"mow the zombies for a minute", arena_visit::kVisitSeconds + 15.0f, [](TourContext& c) {
                         const int before = QV_CutGrassManager::instance ? QV_CutGrassManager::instance->counter : 0;
                         const RoadEnd end = c.run.FightFor(arena_visit::kVisitSeconds);
                         if (end != RoadEnd::Reached)
                             return Why(c, eng::Format("the meadow ended {0}", RoadRun::EndName(end)));
                         const QV_CutGrassManager* mode = QV_CutGrassManager::instance;
                         if (!mode || mode->counter < before + 30) return Why(c, "the stream did not keep coming");
                         const int alive = BattleManager::instance ? static_cast<int>(BattleManager::instance->enemys.size()) : 0;
                         if (mode->counter - alive < kMowedAtLeast)
                             return Why(c, eng::Format("the hero mowed {0} of {1}", mode->counter - alive, mode->counter));
                         c.picture("cut-grass-minute");
                         return true;
                     }});
    goals.push_back({"home from the meadow by the pause menu", 20.0f, arena_visit::LeaveByPauseMenu});
    return goals;
}

}  // namespace autoplay

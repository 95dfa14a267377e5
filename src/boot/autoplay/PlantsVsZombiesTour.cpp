// The plants-versus-zombies tour: the lawn started by its scene name through the start page's
// loader; the side camera slid by a drag across the lawn and back; a tower card pulled up out of
// the list onto the lawn, where the tower stays as a protected unit; the list scrolled by a
// sideways drag; the zombies left to walk at the lanes' models until a minute has passed (the
// arena has no end of its own), then home by the pause menu.
#include <cmath>

#include "battle/session/BattleManager.h"
#include "boot/autoplay/ArenaVisit.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "screens/modes/ArenaScenes.h"
#include "screens/modes/QV_BuildManager.h"
#include "screens/modes/QV_PlantsVsZombie.h"

namespace autoplay {

using namespace steps;

namespace {

// The index counts from zero, so this is the second card of the list. The build goal and the
// scroll goal both take hold of it.
constexpr int kTowerCard = 1;
// the drag across the lawn, in pixels: 6 units of camera at 0.025 a pixel
constexpr float kSlidePixels = 240.0f;
constexpr float kDragSeconds = 0.6f;
// how far above its slot the card is let go: past the 350 at which its model stands
constexpr float kPullPixels = 400.0f;

// The first goal writes this on the run's simulated clock and the minute's goal reads it, so the
// goals have to run in their order.
float arenaStartedAt = 0;

// Null while the list does not exist or has no card at that place. The upper end is checked here;
// the index itself must not be negative.
QV_BuildModelUI* Card(int i) {
    const QV_BuildManager* list = QV_BuildManager::instance;
    return list && i < static_cast<int>(list->cards.size()) ? list->cards[i].get() : nullptr;
}

// The card's screen position is read afresh for each drag, because scrolling the list moves it.
// The component needs a RectTransform.
eng::Vector2 Middle(const eng::Component* c) {
    const auto* rect = eng::RectTransform::Of(c->transform());
    const eng::Rect r = rect->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Without a main camera the answer is NAN. A comparison with NAN is false, so a check written as
// "not (difference below the limit)" then reports a failure.
float CameraX() {
    const eng::Camera* camera = eng::Camera::main();
    return camera ? camera->transform()->position().x : NAN;
}

// Counts protected units whose name begins with the prefix: rfind from position 0 can match at the
// start and nowhere else. The goals compare the count before and after a drag.
int Placed() {
    int n = 0;
    if (const BattleManager* hub = BattleManager::instance)
        for (const auto& unit : hub->protectedObjects)
            if (unit && unit->gameObject()->name().rfind("PlacedModel_", 0) == 0) ++n;
    return n;
}

}  // namespace

std::vector<TourGoal> PlantsVsZombiesTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"the plants-versus-zombies lawn by its scene name", 20.0f, [](TourContext& c) {
                         SettledPlayer();
                         if (!arena_visit::Start(c, arena_scenes::kPlantsVsZombiesScene)) return false;
                         // The goal waits for three zombies and for a filled card list, since the
                         // later goals take their cards from that list.
                         if (!c.run.RunUntil([] {
                                 const QV_PlantsVsZombie* mode = QV_PlantsVsZombie::instance;
                                 return mode && mode->counter >= 3 && Card(0);
                             }, 15.0f))
                             return Why(c, "the lanes' zombies did not come");
                         arenaStartedAt = c.run.simulatedSeconds();
                         c.picture("plants-vs-zombies");
                         return true;
                     }});
    goals.push_back({"slide the side camera across the lawn and back", 10.0f, [](TourContext& c) {
                         const float w = static_cast<float>(eng::Screen::width());
                         const float h = static_cast<float>(eng::Screen::height());
                         const float x0 = CameraX();
                         // The finger goes left by 240 pixels. At 0.025 units a pixel the camera
                         // should move by -6, and anything between -7 and -5 passes.
                         c.run.Drag({w * 0.7f, h * 0.6f}, {w * 0.7f - kSlidePixels, h * 0.6f}, kDragSeconds);
                         const float moved = CameraX() - x0;
                         if (!(std::abs(moved + kSlidePixels * QV_PZDragCamera::kUnitsPerPixel) < 1.0f))
                             return Why(c, eng::Format("the camera moved {0} for the drag", moved));
                         c.picture("plants-vs-zombies-slid");
                         // The way back starts at 0.3 of the width, which leaves room for a drag
                         // to the right.
                         c.run.Drag({w * 0.3f, h * 0.6f}, {w * 0.3f + kSlidePixels, h * 0.6f}, kDragSeconds);
                         if (std::abs(CameraX() - x0) > 1.0f) return Why(c, "the camera did not come back");
                         return true;
                     }});
    goals.push_back({"pull the tower's card up onto the lawn", 10.0f, [](TourContext& c) {
                         QV_BuildModelUI* card = Card(kTowerCard);
                         if (!card) return Why(c, "the card list has no tower");
                         const int before = Placed();
                         const eng::Vector2 from = Middle(card);
                         c.run.Drag(from, from + eng::Vector2{-60, kPullPixels}, kDragSeconds);
                         // The condition cannot come true, so this simply plays 0.2 s of frames
                         // before the units are counted.
                         c.run.RunUntil([] { return false; }, 0.2f);
                         // Exactly one more than before: a drag that placed two models fails as
                         // well as one that placed none.
                         if (Placed() != before + 1) return Why(c, "no model stands where the card was let go");
                         if (!card->mainCanv || card->mainCanv->transform()->parent() != card->transform())
                             return Why(c, "the card did not go back to its slot");
                         c.picture("plants-vs-zombies-built");
                         return true;
                     }});
    goals.push_back({"scroll the card list sideways", 8.0f, [](TourContext& c) {
                         QV_BuildModelUI* card = Card(kTowerCard);
                         const QV_BuildManager* list = QV_BuildManager::instance;
                         const auto* content = list ? eng::RectTransform::Of(list->modelUIParent.get()) : nullptr;
                         if (!card || !content) return Why(c, "the card list is gone");
                         const int placed = Placed();
                         const float before = content->anchoredPosition().x;
                         const eng::Vector2 from = Middle(card);
                         // The finger travels 150 pixels sideways and 8 up, far short of the
                         // height at which a card's model stands.
                         c.run.Drag(from, from + eng::Vector2{-150, 8}, kDragSeconds);
                         if (!(content->anchoredPosition().x < before - 20.0f)) return Why(c, "the list did not scroll");
                         if (Placed() != placed) return Why(c, "a sideways drag placed a model");
                         return true;
                     }});
    goals.push_back({"the lanes' zombies walk at their models for a minute", arena_visit::kVisitSeconds, [](TourContext& c) {
                         // The time the earlier goals took counts toward the minute: if they used
                         // 25 s, the wait is 25 s shorter, and with nothing left there is no wait.
                         const float left = arena_visit::kVisitSeconds - (c.run.simulatedSeconds() - arenaStartedAt);
                         if (left > 0) Wait(c, left);
                         const QV_PlantsVsZombie* mode = QV_PlantsVsZombie::instance;
                         if (!mode) return Why(c, "the lawn is gone");
                         // Thirty in a minute is one zombie every two seconds on average.
                         if (mode->counter < 30) return Why(c, eng::Format("{0} zombies came in a minute", mode->counter));
                         c.picture("plants-vs-zombies-minute");
                         return true;
                     }});
    goals.push_back({"home from the lawn by the pause menu", 20.0f, arena_visit::LeaveByPauseMenu});
    return goals;
}

}  // namespace autoplay

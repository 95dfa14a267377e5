// The invasion tour. No page opens the invasion popup, so the tour presents it as a developer's
// scene would: in a main-mode run's second room, whose door is shut while its enemies live, the
// popup is shown and set up; the player waits for its loading bar and presses Go, the room's
// door opens, and the copy-hero comes in and fires volleys in the directions of the skills the
// popup drew.
#include <algorithm>

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "boot/autoplay/Autopilot.h"
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "screens/modes/QV_InvasionPopup.h"

namespace autoplay {

using namespace steps;

namespace {

// The room the invasion comes to: the one after the first stage's.
constexpr int kRoomsBefore = 1;
// Two seconds before the bar moves, three stretches of at most 1 s, three pauses of at most 0.5 s.
constexpr float kLoadingSeconds = 7.0f;
// A gunner's first volley once it has come in and seen the hero.
constexpr float kFirstVolleySeconds = 20.0f;

bool DoorOpen() { return Autopilot::Look().portal.has_value(); }

int Count(MainSkillType skill) {
    const auto& skills = QV_InvasionPopup::copyManRandSkillList;
    return static_cast<int>(std::count(skills.begin(), skills.end(), skill));
}

// The bullets of a volley of the drawn skills: the front row with a bullet per front arrow, two
// per diagonal and side arrow, one per rear arrow.
int VolleyOfTheDraw() {
    return 1 + Count(MainSkillType::FrontArrow) + 2 * Count(MainSkillType::DiagonalArrows) +
           2 * Count(MainSkillType::SideArrows) + Count(MainSkillType::RearArrow);
}

int BulletsOf(const DetectorHandler* unit) {
    int bullets = 0;
    for (ProjectileMover* bullet : eng::World::Get().FindObjectsOfType<ProjectileMover>())
        if (bullet->owner() == unit) ++bullets;
    return bullets;
}

}  // namespace

std::vector<TourGoal> InvasionTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"stand in a run's second room with its door shut", 300.0f, [](TourContext& c) {
                         c.run.StopAfterStage(kRoomsBefore);
                         bool wentOn = false;
                         const RoadEnd end = c.run.PlayRun(false, false, wentOn);
                         c.run.StopAfterStage(0);
                         if (end != RoadEnd::LastStage)
                             return Why(c, eng::Format("the run ended {0}: {1}", RoadRun::EndName(end), c.run.problem()));
                         if (!c.run.RunUntil([] { return !DoorOpen() && BattleManager::instance &&
                                                         !BattleManager::instance->enemys.empty(); },
                                             10.0f))
                             return Why(c, "the second room's door did not shut behind its enemies");
                         return true;
                     }});
    goals.push_back({"the invasion popup loads the invader", 12.0f, [](TourContext& c) {
                         QV_InvasionPopup* popup = QV_InvasionPopup::instance();
                         if (!popup) return Why(c, "the invasion popup could not be made");
                         popup->Setup();
                         Wait(c, 2.6f);
                         c.picture("invasion-loading");
                         if (!c.run.RunUntil([] {
                                 QV_InvasionPopup* live = QV_InvasionPopup::Live();
                                 return live && live->GoButton && live->GoButton->activeInHierarchy();
                             }, kLoadingSeconds))
                             return Why(c, "the loading bar never offered Go");
                         if (QV_InvasionPopup::copyManRandSkillList.empty())
                             return Why(c, "the invader carries no skills");
                         Wait(c, 0.3f);
                         c.picture("invasion");
                         return true;
                     }});
    goals.push_back({"Go closes the popup and opens the door", 6.0f, [](TourContext& c) {
                         QV_InvasionPopup* popup = QV_InvasionPopup::Live();
                         if (!popup) return Why(c, "the invasion popup went away before Go");
                         if (DoorOpen()) return Why(c, "the door was open before Go");
                         if (!c.run.Press(popup->GoButton.get(), "Go")) return false;
                         if (!c.run.RunUntil([] { return DoorOpen(); }, 2.0f)) return Why(c, "Go did not open the door");
                         if (!c.run.RunUntil([] { return eng::World::Get().FindObjectOfType<QV_InvasionPopup>() == nullptr; }, 2.0f))
                             return Why(c, "the popup stayed after Go");
                         return true;
                     }});
    goals.push_back({"the copy-hero fires the volley of the drawn skills", kFirstVolleySeconds + 2, [](TourContext& c) {
                         const eng::Handle<DetectorHandler> copyHero = QV_InvasionPopup::EnterCopyHero();
                         if (!copyHero) return Why(c, "the copy-hero did not come in");
                         if (!c.run.RunUntil([&copyHero] { return !copyHero || BulletsOf(copyHero.get()) > 0; },
                                             kFirstVolleySeconds))
                             return Why(c, "the copy-hero never fired");
                         if (!copyHero) return Why(c, "the copy-hero fell before it fired");
                         // every bullet of a volley leaves in the same frame
                         const int volley = BulletsOf(copyHero.get());
                         if (volley != VolleyOfTheDraw())
                             return Why(c, eng::Format("the copy-hero's volley had {0} bullets, its skills give {1}",
                                                       volley, VolleyOfTheDraw()));
                         Wait(c, 0.15f);
                         c.picture("copy-hero-volley");
                         return true;
                     }});
    return goals;
}

}  // namespace autoplay

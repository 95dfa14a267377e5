// The maze authoring tour: the authoring scene opened by its name (no page of the game opens
// it), the first floor loaded into its grid and pictured, then a floor drawn by the generator.
#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "platform/core/SceneManager.h"
#include "screens/modes/maze/authoring/MazeAuthoringScene.h"

namespace autoplay {
namespace {

using namespace steps;

// Searches the world anew on each call and gives null while the authoring view does not exist,
// which lets the first goal use it as the test that the scene has opened.
QV_MazeCreatorView* View() { return eng::World::Get().FindObjectOfType<QV_MazeCreatorView>(); }

bool PressOperation(TourContext& c, const char* caption) {
    // The caption does double duty: it is the name searched for under the view and the label
    // handed to the press. A closed scene and a missing button both end in the same message.
    QV_MazeCreatorView* view = View();
    eng::Transform* button = view ? FindUnder(view->transform(), caption) : nullptr;
    if (!button) return Why(c, eng::Format("the authoring scene has no \"{0}\" button", caption));
    return c.run.Press(button->gameObject(), caption);
}

}  // namespace

std::vector<TourGoal> MazeAuthoringTour() {
    std::vector<TourGoal> goals;
    // The timed waits in this goal add up to at most 4.6 s, under the 6 s it is given; lengthen
    // one and the goal's own figure may have to grow with it.
    goals.push_back({"open the authoring scene and load the first floor", 6.0f, [](TourContext& c) {
                         eng::SceneManager::LoadScene(kMazeAuthoringScene);
                         if (!c.run.RunUntil([] { return View() != nullptr; }, 2.0f))
                             return Why(c, "the authoring scene did not open");
                         Wait(c, 0.2f);
                         if (!PressOperation(c, "Load floor")) return false;
                         // The load counts as done once the grid holds exactly 30 entries, so a
                         // first floor of another size would time out here.
                         if (!c.run.RunUntil([] { return View()->creator.data.size() == 30; }, 2.0f))
                             return Why(c, "the first floor did not load into the grid");
                         Wait(c, 0.3f);
                         c.picture("maze-authoring");
                         Wait(c, 0.1f);
                         return true;
                     }});
    goals.push_back({"draw a floor with the generator", 6.0f, [](TourContext& c) {
                         // The order matters: the doors are filled only after the random map was
                         // pressed successfully, and a failed first press skips the second.
                         if (!PressOperation(c, "Random map") || !PressOperation(c, "Fill doors")) return false;
                         Wait(c, 0.3f);
                         const QV_MazeCreator& creator = View()->creator;
                         // Equal start and exit ids count as a failure.
                         if (creator.BossId.empty() || creator.StartId == creator.ExitId)
                             return Why(c, "the generator left the grid without a start, an exit and a boss");
                         c.picture("maze-authoring-random");
                         return true;
                     }});
    return goals;
}

}  // namespace autoplay

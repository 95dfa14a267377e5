#pragma once
// A tour of the game's screens by the stand-in player: a list of goals, each reached through
// pointer presses, drags and swipes at the widgets' screen rectangles within its own time limit,
// with one line per goal of how it went.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "boot/autoplay/RoadRun.h"

namespace autoplay {

// What a goal's steps may use: the run's pointer and clock, a picture of the next frame by name,
// and the place to say why the goal was not reached.
struct TourContext {
    RoadRun& run;
    std::function<void(const std::string& name)> picture;
    std::string why;
};

struct TourGoal {
    std::string name;
    float seconds = 10.0f;  // simulated seconds the goal may take
    std::function<bool(TourContext&)> reach;
};

struct TourLine {
    std::string goal;
    bool reached = false;
    std::string why;  // when not reached
    double wallSeconds = 0;
    float simulatedSeconds = 0;
};

// The tours there are, by name.
std::vector<std::string> TourNames();
// The goals of the tour of that name; none for an unknown name.
std::optional<std::vector<TourGoal>> TourGoals(const std::string& name);

// Whether the tour of that name starts from a profile that has not been through the intro (the
// road's settings leave `pastIntro` false for it).
bool TourIsForANewPlayer(const std::string& name);

// Launches the game to its home screen and plays the goals in order, each after the one before
// whether it was reached or not; calls `onLine` as each ends.
std::vector<TourLine> PlayTour(RoadRun& run, const std::vector<TourGoal>& goals,
                               const std::function<void(const std::string&)>& picture,
                               const std::function<void(const TourLine&)>& onLine);

}  // namespace autoplay

/*
 * Holds the table of tours and plays one of them. A caller looks up a tour's goals by name and
 * hands them to PlayTour, which launches the game to the home screen and then tries the goals in
 * order. All goals share one RoadRun, so each starts from the state the one before it left. Every
 * attempt yields a TourLine with its result, reason and times.
 */
#include "boot/autoplay/Tours.h"

namespace autoplay {

namespace {

// The goals are kept as a function, so a tour's list is built only when TourGoals asks for that
// tour.
struct NamedTour {
    const char* name;
    std::vector<TourGoal> (*goals)();
    // Played from a profile that has not been through the intro.
    bool newPlayer = false;
};

// The names are the lookup keys and are compared exactly. Entries that leave out the third value
// get newPlayer false.
const NamedTour kTours[] = {
    {"home-pages", HomePagesTour},
    {"home-checks", HomeChecksTour},
    {"new-player", NewPlayerTour, true},
    {"maze", MazeTour},
    {"maze-authoring", MazeAuthoringTour},
    {"settings", SettingsTour},
    {"time-attack", TimeAttackTour},
    {"fish", FishTour},
    {"raid", RaidTour},
    {"lucky-walk", LuckyWalkTour},
    {"tower", TowerTour},
    {"christmas", ChristmasTour},
    {"invasion", InvasionTour},
    {"encounters", EncounterTour},
    {"cut-grass", CutGrassTour},
    {"plants-vs-zombies", PlantsVsZombiesTour},
    {"campaign", CampaignTour},
    {"the-rest", TheRestTour},
};

}  // namespace

std::vector<std::string> TourNames() {
    std::vector<std::string> names;
    for (const NamedTour& tour : kTours) names.emplace_back(tour.name);
    return names;
}

bool TourIsForANewPlayer(const std::string& name) {
    for (const NamedTour& tour : kTours)
        if (name == tour.name) return tour.newPlayer;
    return false;
}

std::optional<std::vector<TourGoal>> TourGoals(const std::string& name) {
    for (const NamedTour& tour : kTours)
        if (name == tour.name) return tour.goals();
    // No value means the name is unknown, which differs from a known tour whose list of goals is
    // empty.
    return std::nullopt;
}

std::vector<TourLine> PlayTour(RoadRun& run, const std::vector<TourGoal>& goals,
                               const std::function<void(const std::string&)>& picture,
                               const std::function<void(const TourLine&)>& onLine) {
    std::vector<TourLine> lines;
    // The listener is called before the line is moved into the list, so progress can be shown
    // while the tour still plays.
    const auto Record = [&](TourLine line) {
        if (onLine) onLine(line);
        lines.push_back(std::move(line));
    };
    {
        const auto started = std::chrono::steady_clock::now();
        const float simulated = run.simulatedSeconds();
        TourLine launch{.goal = "home screen"};
        launch.reached = run.Launch();
        if (!launch.reached) launch.why = run.problem();
        launch.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        launch.simulatedSeconds = run.simulatedSeconds() - simulated;
        const bool home = launch.reached;
        Record(std::move(launch));
        // Without the home screen no goal is tried, and the result holds only the launch line.
        if (!home) return lines;
    }
    for (const TourGoal& goal : goals) {
        const auto started = std::chrono::steady_clock::now();
        const float simulated = run.simulatedSeconds();
        // Each goal gets a fresh context, so a reason left by one goal cannot appear on the next
        // one's line.
        TourContext context{.run = run, .picture = picture, .why = {}};
        TourLine line{.goal = goal.name};
        // A goal without a reach function counts as not reached. A failed goal does not stop the
        // tour; the next one is still played.
        line.reached = goal.reach && goal.reach(context);
        line.simulatedSeconds = run.simulatedSeconds() - simulated;
        // The limit is in simulated seconds, so a slow machine does not fail a goal. A goal
        // reached after 25 s with a limit of 20 is turned into a failure, and its reason names
        // both numbers.
        if (line.reached && line.simulatedSeconds > goal.seconds) {
            line.reached = false;
            context.why = eng::Format("took {0} s of its {1}", line.simulatedSeconds, goal.seconds);
        }
        // The step's own reason comes first; the run's problem stands in when a step failed
        // without recording one.
        if (!line.reached) line.why = !context.why.empty() ? context.why : run.problem();
        line.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Record(std::move(line));
    }
    return lines;
}

}  // namespace autoplay

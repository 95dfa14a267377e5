#pragma once
// The tours there are: each is a list of goals in a file of its own, named in the table of
// Tours.cpp.
#include <vector>

#include "boot/autoplay/HomeTour.h"

namespace autoplay {

// Every tab and page of the home pager, by tap and by swipe.
std::vector<TourGoal> HomePagesTour();
// Each opening of the home screen from a profile set up for its greeting.
std::vector<TourGoal> HomeChecksTour();
// From an empty profile: the first run through the tutorial rooms and the intro guide's taps.
std::vector<TourGoal> NewPlayerTour();
// The maze's first floor walked room by room from the missions page's door to its exit.
std::vector<TourGoal> MazeTour();
// The maze authoring scene: the first floor in its grid, and a floor drawn by the generator.
std::vector<TourGoal> MazeAuthoringTour();
// The settings page, the camera page, the name and icon panel and a saved game's round trip.
std::vector<TourGoal> SettingsTour();
// The event page and time attack's first room; the day's fish game; a raid; the lucky walk's
// free rolls.
std::vector<TourGoal> TimeAttackTour();
std::vector<TourGoal> FishTour();
std::vector<TourGoal> RaidTour();
std::vector<TourGoal> LuckyWalkTour();
// The unlimited tower from its page to its result and home.
std::vector<TourGoal> TowerTour();
// The Christmas tower page's exchange and video, the Christmas arena from F1 to its result, and
// the hit-box arena started by its scene name.
std::vector<TourGoal> ChristmasTour();
// The invasion popup shown in a run's room: its loading bar, Go opening the door and the
// copy-hero's volley of the drawn skills.
std::vector<TourGoal> InvasionTour();
// Runs from the home screen, each from a seed of its own, until each encounter between rooms is
// met and answered; the retired hero scrolls' popup opened by a saved game loaded back.
std::vector<TourGoal> EncounterTour();
// The arenas no page opens, started by their scene names: the cut-grass meadow mowed for a
// minute, and the plants-versus-zombies lawn with its camera slid, a model built from its cards
// and its list scrolled.
std::vector<TourGoal> CutGrassTour();
std::vector<TourGoal> PlantsVsZombiesTour();
// From a fresh profile: runs from the home screen with coins and keys spent between them until
// area 2 is reached, in at most this many runs.
inline constexpr int kCampaignRuns = 60;
std::vector<TourGoal> CampaignTour();
// The campaign's step on the equipment page: every unworn piece better than the one worn in its
// slot put on, best first; false with the reason when a press did not do what a player's would.
bool WearTheBetterPieces(TourContext& c);
// What the other tours leave: each cleared area's unlock popups, every area's map of both modes
// from the selector, and the developer's scenes by their names.
std::vector<TourGoal> TheRestTour();

}  // namespace autoplay

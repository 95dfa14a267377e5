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
// The event page and time attack's first room; the day's fish game; a raid; the lucky walk's
// free rolls.
std::vector<TourGoal> TimeAttackTour();
std::vector<TourGoal> FishTour();
std::vector<TourGoal> RaidTour();
std::vector<TourGoal> LuckyWalkTour();

}  // namespace autoplay

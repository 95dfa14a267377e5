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
// The unlimited tower from its page to its result and home.
std::vector<TourGoal> TowerTour();

}  // namespace autoplay

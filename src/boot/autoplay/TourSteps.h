#pragma once
// The steps the tours share: waiting, pressing through the home pager and putting popups away,
// and setting up the profile of a player each tour starts from.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boot/autoplay/HomeTour.h"
#include "data/profile/UserProfile.h"
#include "platform/ui/Selectable.h"

class QV_BuyChest;

namespace autoplay::steps {

// A move between pages takes 0.3 s; the page is pictured once it has settled.
inline constexpr float kPageSettle = 0.6f;
// A swipe across this share of the pager, over this long: past the snap's 0.15 of a page.
inline constexpr float kSwipeShare = 0.4f;
inline constexpr float kSwipeSeconds = 0.3f;
// The chest's draw clip plays 1.5 s.
inline constexpr float kDrawSeconds = 4.0f;
inline constexpr float kOpeningSeconds = 8.0f;
// A popup's opening clip and a press's answer; a greeting that comes next comes within this.
inline constexpr float kGreetingWait = 1.5f;
inline const char* const kPageNames[] = {"shop", "equipment", "missions", "talents", "achievements"};
// What a player presses to put a greeting or a page away, the paying choice first.
inline const char* const kDismissNames[] = {"Collect", "Like", "Rate", "Close"};

// The object of a component, or none.
eng::GameObject* ObjectOf(const eng::Component* c);

// Records why the goal was not reached; always false, to return.
bool Why(TourContext& c, std::string why);

// Lets the game run for this many simulated seconds.
void Wait(TourContext& c, float seconds);

// The page the pager has come to rest on, or -1 while it has none.
bool OnPage(int page);

bool TapTab(TourContext& c, int page);

// A finger's swipe across the pager: toward the next page (the content goes left) or the one before.
bool Swipe(TourContext& c, int to);

QV_BuyChest* DrawPage();

eng::Transform* RootOf(eng::Transform* t);

std::string PopupName(eng::Transform* t);

eng::Transform* FindUnder(eng::Transform* root, std::string_view name);

// Whether a press at the middle of the button lands on it.
bool OnTop(eng::Button& button);

// The button that puts away the popup on top, outside the home screen itself; none when no
// popup is open.
eng::Button* DismissButton();

// Puts away each popup as it comes until none has come for a while, naming each in `seen`; a
// picture is taken of a popup the first time its name is in `pictures`.
bool DismissAll(TourContext& c, std::vector<std::string>& seen,
                const std::vector<std::pair<std::string, std::string>>& pictures = {});

// The home scene is shown and its start-of-home checks have run.
bool HomeChecked();

// The player comes home again (as from a run) and the checks of the opening run.
bool Reopen(TourContext& c);

bool Saw(TourContext& c, const std::vector<std::string>& seen, const std::vector<std::string>& wanted);

UserProfile& Profile();

// The time this long before now, in the profile's ticks.
int64_t Ago(int days, int hours = 0);

// A player past the intro, with an old account and the event notice of the day seen, so that
// only what the opening's own fixture sets greets them.
void SettledPlayer();

// Comes home again and puts away the greeting's popups; each of `wanted` must have come, and a
// popup named in `pictures` is pictured.
bool Opening(TourContext& c, const std::vector<std::string>& wanted,
             const std::vector<std::pair<std::string, std::string>>& pictures = {});

// Opens a status panel's page by its button, pictures it and closes it.
bool PanelPage(TourContext& c, eng::GameObject* panel, const char* what, bool (*open)(), const char* picture);

// Leaves the battle by the pause button, the menu's home and its confirmation, then waits out the
// way home; with `picture`, the battle is pictured under that name and the scene's first.
bool LeaveByThePauseMenu(TourContext& c, const char* picture = nullptr);

// On the equipment page with the gear popup of `piece` open: presses Equip (and, for a ring,
// the first or the second ring slot) and waits until the piece has left the unworn gear.
bool EquipFromOpenPopup(TourContext& c, const GameItemPtr& piece, bool secondRing = false);

}  // namespace autoplay::steps

#pragma once
// What every popup of an encounter between rooms shares: it holds the battle while it is open,
// and the battle goes on only when the last of the battle's popups has closed.
namespace encounter_popup {

// The popup's opening: its flag set, the battle paused unless it is over or already paused.
void Open(bool& showing);

// Whether a popup that holds the battle is open: the revive popup, the three-skill choice, each
// encounter popup, the lucky wheel, the tutorial's hand and the in-battle menu.
bool AnyShowing();

// The popup's closing has cleared its own flag: the battle resumes when no other holds it.
void ResumeIfLast();

}  // namespace encounter_popup

// The stand-in player's tour of the settings: the page opened from the missions page, each switch
// flipped and back, the quality stepped once round, the language changed to French and back,
// the camera page's slider moved and confirmed, a new name and an unlocked icon in the ranking,
// and a save to the saved games loaded back after the house ad.
#include <string>

#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/SaveDataManager.h"
#include "data/settings/GameSettings.h"
#include "data/text/GameLanguageManager.h"
#include "platform/ui/RectTransform.h"
#include "screens/home/QV_CameraSetting.h"
#include "screens/home/QV_ChangeData.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/home/QV_SimRankingPage.h"
#include "screens/ui/QV_HouseAd.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace autoplay {

using namespace steps;

namespace {

// Builds the settings goals as lambdas that drive the real interface: a lambda finds a widget by
// name, presses it, lets time run, then compares the stored preference or profile value with what
// the press should have done. The page is looked up afresh through Page(), which gives null while
// none is live, so goals share no pointer and meet only through the game's own state. Order
// matters: the first goal leaves the page open for the four after it, the ranking goal closes it,
// and the save goal opens it again and closes it at the end.
QV_SettingPage* Page() { return on_demand::Live<QV_SettingPage>(); }

// Presses the button called `name` under `root` (the first of that name), for the tour's line.
bool PressUnder(TourContext& c, eng::Transform* root, const char* name, const std::string& what) {
    // A null root counts as a missing button, so callers can pass the result of another FindUnder
    // straight in and a missing container ends as "is not there" instead of a null dereference.
    eng::Transform* button = root ? FindUnder(root, name) : nullptr;
    if (!button) return Why(c, what + " is not there");
    return c.run.Press(button->gameObject(), what.c_str());
}

// Succeeds at once when the page is already live, so a goal can call it without knowing how the
// previous one ended. Otherwise it needs the missions page, since the door is searched for beneath
// it.
bool OpenSettings(TourContext& c) {
    if (Page()) return true;
    QV_MissionPanel* home = QV_MissionPanel::instance;
    if (!home) return Why(c, "there is no missions page");
    // The lookup may find nothing; the null test that follows comes first in its condition, so the
    // waiting lambda never reads a null door. The wait runs up to two seconds for the door to be
    // active in the hierarchy.
    eng::Transform* door = FindUnder(home->transform(), "SideB_Setting_Btn");
    // a page closing over the missions page gives its doors back once it has gone
    if (!door || !c.run.RunUntil([door] { return door->gameObject()->activeInHierarchy(); }, 2.0f))
        return Why(c, "the settings door is not shown");
    if (!c.run.Press(door->gameObject(), "the settings door")) return false;
    if (!c.run.RunUntil([] { return Page() != nullptr; }, 2.0f)) return Why(c, "the settings page did not open");
    // A live page is all the wait above proves. The extra half second lets it settle before a
    // caller starts pressing its buttons.
    Wait(c, 0.5f);
    return true;
}

// A page that is already gone counts as closed. The search for Close starts at Panel because
// PressUnder takes the first match and the language box has a Close of its own.
bool CloseSettings(TourContext& c) {
    QV_SettingPage* page = Page();
    if (!page) return true;
    if (!PressUnder(c, FindUnder(page->transform(), "Panel"), "Close", "the settings page's close")) return false;
    return c.run.RunUntil([] { return !Page(); }, 2.0f) || Why(c, "the settings page did not close");
}

// The centre of a widget on the screen.
eng::Vector2 Centre(eng::Transform* t) {
    // Half the size is added to the corner: a rectangle at x 100, y 200 with width 40 and height
    // 10 gives the point 120, 205.
    const eng::Rect r = eng::RectTransform::Of(t)->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

// The goals must keep this order. The switch, quality, language and camera goals do not open the
// page themselves and fail when it is not live.
std::vector<TourGoal> SettingsTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"the settings door opens the settings page", 6.0f, [](TourContext& c) {
                         if (!OpenSettings(c)) return false;
                         c.picture("settings");
                         Wait(c, 0.1f);
                         return true;
                     }});
    goals.push_back({"each switch flips and flips back", 12.0f, [](TourContext& c) {
                         QV_SettingPage* page = Page();
                         if (!page) return Why(c, "the settings page is not open");
                         // The name serves both as the child to search for and as the label in
                         // failure messages. The getter is called again after a press, so the
                         // check looks at the stored preference and not at how the switch is
                         // drawn.
                         struct Row {
                             const char* name;
                             bool (*read)();
                         };
                         const Row rows[] = {{"Music", &QV_PlayerPref::GetMusicOn},
                                             {"Sound", &QV_PlayerPref::GetSoundOn},
                                             {"Joystick", &QV_PlayerPref::GetJoystickOn}};
                         for (const Row& row : rows) {
                             const bool before = row.read();
                             // The first press must give the opposite of the starting value and
                             // the second must restore it. With music on at the start, before is
                             // true: a read of true after press 0 fails, and so does a read of
                             // false after press 1. A passing row therefore leaves the preference
                             // as it was found.
                             for (int press = 0; press < 2; ++press) {
                                 if (!PressUnder(c, FindUnder(page->transform(), row.name), "Switch",
                                                 std::string(row.name) + " switch"))
                                     return false;
                                 if (row.read() == (press == 0 ? before : !before))
                                     return Why(c, eng::Format("the {0} switch did not flip", row.name));
                             }
                         }
                         // landscape asks first: the warning's own button turns it on, the switch off
                         eng::Transform* landscape = FindUnder(page->transform(), "Landscape");
                         // This part expects landscape to be off on entry, as the first press has
                         // to bring up the warning. Turning it off later needs one press and no
                         // answer, so the goal ends with landscape off.
                         if (!PressUnder(c, landscape, "Switch", "landscape switch")) return false;
                         if (!page->landscapeWarn || !page->landscapeWarn->activeInHierarchy())
                             return Why(c, "the landscape warning did not show");
                         if (!PressUnder(c, page->landscapeWarn->transform(), "TurnOn", "the warning's turn-on")) return false;
                         if (!QV_PlayerPref::GetScreenRotateOn()) return Why(c, "landscape did not turn on");
                         Wait(c, 0.4f);
                         if (!PressUnder(c, landscape, "Switch", "landscape switch")) return false;
                         return !QV_PlayerPref::GetScreenRotateOn() || Why(c, "landscape did not turn off");
                     }});
    goals.push_back({"the quality steps once round", 8.0f, [](TourContext& c) {
                         QV_SettingPage* page = Page();
                         if (!page) return Why(c, "the settings page is not open");
                         // Five presses return to the start only if the setting cycles with a
                         // period that divides five. The value is compared after the last press
                         // alone, so the steps in between are not checked.
                         const int start = GameSettings::QualitySettingNum;
                         for (int press = 0; press < 5; ++press)
                             if (!PressUnder(c, page->transform(), "Graphics", "the quality button")) return false;
                         return GameSettings::QualitySettingNum == start || Why(c, "five presses did not come round");
                     }});
    goals.push_back({"the language changes to French and back", 10.0f, [](TourContext& c) {
                         QV_SettingPage* page = Page();
                         if (!page) return Why(c, "the settings page is not open");
                         // The pass for 5 presses Lang_5 and the pass for 0 presses Lang_0, so the
                         // goal ends on language 0 whichever one was set before it began.
                         for (const int language : {5, 0}) {
                             if (!PressUnder(c, page->transform(), "Pick", "the language button")) return false;
                             Wait(c, 0.3f);
                             // The temporary string behind c_str() lives until the full call has
                             // finished, and PressUnder uses the name only during that call.
                             if (!PressUnder(c, page->languageBox->transform(), ("Lang_" + std::to_string(language)).c_str(),
                                             "a language"))
                                 return false;
                             if (static_cast<int>(GameLanguageManager::CurrentLanguage) != language)
                                 return Why(c, "the language did not change");
                             // The enum changing is not enough: the label on the settings page
                             // must also show the new language's name, which proves the page was
                             // refreshed while the box was still open.
                             if (page->language->text() != QV_SettingPage::LanguageName(static_cast<LanguageType>(language)))
                                 return Why(c, "the language's name is not shown");
                             // The search is narrowed to Box so that the Close found is the one
                             // inside it. The box has to be closed before the next pass presses
                             // Pick again.
                             if (!PressUnder(c, FindUnder(page->languageBox->transform(), "Box"), "Close", "the language box's close"))
                                 return false;
                             Wait(c, 0.3f);
                         }
                         return true;
                     }});
    goals.push_back({"the camera page takes a slider change on Confirm", 10.0f, [](TourContext& c) {
                         QV_SettingPage* page = Page();
                         if (!page) return Why(c, "the settings page is not open");
                         if (!PressUnder(c, page->transform(), "CameraSetting", "the camera button")) return false;
                         if (!c.run.RunUntil([] { return QV_CameraSetting::IsOpen(); }, 2.0f))
                             return Why(c, "the camera page did not open");
                         Wait(c, 0.5f);
                         QV_CameraSetting* camera = on_demand::Live<QV_CameraSetting>();
                         // The stored distance is the baseline for two checks: it must stay the
                         // same during the drag, and the slider's own value must differ from it
                         // afterwards.
                         const float before = QV_PlayerPref::GetCamDistOn();
                         eng::Transform* slider = camera->distSlider->transform();
                         const eng::Vector2 from = Centre(slider);
                         // Drags 60 units to the right of the slider's centre over 0.3 seconds, so
                         // a centre at 300, 80 ends at 360, 80.
                         c.run.Drag(from, from + eng::Vector2{60, 0}, 0.3f);
                         c.picture("camera");
                         Wait(c, 0.1f);
                         if (QV_PlayerPref::GetCamDistOn() != before) return Why(c, "the slider was stored before Confirm");
                         // Read before Confirm, because the camera page is closed by the time the
                         // stored value is checked. The final comparison is exact, so Confirm has
                         // to store this very float without rounding.
                         const float moved = camera->distSlider->value();
                         if (moved == before) return Why(c, "the slider did not move");
                         if (!PressUnder(c, camera->transform(), "Confirm", "the camera page's confirm")) return false;
                         if (!c.run.RunUntil([] { return !QV_CameraSetting::IsOpen(); }, 2.0f))
                             return Why(c, "the camera page did not close");
                         return QV_PlayerPref::GetCamDistOn() == moved || Why(c, "Confirm did not store the slider");
                     }});
    // The mission progress, name and icon written here are not put back, so the goals that follow
    // run with this changed profile.
    goals.push_back({"a new name and an unlocked icon in the ranking", 12.0f, [](TourContext& c) {
                         if (!CloseSettings(c)) return false;
                         // a player three areas in, with two area icons earned
                         for (int area = 1; area <= 3; ++area)
                             Profile().userMissionData[area] = area < 3 ? QV_MissionPanel::MAXSTAGE : 0;
                         QV_MissionPanel* home = QV_MissionPanel::instance;
                         eng::GameObject* door = home && home->Ranking_Btn ? home->Ranking_Btn->gameObject() : nullptr;
                         if (door && door->activeInHierarchy()) {
                             if (!c.run.Press(door, "ranking button")) return false;
                         } else {
                             // Reached when there is no missions page, no ranking button or a
                             // hidden one. Setting the page up directly lets the name and icon
                             // checks run without the button.
                             QV_SimRankingPage::instance()->Setup();
                         }
                         if (!c.run.RunUntil([] { return QV_SimRankingPage::IsOpen(); }, 2.0f))
                             return Why(c, "the ranking did not open");
                         Wait(c, 0.4f);
                         QV_ChangeData* panel = QV_SimRankingPage::instance()->gameObject()->GetComponentInChildren<QV_ChangeData>();
                         if (!panel) return Why(c, "the ranking has no name panel");
                         if (!c.run.Press(panel->inputName->gameObject(), "the name field")) return false;
                         // the player types a name and leaves the field
                         panel->inputName->SetText("Tour Runner");
                         // Leaving the field is what has to commit the text. The profile is read
                         // on the next line with no wait, so the name must be stored before this
                         // call returns.
                         panel->inputName->DeactivateInputField();
                         if (Profile().playerName.value_or("") != "Tour Runner") return Why(c, "the name was not stored");
                         if (!PressUnder(c, panel->transform(), "iconButton", "the icon")) return false;
                         Wait(c, 0.4f);
                         // The loop does not stop at a match, so the last suitable cell wins: with
                         // icons 0, 1 and 2 unlocked and 0 in use, it picks 2. The icon in use is
                         // passed over because taking it again would change nothing and the check
                         // could not tell whether the tap worked.
                         QV_ChangeIconCellView* pick = nullptr;
                         for (auto& cell : panel->allIcon)
                             if (cell && !cell->locked->activeSelf() && cell->id != Profile().iconId) pick = cell.get();
                         if (!pick) return Why(c, "no other icon is unlocked");
                         if (!c.run.Press(pick->gameObject(), "an unlocked icon")) return false;
                         c.picture("name-icon");
                         Wait(c, 0.1f);
                         // The tap alone must already change the icon, before Confirm. The same
                         // comparison is made again once the picker has been confirmed, to show
                         // that confirming keeps the choice.
                         if (Profile().iconId != pick->id) return Why(c, "the icon was not taken");
                         if (!PressUnder(c, FindUnder(panel->changeIconPage->transform(), "Box"), "Confirm", "the picker's confirm"))
                             return false;
                         Wait(c, 0.7f);
                         if (Profile().iconId != pick->id) return Why(c, "the icon did not stay");
                         if (!c.run.Press(QV_SimRankingPage::instance()->closeButton->gameObject(), "the ranking's close"))
                             return false;
                         return c.run.RunUntil([] { return !QV_SimRankingPage::IsOpen(); }, 2.0f) ||
                                Why(c, "the ranking did not close");
                     }});
    goals.push_back({"a save to the saved games loads back after the house ad", 30.0f, [](TourContext& c) {
                         if (!OpenSettings(c)) return false;
                         QV_SettingPage* page = Page();
                         if (!PressUnder(c, FindUnder(page->transform(), "Panel"), "CloudSave", "the save button")) return false;
                         if (!PressUnder(c, page->Cloud_Ani6Save->transform(), "SaveGoogle", "the saved games")) return false;
                         if (!c.run.RunUntil([page] { return page->CloudDis_Rect->activeInHierarchy(); }, 2.0f))
                             return Why(c, "the overwrite check did not open");
                         // Taken before the overwrite is confirmed, so it is the amount the save
                         // is expected to hold.
                         const int coins = Profile().userCoin;
                         if (!PressUnder(c, page->CloudDis_Rect->transform(), "Confirm", "the overwrite's confirm")) return false;
                         // The box must be gone before the coins are altered. If they changed
                         // sooner, the extra coin could end up in the save and the last check
                         // would fail.
                         if (!c.run.RunUntil([page] { return !page->CloudDis_Rect->activeInHierarchy(); }, 2.0f))
                             return Why(c, "the overwrite check did not close");
                         // Makes the running profile differ from the save, so that a load leaves a
                         // visible trace. With 100 coins saved, the profile now holds 101 and must
                         // be back at 100 after loading.
                         Profile().userCoin = coins + 1;
                         if (!PressUnder(c, FindUnder(page->transform(), "Panel"), "CloudLoad", "the load button")) return false;
                         if (!PressUnder(c, page->Cloud_Ani6Load->transform(), "LoadGoogle", "the saved games")) return false;
                         if (!c.run.RunUntil([page] { return page->Cloud_Rect->activeInHierarchy(); }, 2.0f))
                             return Why(c, "the load confirmation did not open");
                         Wait(c, 0.4f);
                         c.picture("cloud-compare");
                         Wait(c, 0.1f);
                         if (!c.run.Press(page->Cloud_Btn.get(), "the load's confirm")) return false;
                         // The ad is looked up anew at each test because it may not exist yet when
                         // the wait begins. Its collect button is pressed only once the Rewarded
                         // stage is reached.
                         if (!c.run.RunUntil([] {
                                 QV_HouseAd* ad = QV_HouseAd::Find();
                                 return ad && ad->stage() == QV_HouseAd::Stage::Rewarded;
                             },
                                             8.0f))
                             return Why(c, "the house ad did not play to its reward");
                         if (!c.run.Press(QV_HouseAd::Find()->closeButton->gameObject(), "the ad's collect")) return false;
                         // The coins are compared only after the ad has gone, which gives the load
                         // that follows the reward time to replace the profile.
                         if (!c.run.RunUntil([] { return !QV_HouseAd::Find(); }, 3.0f)) return Why(c, "the ad did not go");
                         if (Profile().userCoin != coins) return Why(c, "the saved game was not loaded");
                         return CloseSettings(c);
                     }});
    return goals;
}

}  // namespace autoplay

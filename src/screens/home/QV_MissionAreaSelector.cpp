/*
 * Browses the areas of the current mode and hands the chosen one to the missions page. ShowInit
 * opens on an area, the next and previous presses move the current area and the backdrop together,
 * and Show redraws the panel from the area number. The previous area's number is kept so that its
 * picture can be drawn beside the change. Confirming stores the selection first, because the page
 * reads it back while closing the selector.
 */
#include "screens/home/QV_MissionAreaSelector.h"

#include <algorithm>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/session/BattleManager.h"
#include "battle/session/maps/RoomBuilder.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_MiddleJumpNotice.h"

namespace {

// The area number is added to each base, so area 3 reads its name from text 4003 and its
// description from 4103.
constexpr int kAreaNameBase = 4000;
constexpr int kAreaDescriptionBase = 4100;

void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetLabel(const eng::Handle<FontPro>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void QV_MissionAreaSelector::Awake() {
    RegisterMessage("DisableObject", [this](const eng::MessageArg&) { DisableObject(); });
}

int QV_MissionAreaSelector::LastArea() {
    return BattleManager::isDarkMode ? map_content::kDarkAreaCount : map_content::kAreaCount;
}

// Without a profile only area 1 counts as reached; otherwise the area needs a record in the
// current mode, whatever stage that record holds.
bool QV_MissionAreaSelector::IsReached(int area) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return area == 1;
    const auto& reached = BattleManager::isDarkMode ? profile->userDarkMissionData : profile->userMissionData;
    return reached.contains(area);
}

void QV_MissionAreaSelector::ShowInit(int area) {
    // The backdrop may show another area than the one opened; its number becomes the previous area
    // when there is a backdrop.
    lastMapId = QV_MapLandscape::instance ? QV_MapLandscape::instance->currentArea : area;
    Show(area);
}

void QV_MissionAreaSelector::Show(int area) {
    const bool dark = BattleManager::isDarkMode;
    currentMapId = area;
    // the button stays on the last area, where a press says that it is the last
    SetActive(nextButton, area <= LastArea());
    SetLabel(areaName, GameLanguageManager::GetStringById(kAreaNameBase + area));
    SetLabel(areaDescription, GameLanguageManager::GetStringById(kAreaDescriptionBase + area));
    if (LockedLandscapeImage1) LockedLandscapeImage1->SetSprite(QV_MapLandscape::LandscapePath(lastMapId, dark));
    SetLabel(areaIdLabel, eng::Format("{0} {1}", GameLanguageManager::GetStringById(dark ? 210023 : 2101), area));
    SetActive(prevButton, area > 1);
    // hidden and shown again so that the picture's appear animation starts over
    if (LockedLandscapeImage1) {
        LockedLandscapeImage1->gameObject()->SetActive(false);
        LockedLandscapeImage1->gameObject()->SetActive(true);
    }
    const bool locked = !IsReached(area);
    if (locked) {
        if (LockedLandscapeImage2) LockedLandscapeImage2->SetSprite(QV_MapLandscape::LandscapePath(area, dark));
        std::string text = GameLanguageManager::GetStringById(kLockedTextId);
        // The text names the area before the locked one, so locked area 5 puts 4 in place of the
        // first six-character marker.
        if (auto at = text.find("<AREA>"); at != std::string::npos) text.replace(at, 6, std::to_string(area - 1));
        SetLabel(lockedLabel, text);
    }
    SetActive(lockedPart, locked);
    SetActive(lockedPart2, locked);
    SetActive(selectButton, !locked);
    if (animations) animations->Play();
}

void QV_MissionAreaSelector::ClickNext() {
    if (currentMapId >= LastArea()) {
        if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(kLastAreaTextId);
        return;
    }
    // The old number must be stored before the step, since Show paints the previous picture from
    // it.
    lastMapId = currentMapId;
    currentMapId += 1;
    SetActive(prevButton, true);
    if (QV_MapLandscape::instance) QV_MapLandscape::instance->InitLand(currentMapId);
    Show(currentMapId);
    QV_SoundUtils::PlayClick();
}

void QV_MissionAreaSelector::ClickPrev() {
    lastMapId = currentMapId;
    // The floor keeps area 1 in place when the press comes on the first area.
    currentMapId = std::max(1, currentMapId - 1);
    SetActive(nextButton, true);
    if (currentMapId == 1) SetActive(prevButton, false);
    if (QV_MapLandscape::instance) QV_MapLandscape::instance->InitLand(currentMapId);
    Show(currentMapId);
    QV_SoundUtils::PlayClick();
}

void QV_MissionAreaSelector::ConfirmEnter() {
    // OnClickExitSelectArea reloads the backdrop from this value, so it has to be set before the
    // page is called.
    selectedMapId = currentMapId;
    if (QV_MissionPanel* page = QV_MissionPanel::instance) {
        page->InitWithMapId(currentMapId);
        page->OnClickExitSelectArea();
    }
}

void QV_MissionAreaSelector::Fallback() {
    if (animations) animations->Play(kFallbackClip);
}

void QV_MissionAreaSelector::DisableObject() { gameObject()->SetActive(false); }

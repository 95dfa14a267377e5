/*
 * Shows the profile's treasure box slots and takes each box from waiting through a timed opening
 * to its reward. A slot's state is not stored as such but worked out from whether it has an entry,
 * from the entry's startTime and from FinishTime against the clock. A press runs through
 * PressSlot, which tries Collect, then StartOpening, then redraws the labels. Both of these change
 * the profile, save it and set up the home page again, and only one box can be opening at a time.
 */
#include "screens/home/QV_DrawTreasureBox.h"

#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/content/StaticDrawTreasureData.h"
#include "data/profile/CommonUtil.h"
#include "data/profile/QV_TimeUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/home/QV_MapLandscape.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/home/HomePopupGuard.h"

void QV_DrawTreasureBox::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        eng::Animation* anim = AddClipPlayer(root);
        auto* page = root.AddComponent<QV_DrawTreasureBox>();
        page->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* panel = popup_layout::Place("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {620, 500});
        popup_layout::AddImage(panel, eng::Color(0.16f, 0.14f, 0.10f, 1));
        // Added before the rows so that they lie over it; it is faint and takes no raycasts, so it
        // serves as a backdrop only.
        page->landscape = popup_layout::AddImage(popup_layout::Stretch("Landscape", panel), eng::Color(1, 1, 1, 0.35f));
        page->landscape->SetPreserveAspect(true);
        page->landscape->SetRaycastTarget(false);
        popup_layout::KeepInside(panel);
        for (int slot = 0; slot < kSlots; ++slot) {
            // Rows go down by 95 and are 80 high, leaving gaps of 15: slot 0 sits at 150 and slot
            // 1 at 55.
            const float y = 150.0f - 95.0f * static_cast<float>(slot);
            eng::RectTransform* row =
                popup_layout::Place("Slot" + std::to_string(slot), panel, {0.5f, 0.5f}, {-20, y}, {500, 80});
            page->slotButtons[static_cast<size_t>(slot)] =
                popup_layout::AddButton(row, eng::Color(0.35f, 0.28f, 0.16f, 1));
            // The slot is captured by value, so each button keeps its own number after the loop
            // has moved on.
            page->slotButtons[static_cast<size_t>(slot)]->onClick.AddListener([page, slot] { page->PressSlot(slot); });
            page->slotLabels[static_cast<size_t>(slot)] = popup_layout::CentredLabel(row, "State", {0, 0}, {480, 70}, 28);
        }
        eng::RectTransform* close = popup_layout::Place("Close", panel, {1.0f, 1.0f}, {-40, -40}, {70, 70});
        page->closeButton = popup_layout::AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
        page->closeButton->onClick.AddListener([page] { page->PressClose(); });
    });
}

QV_DrawTreasureBox* QV_DrawTreasureBox::instance() { return on_demand::Instance<QV_DrawTreasureBox>(); }

// Asks Live and not instance(), which would make the page just to answer the question.
bool QV_DrawTreasureBox::IsOpen() { return on_demand::Live<QV_DrawTreasureBox>() != nullptr; }

// Finds the first slot whose timer was started, or -1. A box whose time has run out still counts
// until it is collected, so it keeps StartOpening from starting another.
int QV_DrawTreasureBox::OpeningSlot() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        auto it = profile->treasureBoxSlot.find(slot);
        if (it != profile->treasureBoxSlot.end() && it->second.startTime > 0) return slot;
    }
    return -1;
}

// Gives the tick at which the slot's box is ready, or 0 when there is no such time: no profile, an
// empty slot, a timer not started, or a box id absent from the table. Callers have to treat 0
// apart from a real time.
int64_t QV_DrawTreasureBox::FinishTime(int slot) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return 0;
    auto it = profile->treasureBoxSlot.find(slot);
    if (it == profile->treasureBoxSlot.end() || it->second.startTime <= 0) return 0;
    const auto& boxes = StaticDrawTreasureData::treasureBoxData();
    auto box = boxes.find(it->second.id);
    if (box == boxes.end()) return 0;
    // The minutes are widened to 64 bits before being turned into ticks. A rarity that needs 30
    // minutes gives startTime + 30 * kTicksPerMinute.
    return it->second.startTime +
           static_cast<int64_t>(StaticDrawTreasureData::UnlockTimeByMin(box->second.rarity)) * kTicksPerMinute;
}

void QV_DrawTreasureBox::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_DrawTreasureBox::ShowPage() {
    Show();
    // Borrows the picture the map shows at this moment; without a map the backdrop keeps what it
    // had.
    if (landscape && QV_MapLandscape::instance && QV_MapLandscape::instance->landscapeImage1) {
        landscape->SetSprite(QV_MapLandscape::instance->landscapeImage1->sprite());
    }
    // The same flag goes to ShowIfHidden in OnDestroy, which pairs the hiding with the later
    // showing.
    home_popups::HideOnce(hidHome_);
    QV_SoundUtils::PlayOpenMenu();
    RefreshSlots();
}

void QV_DrawTreasureBox::RefreshSlots() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    // Read once, so that all slots are judged against the same moment.
    const int64_t now = QV_TimeUtils::GetTimeNow().ticks;
    for (int slot = 0; slot < kSlots; ++slot) {
        FontPro* label = slotLabels[static_cast<size_t>(slot)];
        if (!label) continue;
        if (!profile) {
            label->SetText(GameLanguageManager::GetStringById(241029));
            continue;
        }
        auto it = profile->treasureBoxSlot.find(slot);
        if (it == profile->treasureBoxSlot.end()) {
            label->SetText(GameLanguageManager::GetStringById(241029));
        } else if (it->second.startTime <= 0) {
            std::string text = GameLanguageManager::GetStringById(241030);
            const std::size_t at = text.find("<VALUE>");
            // 7 is the length of the placeholder. A text without it is shown unchanged.
            if (at != std::string::npos) text.replace(at, 7, std::to_string(it->second.id));
            label->SetText(text);
        } else if (const int64_t finish = FinishTime(slot); finish > now) {
            label->SetText(QV_MissionPanel::SpanText(finish - now));
        } else {
            label->SetText(GameLanguageManager::GetStringById(241031));
        }
    }
}

// The order matters: a ready box is collected and the start is then skipped. For a box still
// running Collect returns nothing and StartOpening refuses, because OpeningSlot finds that very
// box, so there is no click sound. The labels are redrawn in either case.
void QV_DrawTreasureBox::PressSlot(int slot) {
    if (!Collect(slot).empty() || StartOpening(slot)) QV_SoundUtils::PlayClick();
    RefreshSlots();
}

// Refuses while any slot has a started timer, this one included, so a second press cannot restart
// the clock.
bool QV_DrawTreasureBox::StartOpening(int slot) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || OpeningSlot() >= 0) return false;
    auto it = profile->treasureBoxSlot.find(slot);
    if (it == profile->treasureBoxSlot.end()) return false;
    // A startTime above 0 is what marks the box as opening everywhere else in this class.
    it->second.startTime = QV_TimeUtils::GetTimeNow().ticks;
    SaveDataManager::SaveUserProfile_Locally(false);
    if (QV_MissionPanel* home = QV_MissionPanel::instance) home->Setup();
    return true;
}

// Returns what was granted. An empty result means that nothing was ready or that the draw gave
// nothing.
std::vector<GameItemPtr> QV_DrawTreasureBox::Collect(int slot) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return {};
    auto it = profile->treasureBoxSlot.find(slot);
    const int64_t finish = FinishTime(slot);
    if (it == profile->treasureBoxSlot.end() || finish == 0) {
        // A finish of 0 is normal for a box not yet started; only a started box without a finish
        // time is logged. It stays in its slot.
        if (it != profile->treasureBoxSlot.end() && it->second.startTime > 0)
            eng::Log::ErrorF("The treasure box {0} in slot {1} is not in the box table and cannot open", it->second.id,
                             slot);
        return {};
    }
    // At exactly the finish tick the box can be collected, which agrees with RefreshSlots, where
    // the countdown needs finish > now.
    if (QV_TimeUtils::GetTimeNow().ticks < finish) return {};
    // Copied out because the erase below invalidates the iterator, and the draw still needs the
    // id.
    const int id = it->second.id;
    // the slot is freed before the draws are granted, and both are saved together
    profile->treasureBoxSlot.erase(it);
    std::vector<GameItemPtr> paid = CommonUtil::AddItemWithItemFunctionWithPopup(StaticDrawTreasureData::RandomBoxList(id));
    SaveDataManager::SaveUserProfile_Locally(false);
    HomeTopBanner::InitTopBanner();
    if (QV_MissionPanel* home = QV_MissionPanel::instance) home->Setup();
    return paid;
}

void QV_DrawTreasureBox::PressClose() {
    QV_SoundUtils::PlayCloseMenu();
    Exit();
}

void QV_DrawTreasureBox::OnDestroy() {
    on_demand::Forget(this);
    // Done on destruction and not in PressClose, so the home screen is handled however the page
    // goes away.
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}

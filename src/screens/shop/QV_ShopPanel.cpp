/*
 * Builds the shop page in code and runs a black-chest opening from payment to display. A press
 * goes through PressBlackBox to DrawBlackBoxes, which pays, draws, fills the bag and saves; only
 * then does OpenDrawPage show the item. isDrawing locks the buttons from a successful draw until
 * AppearDrawBtn or the draw page's own again button lifts it. Refresh derives the labels from the
 * profile and the clock, so they hold no state that could drift from it.
 */
#include "screens/shop/QV_ShopPanel.h"

#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/progress/ProgressServices.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/text/GameLanguageManager.h"
#include "platform/core/Log.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/shop/QV_BuyChest.h"
#include "screens/shop/QV_VeskoStartPack.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

using eng::Color;
using eng::TextAnchor;
using popup_layout::Place;
using popup_layout::Stretch;

FontPro* Label(eng::RectTransform* rect, float size, Color color = Color::white()) {
    return popup_layout::AddFontLabel(rect, size, TextAnchor::MiddleCenter, color);
}

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// Fills only the first mark in the text; the 7 is the length of that mark.
std::string WithValue(int id, const std::string& value) {
    std::string text = Text(id);
    if (auto at = text.find("<VALUE>"); at != std::string::npos) text.replace(at, 7, value);
    return text;
}

// The countdown entry of the profile, or null when the profile lacks it.
const int64_t* CountDown(const UserProfile& profile, QV_CountItem id) {
    auto it = profile.userCountDown.find(static_cast<int>(id));
    return it == profile.userCountDown.end() ? nullptr : &it->second;
}

}  // namespace

// The component is added first so that the widgets can be stored in it as they are made, and
// Refresh comes last because it writes to them. A null holder gives null and builds nothing.
QV_ShopPanel* QV_ShopPanel::Build(eng::Transform* holder) {
    if (!holder) return nullptr;
    auto* page = holder->gameObject()->AddComponent<QV_ShopPanel>();
    // The button listeners hold this handle instead of the raw pointer and test it first, so a
    // press that arrives after the page is gone does nothing.
    eng::Handle<QV_ShopPanel> self = page;

    Label(Place("Title", holder, {0.5f, 1}, {0, -70}, {560, 70}), 44)->SetText(Text(kTitleText));

    eng::RectTransform* card = Place("BlackChest", holder, {0.5f, 0.5f}, {0, 50}, {400, 400});
    popup_layout::KeepInside(card);
    // The card and the pictures on it are decoration, so they are taken out of hit testing and
    // cannot catch presses.
    popup_layout::AddImage(card, Color(0.12f, 0.1f, 0.16f, 0.95f))->SetRaycastTarget(false);
    Label(Place("Name", card, {0.5f, 1}, {0, -35}, {380, 50}), 32, Color(1, 0.85f, 0.4f, 1))->SetText(Text(kBlackChestText));
    eng::RectTransform* chest = Place("Chest", card, {0.5f, 0.5f}, {0, 70}, {180, 120});
    popup_layout::AddImage(chest, Color(0.2f, 0.18f, 0.22f, 1))->SetRaycastTarget(false);
    popup_layout::AddImage(Place("Lock", chest, {0.5f, 0.5f}, {0, 10}, {40, 50}), Color(0.75f, 0.2f, 0.9f, 1))
        ->SetRaycastTarget(false);
    page->keyCount = Label(Place("KeyCount", card, {0.5f, 0.5f}, {0, -20}, {380, 36}), 24);
    page->freeAgain = Label(Place("FreeAgain", card, {0.5f, 0.5f}, {0, -60}, {380, 36}), 22, Color(0.7f, 0.9f, 1, 1));
    eng::RectTransform* draw = Place("DrawButton", card, {0.5f, 0}, {0, 55}, {240, 70});
    page->blackBoxButton = popup_layout::AddButton(draw, Color(0.55f, 0.25f, 0.8f, 1));
    page->blackBoxCaption = Label(Stretch("Caption", draw), 28);
    page->blackBoxButton->onClick.AddListener([self] {
        if (self) self->PressBlackBox(1);
    });

    page->notice = Label(Place("Notice", holder, {0.5f, 0}, {0, 190}, {560, 36}), 24, Color(1, 0.6f, 0.5f, 1));
    page->notice->SetText(Text(kNoKeyText));
    page->notice->gameObject()->SetActive(false);

    // The pack offers: a button that shows there is nothing on sale.
    eng::RectTransform* offers = Place("PackOffers", holder, {0.5f, 0}, {0, 130}, {320, 84});
    auto* packs = offers->gameObject()->AddComponent<QV_VeskoStartPack>();
    packs->DailyWeeklyPackageGroup = offers->gameObject();
    eng::RectTransform* packButton = Stretch("PackButton", offers);
    page->packButton = popup_layout::AddButton(packButton, Color(0.2f, 0.55f, 0.85f, 1));
    Label(Stretch("Caption", packButton), 28)->SetText(Text(kPacksText));
    page->packButton->onClick.AddListener([self] {
        if (self) self->PressPack();
    });
    eng::RectTransform* panel = Place("PackPanel", holder, {0.5f, 0.5f}, {0, 50}, {440, 160});
    // The whole panel is one button that hides itself when pressed, so it needs no separate close
    // control.
    auto* panelButton = popup_layout::AddButton(panel, Color(0.1f, 0.16f, 0.3f, 0.97f));
    Label(Stretch("Caption", panel), 26)->SetText(Text(kNoPacksText));
    page->packPanel = panel->gameObject();
    eng::Handle<eng::GameObject> panelObject = page->packPanel;
    panelButton->onClick.AddListener([panelObject] {
        if (panelObject) panelObject->SetActive(false);
    });
    page->packPanel->SetActive(false);

    page->Refresh();
    return page;
}

// The intro is tested before the countdown, so the chest is free in the intro even if the
// countdown entry is missing. After the intro a missing entry means not free. This only answers
// the question; DrawBlackBoxes makes its own check when it takes payment.
bool QV_ShopPanel::BlackBoxFree() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return false;
    if (profile->userIntroStep <= kFreeIntroStep) return true;
    const int64_t* due = CountDown(*profile, QV_CountItem::BlackBox);
    return due && *due <= QV_TimeUtils::Now().ticks;
}

bool QV_ShopPanel::HaveCaution() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Warning("shop: the badge cannot read a profile; it keeps its last state");
        return lastCaution_;
    }
    const int64_t* greenDue = CountDown(*profile, QV_CountItem::GreenBox);
    const int64_t* blackDue = CountDown(*profile, QV_CountItem::BlackBox);
    // Both entries are required before anything is judged: with only one of them missing, even a
    // held key does not change the badge.
    if (!greenDue || !blackDue) {
        eng::Log::WarningF("shop: the badge finds no countdown {0}; it keeps its last state",
                           static_cast<int>(!greenDue ? QV_CountItem::GreenBox : QV_CountItem::BlackBox));
        return lastCaution_;
    }
    const int64_t now = QV_TimeUtils::Now().ticks;
    lastCaution_ = *greenDue <= now || HalvoUtils::GetItemNumber(kGreenKeyId) > 0 || *blackDue <= now ||
                   HalvoUtils::GetItemNumber(kBlackKeyId) > 0 || profile->userIntroStep <= kFreeIntroStep;
    return lastCaution_;
}

// Payment is settled completely before the first draw, and a refused call leaves through an early
// return with the profile untouched. lastPayment is reset first, so it cannot carry over the
// answer of an earlier call.
std::vector<GameItemPtr> QV_ShopPanel::DrawBlackBoxes(int count) {
    lastPayment = Payment::Refused;
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Error("shop: a black chest was opened with no profile loaded; nothing is drawn");
        return {};
    }
    if (count < 1) {
        eng::Log::WarningF("shop: {0} black chests cannot be opened", count);
        return {};
    }
    const int64_t now = QV_TimeUtils::Now().ticks;
    const int64_t* due = CountDown(*profile, QV_CountItem::BlackBox);
    // The weekly opening is used before the intro one, and it alone restarts the countdown. The
    // new due time counts from now, not from the old due time, so weeks left unused do not add up
    // to several free chests. More than one chest is never free: 2 chests cost 2 keys even when
    // the countdown has run out.
    if (count == 1 && due && *due <= now) {
        lastPayment = Payment::FreeByWeek;
        HalvoUtils::SetCountDownValue(QV_CountItem::BlackBox, now + kFreeBlackBoxTicks);
    } else if (count == 1 && profile->userIntroStep <= kFreeIntroStep) {
        lastPayment = Payment::FreeByIntro;
    } else if (HalvoUtils::GetItemNumber(kBlackKeyId) >= count && InventoryDataManager::ConsumeItem(kBlackKeyId, count)) {
        lastPayment = Payment::Keys;
    } else {
        return {};
    }

    std::vector<GameItemPtr> won;
    for (int i = 0; i < count; ++i) {
        // Counts the ordinary draws left before a guaranteed rare one. A rare draw sets 10 and
        // stores 9; the next nine draws take it from 9 down to 0, and the tenth finds 0 and is
        // rare again. The value is read anew in each round, so an opening of several chests moves
        // through the cycle like single ones.
        int64_t left = HalvoUtils::GetCountDownValue(QV_CountItem::BlackBox_ToRare);
        GameItemPtr item;
        if (left <= 0) {
            item = QV_ItemGenerator::GetBlackBoxReward_Rare();
            left = kRareEvery;
        } else {
            item = QV_ItemGenerator::GetBlackBoxReward();
        }
        HalvoUtils::SetCountDownValue(QV_CountItem::BlackBox_ToRare, left - 1);
        if (!item) {
            eng::Log::Error("shop: the black chest drew no item");
            continue;
        }
        InventoryDataManager::AddItemToInventory(*item, false, item->carryNumber);
        won.push_back(item);
        QV_DailyMission::AddMissionProgress(DailyMissionType::DrawBlackBox_1, 1);
    }
    // saved before anything is shown, so a restart during the draw neither loses nor repeats it
    SaveDataManager::SaveUserProfile_Locally(false);
    return won;
}

// Clears what an earlier visit left on the page, the pack panel and the notice, before the labels
// are redrawn.
void QV_ShopPanel::Setup() {
    if (packPanel) packPanel->SetActive(false);
    if (notice) notice->gameObject()->SetActive(false);
    Refresh();
}

void QV_ShopPanel::LeavePage() {
    if (packPanel) packPanel->SetActive(false);
}

void QV_ShopPanel::TotalNotSeen() {
    // the shop marks nothing as new; its badge follows the chests alone
    if (notice) notice->gameObject()->SetActive(false);
}

// A press during a running draw is dropped before anything is paid, so a double press costs one
// chest.
void QV_ShopPanel::PressBlackBox(int count) {
    if (isDrawing) return;
    std::vector<GameItemPtr> won = DrawBlackBoxes(count);
    // the buttons are locked before the page is redrawn, so they show the lock at once
    isDrawing = !won.empty();
    Refresh();
    // The opening may have used up the free chest or the last key, so the tab's badge is worked
    // out again.
    if (HomeTab* tab = HomeTab::Instance()) tab->NoticeSet_Shop();
    // An empty result alone does not prove that a key was lacking, since a paid draw can also
    // yield no item; the notice therefore needs the refusal too.
    if (notice) notice->gameObject()->SetActive(won.empty() && lastPayment == Payment::Refused);
    // Only the first item is shown; with a larger count the others are in the bag without a
    // display.
    if (!won.empty()) OpenDrawPage(won.front());
}

void QV_ShopPanel::OpenDrawPage(const GameItemPtr& item) {
    // The page is kept and reused. Its listener is added only in this branch, because adding it at
    // every opening would make one press open several chests.
    if (!Draw_Display) {
        QV_BuyChest::RegisterTemplate();
        eng::GameObject* page = eng::Resources::LoadTemplate(QV_BuyChest::kTemplatePath).Instantiate();
        Draw_Display = page ? page->GetComponent<QV_BuyChest>() : nullptr;
        if (!Draw_Display) {
            // the item is in the bag already; only its showing is lost
            eng::Log::Error("shop: the draw page could not be made; the item won is in the bag");
            // isDrawing is already set by now, and with no page to close nothing else would
            // release the buttons.
            AppearDrawBtn();
            return;
        }
        eng::Handle<QV_ShopPanel> self = this;
        if (Draw_Display->drawAgainButton) {
            Draw_Display->drawAgainButton->onClick.AddListener([self] {
                // The again button counts only once the current draw has ended, and the handles
                // are tested because either page may be gone by then.
                if (!self || !self->Draw_Display || !self->Draw_Display->drawEnded()) return;
                // The lock must be lifted first, since PressBlackBox returns at once while it is
                // set.
                self->isDrawing = false;
                self->PressBlackBox(1);
            });
        }
    }
    if (QV_MissionPanel* missions = QV_MissionPanel::instance) missions->xx_HideUI_Only();
    Draw_Display->gameObject()->SetActive(true);
    Draw_Display->Setup(item);
}

void QV_ShopPanel::AppearDrawBtn() {
    isDrawing = false;
    Refresh();
}

void QV_ShopPanel::PressPack() {
    if (isDrawing) return;
    QV_SoundUtils::PlayClick();
    if (packPanel) packPanel->SetActive(true);
}

// Compares whole seconds so that the labels are rewritten once a second rather than every frame,
// which is as fine as the countdown needs.
void QV_ShopPanel::Update() {
    const int64_t second = QV_TimeUtils::Now().ticks / eng::kTicksPerSecond;
    if (second != shownSecond_) Refresh();
}

void QV_ShopPanel::Refresh() {
    shownSecond_ = QV_TimeUtils::Now().ticks / eng::kTicksPerSecond;
    const UserProfile* profile = SaveDataManager::GetProfile();
    const bool free = BlackBoxFree();
    if (blackBoxCaption) blackBoxCaption->SetText(Text(free ? kFreeText : kDrawText));
    if (blackBoxButton) blackBoxButton->SetInteractable(!isDrawing);
    if (packButton) packButton->SetInteractable(!isDrawing);
    if (keyCount) keyCount->SetText(WithValue(kKeysText, std::to_string(profile ? HalvoUtils::GetItemNumber(kBlackKeyId) : 0)));
    if (freeAgain) {
        const int64_t* due = profile ? CountDown(*profile, QV_CountItem::BlackBox) : nullptr;
        const int64_t left = due ? *due - QV_TimeUtils::Now().ticks : 0;
        // The waiting time is hidden while the chest is free, which matters in the intro: the
        // chest can be free there although the weekly countdown still runs.
        freeAgain->gameObject()->SetActive(!free && left > 0);
        if (left > 0) freeAgain->SetText(WithValue(kFreeAgainText, HalvoUtils::TimeInWord(left)));
    }
}

void QV_ShopPanel::OnDestroy() {
    // Clears the pointer only if it still names this page, so a page destroyed late does not wipe
    // out its successor.
    if (instance_ == this) instance_ = nullptr;
    // The draw page was instantiated without this page as its parent, so it has to be destroyed
    // explicitly.
    if (Draw_Display) eng::Object::Destroy(Draw_Display->gameObject());
}

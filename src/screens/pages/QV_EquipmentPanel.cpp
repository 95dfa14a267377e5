/*
 * Runs the equipment page: a row of worn pieces, a scrolling grid of gear not worn, a pet list
 * that folds out, and a question asking which ring slot to use. Build creates the fixed widgets
 * once, while Refresh discards the item cells and makes them again from the current hero, so a
 * change of gear shows only after a Refresh. A tapped cell opens QV_PopupItemEquip.
 * BeginRingChoice starts the ring question and ChooseRing or CancelRingChoice ends it. The home
 * pager's scrolling is stopped meanwhile, and heldScroll_ remembers that it must be resumed.
 */
#include "screens/pages/QV_EquipmentPanel.h"

#include <algorithm>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserWarrior.h"
#include "data/text/GameLanguageManager.h"
#include "platform/ui/Mask.h"
#include "screens/home/HomeTab.h"
#include "screens/pages/QV_PetIcon.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/ScrollRectEx.h"

namespace {

constexpr int kPetCount = 7;
constexpr float kSlotSpacing = 86;
constexpr float kSlotScale = 0.68f;
constexpr float kGearSpacing = 112;
constexpr float kGearScale = 0.8f;

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// Either test is enough, so a ring counts as gear even if SlotFor names no slot for it.
bool IsGearPiece(const GameItem& item) {
    return QV_PopupItemEquip::SlotFor(item).has_value() || QV_PopupItemEquip::IsRing(item);
}

// The mark is looked up by bag id, so it belongs to one held piece and not to all pieces of its
// kind.
bool IsNew(const UserWarrior& hero, const GameItem& item) {
    return std::find(hero.holdIsNewItem.begin(), hero.holdIsNewItem.end(), item.bagId) != hero.holdIsNewItem.end();
}

void DestroyChildren(eng::Transform* parent) {
    if (!parent) return;
    // Walks from the last child to the first, so the remaining indices stay valid even if a child
    // leaves its parent at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) eng::Object::Destroy(parent->GetChild(i)->gameObject());
}

}  // namespace

// The page is a component on the holder's own object, so showing, hiding or destroying that object
// does the same to the page.
QV_EquipmentPanel* QV_EquipmentPanel::Build(eng::Transform* holder) {
    if (!holder) return nullptr;
    auto* page = holder->gameObject()->AddComponent<QV_EquipmentPanel>();
    page->BuildLayout(holder);
    return page;
}

void QV_EquipmentPanel::BuildLayout(eng::Transform* holder) {
    QV_ItemIcon::RegisterTemplate();
    TheMover = popup_layout::Stretch("TheMover", holder);
    // centred, so that shrunk into a short holder (over the tab bar) it stays whole
    eng::RectTransform* box = popup_layout::Place("Box", TheMover, {0.5f, 0.5f}, {0, 0}, {620, 640});
    popup_layout::KeepInside(box);
    title = popup_layout::AddText(popup_layout::Place("Title", box, {0.5f, 1}, {0, -22}, {600, 44}), 34,
                                  eng::TextAnchor::MiddleCenter);
    title->SetText(Text(kTitleText));
    slotRow_ = popup_layout::Place("Slots", box, {0.5f, 1}, {0, -100}, {610, 96});
    popup_layout::AddImage(slotRow_, eng::Color(0.1f, 0.12f, 0.2f, 0.8f));

    eng::RectTransform* view = popup_layout::Place("GearView", box, {0.5f, 0.5f}, {0, -40}, {600, 340});
    popup_layout::AddImage(view, eng::Color(0.08f, 0.1f, 0.16f, 0.6f));
    view->gameObject()->AddComponent<eng::Mask>();
    gearContent_ = popup_layout::Place("GearList", view, {0.5f, 1}, {0, 0}, {600, 340});
    // With its pivot on the top edge, the list grows downwards when Refresh changes its height,
    // and its first row stays at the top of the view.
    gearContent_->SetPivot({0.5f, 1});
    gearContent_->SetAnchoredPosition({0, 0});
    equipmentScroll = view->gameObject()->AddComponent<eng::ScrollRect>();
    equipmentScroll->SetHorizontal(false);
    equipmentScroll->SetVertical(true);
    equipmentScroll->SetViewport(view);
    equipmentScroll->SetContent(gearContent_);

    eng::RectTransform* pets = popup_layout::Place("PetButton", box, {0.5f, 0}, {-200, 40}, {190, 64});
    petBtn = popup_layout::AddButton(pets, eng::Color(0.3f, 0.45f, 0.7f, 1), Text(kPetsText));
    petBtn->onClick.AddListener([this] { PressPetButton(); });
    eng::RectTransform* petPanel = popup_layout::Place("PetList", box, {0.5f, 0}, {0, 130}, {620, 100});
    popup_layout::AddImage(petPanel, eng::Color(0.1f, 0.2f, 0.15f, 0.95f));
    petPanel_ = petPanel->gameObject();
    for (int pet = 1; pet <= kPetCount; ++pet) {
        QV_PetIcon* icon = QV_PetIcon::Create(petPanel, pet);
        // The 4 is the middle of the seven pets: pet 1 lands at -3 * 86 = -258, pet 4 at 0 and pet
        // 7 at 258. A different kPetCount needs a different middle.
        eng::RectTransform::Of(icon->transform())->SetAnchoredPosition({(pet - 4) * kSlotSpacing, 0});
        petList.push_back(icon);
    }
    petPanel_->SetActive(false);

    // Laid on the holder beside TheMover, not inside it, so its dark backdrop covers the whole
    // page.
    eng::RectTransform* choice = popup_layout::Stretch("RingChoice", holder);
    popup_layout::AddImage(choice, eng::Color(0, 0, 0, 0.6f));
    eng::RectTransform* panel = popup_layout::Place("Panel", choice, {0.5f, 0.5f}, {0, 0}, {460, 240});
    popup_layout::AddImage(panel, eng::Color(0.2f, 0.2f, 0.3f, 1));
    popup_layout::KeepInside(panel);
    popup_layout::AddText(popup_layout::Place("Question", panel, {0.5f, 1}, {0, -40}, {440, 50}), 28,
                          eng::TextAnchor::MiddleCenter)
        ->SetText(Text(kRingQuestionText));
    ring1Button = popup_layout::AddButton(popup_layout::Place("Ring1", panel, {0.5f, 0.5f}, {-110, -5}, {190, 64}),
                                          eng::Color(0.3f, 0.5f, 0.7f, 1), Text(kRing1Text));
    ring2Button = popup_layout::AddButton(popup_layout::Place("Ring2", panel, {0.5f, 0.5f}, {110, -5}, {190, 64}),
                                          eng::Color(0.3f, 0.5f, 0.7f, 1), Text(kRing2Text));
    eng::Button* cancel = popup_layout::AddButton(popup_layout::Place("Cancel", panel, {0.5f, 0}, {0, 40}, {190, 56}),
                                                  eng::Color(0.6f, 0.2f, 0.2f, 1), Text(kCancelText));
    ring1Button->onClick.AddListener([this] { ChooseRing(EquipSlot::Ring_1); });
    ring2Button->onClick.AddListener([this] { ChooseRing(EquipSlot::Ring_2); });
    cancel->onClick.AddListener([this] { CancelRingChoice(); });
    ringChoice_ = choice->gameObject();
    ringChoice_->SetActive(false);
}

std::vector<GameItemPtr> QV_EquipmentPanel::GetItemListToCheckIntro() {
    std::vector<GameItemPtr> gear;
    UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    if (!hero) return gear;
    // Worn pieces are left out because they appear in the slot row. The grid, the caution and the
    // clearing of new marks all use this list, so a change to the filter reaches all three.
    for (const auto& [bagId, item] : hero->warriorGearSlot)
        if (item && IsGearPiece(*item) && !HalvoUtils::IsThisItemCurrentEq(*item)) gear.push_back(item);
    // Higher rarity comes first, then higher main level. The sort is stable, so equal pieces keep
    // their bag order and do not swap places between refreshes.
    std::stable_sort(gear.begin(), gear.end(), [](const GameItemPtr& a, const GameItemPtr& b) {
        if (a->itemRarity != b->itemRarity) return a->itemRarity > b->itemRarity;
        return a->itemMainLevel > b->itemMainLevel;
    });
    return gear;
}

// Only marks on gear that could appear in the grid count; a new mark on a worn piece or on another
// kind of item raises no caution.
bool QV_EquipmentPanel::HaveCaution() {
    UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    if (!hero) return false;
    for (const GameItemPtr& item : GetItemListToCheckIntro())
        if (IsNew(*hero, *item)) return true;
    return false;
}

void QV_EquipmentPanel::Setup() {
    gameObject()->SetActive(true);
    Refresh();
}

void QV_EquipmentPanel::LeavePage() {
    // Cancelling also resumes the pager, which would otherwise stay stopped after the player has
    // left the page.
    if (ringChoiceOpen()) CancelRingChoice();
    if (petPanel_) petPanel_->SetActive(false);
}

// Takes the new marks off the listed gear and leaves those of other items alone. The profile is
// saved only if a mark was removed, while the cells' hints and the pager's notice are updated in
// any case.
void QV_EquipmentPanel::TotalNotSeen() {
    UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    if (!hero) return;
    bool changed = false;
    for (const GameItemPtr& item : GetItemListToCheckIntro()) {
        auto mark = std::find(hero->holdIsNewItem.begin(), hero->holdIsNewItem.end(), item->bagId);
        if (mark == hero->holdIsNewItem.end()) continue;
        hero->holdIsNewItem.erase(mark);
        changed = true;
    }
    if (changed) SaveDataManager::SaveUserProfile_Locally(true);
    for (QV_ItemIcon* cell : oneList)
        if (cell) cell->CloseHint();
    if (HomeTab* pager = HomeTab::Instance()) pager->NoticeSet_Eq();
}

// Returns null when the template gives no object or no QV_ItemIcon, so callers must test the
// result. The cell is placed from its parent's centre; Refresh anchors the grid cells again from
// the top.
QV_ItemIcon* QV_EquipmentPanel::MakeCell(eng::Transform* parent, const GameItemPtr& item, eng::Vector2 at) {
    eng::GameObject* go = eng::Resources::LoadTemplate(QV_ItemIcon::kTemplatePath).Instantiate(parent);
    auto* cell = go ? go->GetComponent<QV_ItemIcon>() : nullptr;
    if (!cell) return nullptr;
    eng::RectTransform* rect = cell->TheRect();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(at);
    cell->Setup(item);
    cell->ShowLv();
    cell->onClickAction = [this](const GameItemPtr& tapped) { OpenPiece(tapped); };
    return cell;
}

void QV_EquipmentPanel::Refresh() {
    // Both collections are emptied before their cells are destroyed, so neither is left with
    // pointers to them. Without a hero the page simply stays empty.
    oneList.clear();
    slotIcons.clear();
    DestroyChildren(slotRow_);
    DestroyChildren(gearContent_);
    UserWarrior* hero = StaticHelper::GetCurrentWarrior();
    if (!hero) return;
    const int slots = static_cast<int>(std::size(kSlotRow));
    for (int i = 0; i < slots; ++i) {
        // Centres the row for any number of slots: with seven, the first lies at (0 - 3) * 86 =
        // -258; with six, at -2.5 * 86 = -215. Dividing by 2.0f keeps that half step.
        const eng::Vector2 at{(i - (slots - 1) / 2.0f) * kSlotSpacing, 0};
        GameItemPtr worn = HalvoUtils::GetCurrentEq(kSlotRow[i]);
        if (!worn) {
            eng::RectTransform* empty = popup_layout::Place(eng::Format("Empty{0}", static_cast<int>(kSlotRow[i])), slotRow_,
                                                            {0.5f, 0.5f}, at, {80, 80});
            popup_layout::AddImage(empty, eng::Color(0.3f, 0.3f, 0.35f, 0.8f));
            continue;
        }
        if (QV_ItemIcon* cell = MakeCell(slotRow_, worn, at)) {
            cell->transform()->SetLocalScale({kSlotScale, kSlotScale, 1});
            slotIcons[kSlotRow[i]] = cell;
        }
    }
    const std::vector<GameItemPtr> gear = GetItemListToCheckIntro();
    for (size_t i = 0; i < gear.size(); ++i) {
        // The grid fills row by row: with five columns, index 7 falls in column 2 of row 1.
        const int col = static_cast<int>(i) % kGearColumns, row = static_cast<int>(i) / kGearColumns;
        const eng::Vector2 at{(col - (kGearColumns - 1) / 2.0f) * kGearSpacing, 0};
        QV_ItemIcon* cell = MakeCell(gearContent_, gear[i], at);
        if (!cell) continue;
        eng::RectTransform* rect = cell->TheRect();
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Measured down from the list's top edge: row 0 lies at -60 and row 1 at -60 - 112 = -172.
        rect->SetAnchoredPosition({at.x, -60 - row * kGearSpacing});
        cell->transform()->SetLocalScale({kGearScale, kGearScale, 1});
        if (IsNew(*hero, *gear[i])) cell->ShowHints();
        oneList.push_back(cell);
    }
    // Rounds up, so a partly filled row counts: with five columns, 6 pieces give (6 + 4) / 5 = 2
    // rows.
    const int rows = (static_cast<int>(gear.size()) + kGearColumns - 1) / kGearColumns;
    // The list is never shorter than the 340 units of its view. Two rows need only 2 * 112 + 10 =
    // 234 and get 340, while four rows need 458 and can be scrolled.
    gearContent_->SetSizeDelta({600, std::max(340.0f, rows * kGearSpacing + 10)});
    for (QV_PetIcon* pet : petList)
        if (pet) pet->Refresh();
}

void QV_EquipmentPanel::OpenPiece(const GameItemPtr& item) {
    // Taps on pieces are ignored while the ring question is open, so the item popup cannot open
    // over it.
    if (!item || ringChoiceOpen()) return;
    QV_PopupItemEquip::instance()->Setup(item);
}

void QV_EquipmentPanel::PressPetButton() {
    if (!petPanel_) return;
    petPanel_->SetActive(!petPanel_->activeSelf());
    // The pets are brought up to date when the list unfolds; folding it away needs no work.
    if (petPanel_->activeSelf())
        for (QV_PetIcon* pet : petList)
            if (pet) pet->Refresh();
}

// Remembers the ring and raises the question above its siblings. Nothing is equipped until
// ChooseRing is called with a slot.
void QV_EquipmentPanel::BeginRingChoice(const GameItemPtr& ring) {
    if (!ring || !ringChoice_) return;
    ringAsked_ = ring;
    ringChoice_->SetActive(true);
    ringChoice_->transform()->SetAsLastSibling();
    HoldPagerScroll(true);
    heldScroll_ = true;
}

void QV_EquipmentPanel::ChooseRing(EquipSlot slot) {
    if (!ringChoiceOpen() || !ringAsked_) return;
    // A copy of its own, because CancelRingChoice empties ringAsked_ before the ring is equipped.
    const GameItemPtr ring = ringAsked_;
    CancelRingChoice();
    // The question is already closed here, so a refused equip leaves the page as it was, with no
    // sound and no refresh.
    if (QV_PopupItemEquip::Equip(*ring, slot)) {
        QV_SoundUtils::PlayClick();
        Refresh();
        if (HomeTab* pager = HomeTab::Instance()) pager->NoticeSet_Eq();
    }
}

void QV_EquipmentPanel::CancelRingChoice() {
    ringAsked_ = nullptr;
    if (ringChoice_) ringChoice_->SetActive(false);
    // Resumes only a stop made by BeginRingChoice, so cancelling with no question open does not
    // restart a pager that something else has stopped.
    if (heldScroll_) HoldPagerScroll(false);
    heldScroll_ = false;
}

void QV_EquipmentPanel::HoldPagerScroll(bool hold) {
    HomeTab* pager = HomeTab::Instance();
    // Without a pager there is nothing to stop or resume, and the ring question works all the
    // same.
    if (!pager) return;
    if (hold)
        pager->StopHomeScroll();
    else
        pager->ResumeHomeScroll();
}

void QV_EquipmentPanel::OnDestroy() {
    // Covers a page destroyed while the question is open, which would otherwise leave the pager
    // stopped.
    if (heldScroll_) HoldPagerScroll(false);
    heldScroll_ = false;
    if (instance_ == this) instance_ = nullptr;
}

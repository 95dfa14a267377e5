/*
 * Offers a few random treasure boxes, more for more stars, and puts the one picked into the
 * profile's first free slot. The template builds the cells hidden; SetupData draws a box for each
 * cell it shows and gives the cell a callback leading to ChooseBox. ChooseBox stores the box, then
 * schedules the save and the closing. SetupData has to run before a pick, because ChooseBox takes
 * the box from the list filled there. Two flags hold the popup to one pick and one closing.
 */
#include "screens/battle_ui/QV_SelectDrawTreasureBox.h"

#include <algorithm>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "battle/session/BattleManager.h"
#include "data/content/StaticDrawTreasureData.h"
#include "data/profile/SaveDataManager.h"
#include "data/text/GameLanguageManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_MiddleJumpNotice.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Over the result page that opens it, below the notices.
constexpr int kSortingOrder = 30250;
constexpr float kBoxWidth = 160;
constexpr float kBoxGap = 12;

// The pictures of the five families, in the order of DrawTreasureBoxType.
const eng::Color kFamilyColors[] = {
    eng::Color(1, 0.8f, 0.2f, 1), eng::Color(0.4f, 0.8f, 1, 1), eng::Color(0.75f, 0.75f, 0.8f, 1),
    eng::Color(0.9f, 0.75f, 0.5f, 1), eng::Color(0.75f, 0.45f, 1, 1),
};

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize);
}

// The search goes on behind the inserted value, so a value that contains the mark is not replaced
// again and the loop ends. "<STAR>/<STAR>" with "2" becomes "2/2". The mark must not be empty,
// since an empty one is found at every position.
std::string Replaced(std::string text, const std::string& mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// A roll of the run's area: it succeeds when the area is at least a fresh draw of 0 to 3.
bool FloorRoll() { return BattleManager::missionFloorNumber >= eng::Random::Range(0, 4); }

// Tiers count from 1 and the table from 0, so a tier below 1 is not allowed. The ids go into one
// flat list, so a tier with more boxes has a larger share of the draw.
void AddTier(std::vector<int>& pool, int tier) {
    const auto& ids = QV_SelectDrawTreasureBox::kTierBoxes[static_cast<size_t>(tier - 1)];
    pool.insert(pool.end(), ids.begin(), ids.end());
}

void BuildBox(eng::Transform* row, int index, eng::Handle<SuperBoxData>& slot) {
    // Centres the row for four cells: with a step of 172 they stand at -258, -86, 86 and 258. The
    // outer edges reach 338, just inside the 680 wide row. Another number of cells needs another
    // middle than 1.5.
    const float x = (static_cast<float>(index) - 1.5f) * (kBoxWidth + kBoxGap);
    eng::RectTransform* rect = popup_layout::Place("Box" + std::to_string(index), row, {0.5f, 0.5f}, {x, 0},
                                                   {kBoxWidth, 300});
    auto* box = rect->gameObject()->AddComponent<SuperBoxData>();
    eng::Button* button = popup_layout::AddButton(rect, eng::Color(0.16f, 0.22f, 0.4f, 1));
    eng::Image* frame = popup_layout::AddImage(popup_layout::Place("Frame", rect, {0.5f, 0.5f}, {0, 60}, {140, 140}),
                                               eng::Color::white());
    frame->SetRaycastTarget(false);
    box->Image1 = frame;
    // All family pictures are stacked in the frame, hidden, in the order of the colours. SetupData
    // uses the family number as the index into this list, so the order must not change.
    for (const eng::Color& color : kFamilyColors) {
        eng::Image* kind =
            popup_layout::AddImage(popup_layout::Place("Kind", frame->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90}), color);
        kind->SetRaycastTarget(false);
        kind->gameObject()->SetActive(false);
        box->Images.push_back(kind);
    }
    box->FontPro1 = Label(rect, "Name", {0, -40}, {150, 50}, 20);
    box->FontPro2 = Label(rect, "Desc", {0, -105}, {150, 70}, 15);
    eng::RectTransform* mark = popup_layout::Place("Selected", rect, {0.5f, 1}, {0, -16}, {60, 24});
    popup_layout::AddImage(mark, eng::Color(0.3f, 0.9f, 0.35f, 1))->SetRaycastTarget(false);
    box->Obj1 = mark->gameObject();
    box->Obj1->SetActive(false);
    eng::Handle<SuperBoxData> held = box;
    // The press goes to the cell itself; what it leads to is set anew by each SetupData through
    // callBack.
    button->onClick.AddListener([held] {
        if (held) held->OnClickMe();
    });
    rect->gameObject()->SetActive(false);
    slot = box;
}

}  // namespace

void QV_SelectDrawTreasureBox::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* anim = root.AddComponent<eng::Animation>();
        // Without automatic play and without a default clip, nothing moves until SetupData plays
        // the opening clip, after the cells are filled.
        anim->set_playAutomatically(false);
        anim->AddClip(eng::AnimationClipData::Make(kOpenClip, 0.25f));
        // The closing clip lasts exactly as long as the delay before the object is destroyed, so
        // the popup goes when its animation ends.
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kDestroyDelay));
        anim->set_clip(nullptr);
        auto* choice = root.AddComponent<QV_SelectDrawTreasureBox>();
        choice->animations = anim;
        eng::Transform* top = root.transform();
        // the shade takes the presses that miss the boxes, so the result page waits below
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.75f));
        eng::RectTransform* panel = popup_layout::Place("Panel", top, {0.5f, 0.5f}, {0, 0}, {700, 480});
        // The panel lets presses through to the shade, which takes them.
        popup_layout::AddImage(panel, eng::Color(0.1f, 0.13f, 0.26f, 0.97f))->SetRaycastTarget(false);
        choice->title = Label(panel, "Title", {0, 195}, {660, 60}, 28);
        eng::RectTransform* row = popup_layout::Place("Boxes", panel, {0.5f, 0.5f}, {0, -30}, {680, 300});
        for (int i = 0; i < kBoxCount; ++i) BuildBox(row, i, choice->boxs[static_cast<size_t>(i)]);
    });
}

QV_SelectDrawTreasureBox* QV_SelectDrawTreasureBox::instance() { return on_demand::Instance<QV_SelectDrawTreasureBox>(); }

QV_SelectDrawTreasureBox* QV_SelectDrawTreasureBox::Live() { return on_demand::Live<QV_SelectDrawTreasureBox>(); }

// Lists the ids that may be drawn for a star count. The lower tiers are sure, and each higher one
// needs its own FloorRoll, so with 3 stars tier 5 can be in while tier 4 is not. In area 2 a roll
// succeeds on 0, 1 or 2 and fails on 3; from area 3 on it cannot fail. Every case adds tier 1,
// which keeps the pool from being empty as long as that tier has ids.
std::vector<int> QV_SelectDrawTreasureBox::BoxPool(int starCount) {
    std::vector<int> pool;
    switch (starCount) {
        case 3:
            for (int tier : {1, 2, 3}) AddTier(pool, tier);
            if (FloorRoll()) AddTier(pool, 4);
            if (FloorRoll()) AddTier(pool, 5);
            break;
        case 2:
            for (int tier : {1, 2}) AddTier(pool, tier);
            if (FloorRoll()) AddTier(pool, 3);
            if (FloorRoll()) AddTier(pool, 4);
            break;
        case 1:
            for (int tier : {1, 2}) AddTier(pool, tier);
            if (FloorRoll()) AddTier(pool, 3);
            break;
        // Takes 0 stars and also any count outside 1 to 3.
        default:
            AddTier(pool, 1);
            if (FloorRoll()) AddTier(pool, 2);
            break;
    }
    return pool;
}

// A slot counts as free when its key is missing from the map, whatever the stored boxes hold. The
// lowest free one wins, and -1 means that all are taken.
int QV_SelectDrawTreasureBox::FirstFreeSlot(const UserProfile& profile) {
    for (int slot = 0; slot < kTreasureSlots; ++slot)
        if (!profile.treasureBoxSlot.contains(slot)) return slot;
    return -1;
}

void QV_SelectDrawTreasureBox::SetupData(int starCount) {
    stars = starCount;
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (profile && FirstFreeSlot(*profile) < 0) {
        // nothing could be kept: say so rather than offer boxes that would be dropped
        if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(kSlotsFullText);
        OnClickClose();
        return;
    }
    // One box more than the stars: 0 stars show one and 2 stars show three. The clamp keeps at
    // least one and at most the number of cells built.
    const int shown = std::clamp(starCount + 1, 1, kBoxCount);
    if (title)
        title->SetText(Replaced(Replaced(GameLanguageManager::GetStringById(kTitleText), "<STAR>", std::to_string(starCount)),
                                "<VALUE>", std::to_string(starCount + 1)));
    const std::vector<int> pool = BoxPool(starCount);
    const auto& boxes = StaticDrawTreasureData::treasureBoxData();
    QV_StaticImage* sprites = QV_StaticImage::instance();
    // ChooseBox looks up cell i as offered[i], so the list is emptied first and then filled in
    // cell order.
    offered.clear();
    for (int i = 0; i < kBoxCount; ++i) {
        SuperBoxData* slot = boxs[static_cast<size_t>(i)].get();
        if (!slot) continue;
        slot->gameObject()->SetActive(i < shown);
        // Cleared for the hidden cells too, so none keeps a callback from an earlier setup.
        slot->callBack = nullptr;
        if (i >= shown) continue;
        // Each cell draws from the full pool, so the same box can be offered twice. The upper
        // bound is left out of the draw, which keeps the index inside the pool.
        SaveTreasureBoxClass box{pool[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))], 0};
        offered.push_back(box);
        const auto found = boxes.find(box.id);
        // An id missing from the table is only logged: the box is still offered, but its frame
        // gets no rarity picture.
        if (found == boxes.end()) eng::Log::ErrorF("treasure-box choice: box {0} is not in the box table", box.id);
        if (slot->Image1 && found != boxes.end())
            slot->Image1->SetSprite(sprites->ReturnDrawTreasureBoxRaritySprite(static_cast<int>(found->second.rarity)));
        for (auto& kind : slot->Images)
            if (kind) kind->gameObject()->SetActive(false);
        const auto family = static_cast<size_t>(QV_StaticImage::ReturnDrawTreasureBoxSprite(box.id));
        // The family is checked against the list, so a number outside it shows no picture instead
        // of reading past the end.
        if (family < slot->Images.size() && slot->Images[family]) slot->Images[family]->gameObject()->SetActive(true);
        if (slot->FontPro1) slot->FontPro1->SetText(GameLanguageManager::GetStringById(box.id));
        if (slot->FontPro2) slot->FontPro2->SetText(QV_StaticImage::ReturnDrawTreasureBoxDesc(box.id));
        if (slot->Obj1) slot->Obj1->SetActive(false);
        eng::Handle<QV_SelectDrawTreasureBox> self = this;
        slot->callBack = [self, i] {
            if (self) self->ChooseBox(i);
        };
    }
    if (animations && animations->GetState(kOpenClip)) animations->Play(kOpenClip);
}

void QV_SelectDrawTreasureBox::ChooseBox(int index) {
    // The flag stays set after the first pick, so further presses during the wait before closing
    // cannot store a second box.
    if (isSelected || index < 0 || index >= static_cast<int>(offered.size())) return;
    isSelected = true;
    if (SuperBoxData* slot = boxs[static_cast<size_t>(index)].get(); slot && slot->Obj1) slot->Obj1->SetActive(true);
    UserProfile* profile = SaveDataManager::GetProfile();
    // The slot is looked up again at the pick, because the profile may have changed since
    // SetupData checked it.
    const int free = profile ? FirstFreeSlot(*profile) : -1;
    if (free >= 0) {
        profile->treasureBoxSlot[free] = offered[static_cast<size_t>(index)];
        // The box is in the profile at once; only the writing waits for kSaveAfterPick.
        eng::Tween::DelayedCall(gameObject(), kSaveAfterPick, [] { SaveDataManager::SaveUserProfile_Locally(true); });
    } else {
        // the slots filled up while the choice was open: the box cannot be kept
        eng::Log::WarningF("treasure-box choice: every treasure slot is taken; box {0} is not kept",
                           offered[static_cast<size_t>(index)].id);
        if (QV_MiddleJumpNotice* notice = QV_MiddleJumpNotice::instance()) notice->ShowMsg(kSlotsFullText);
    }
    QV_SoundUtils::PlayClick();
    eng::Handle<QV_SelectDrawTreasureBox> self = this;
    // The wait leaves the mark on the picked box in view before the popup closes.
    eng::Tween::DelayedCall(gameObject(), kCloseAfterPick, [self] {
        if (self) self->OnClickClose();
    });
}

void QV_SelectDrawTreasureBox::OnClickClose() {
    // Both the full-slots path and the delayed call after a pick end here; the flag makes a second
    // call do nothing, so the clip does not restart.
    if (closing_) return;
    closing_ = true;
    if (animations && animations->GetState(kCloseClip)) animations->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kDestroyDelay);
}

void QV_SelectDrawTreasureBox::OnDestroy() { on_demand::Forget(this); }

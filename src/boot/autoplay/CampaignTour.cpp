// The campaign: from a fresh profile past the intro, run after run from the home screen. Between
// runs the player spends what the runs brought as a player would: the talent wheel turned while
// its coins are there, the black chest opened while it is free or a key is in the bag, and on
// the equipment page every unworn piece better than the one worn in its slot put on. The runs go
// on until area 2 is reached.
#include <algorithm>

#include "boot/autoplay/TourSteps.h"
#include "boot/autoplay/Tours.h"
#include "data/profile/InventoryDataManager.h"
#include "data/profile/SaveDataManager.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/shop/QV_BuyChest.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/skills/QV_SkillLvUp.h"
#include "screens/skills/QV_SkillTreeUpgrade.h"
#include "screens/ui/QV_ItemIcon.h"

namespace autoplay {

using namespace steps;

namespace {

constexpr int kShopPage = 0;
constexpr int kEquipmentPage = 1;
constexpr int kTalentPage = 3;
// bounds on one round of spending, so that a page that keeps offering cannot hold the campaign
constexpr int kMostSpins = 40;
constexpr int kMostChests = 10;
constexpr int kMostPieces = 12;
constexpr float kSpinWait = QV_SkillTreeUpgrade::kLandSeconds + 2.0f;
// a drag of the gear list moves it by this share of its height, and the list is let come to rest
constexpr int kMostDrags = 30;
constexpr float kDragShare = 0.3f;
constexpr float kDragSeconds = 0.3f;
constexpr float kDragSettle = 0.8f;
// A hero wearing what area 1 gave meets area 2's last boss (56,000 hit points) with blows of
// under 300: two hundred blows and more, landed between the boss's wanders and volleys, make a
// stage of ten minutes or more that is a fight going on, not a run caught on something, so a
// stage may take this long before the run counts as stalled.
constexpr float kCampaignStall = 1200.0f;

bool Reached(int area) { return Profile().GetNormalAreaCount() >= area; }

// Puts away whatever a spend left over the page (the gains shown, a level's popup).
bool PutAway(TourContext& c) {
    std::vector<std::string> seen;
    return DismissAll(c, seen);
}

// The talent wheel turned for coins until it asks for more than the purse holds.
bool TurnTheWheel(TourContext& c) {
    if (!TapTab(c, kTalentPage)) return false;
    for (int spin = 0; spin < kMostSpins; ++spin) {
        QV_SkillTreeUpgrade* wheel = QV_SkillTreeUpgrade::Instance;
        if (!wheel || !wheel->CanUpgradeBtn || !wheel->CanUpgradeBtn->activeInHierarchy()) return true;
        eng::Button* button = wheel->CanUpgradeBtn->GetComponent<eng::Button>();
        if (!button || !button->IsInteractable()) return true;
        const int coins = Profile().userCoin;
        if (!c.run.Press(wheel->CanUpgradeBtn.get(), "talent wheel's spin")) return false;
        if (!c.run.RunUntil([] { auto* w = QV_SkillTreeUpgrade::Instance; return !w || (!w->isRotatoing && !w->isRuning); },
                            kSpinWait))
            return Why(c, "the talent wheel never stopped");
        // the talent that gained a level shows its card; a press beside it puts it away
        Wait(c, 0.5f);
        if (QV_SkillLvUp* card = eng::World::Get().FindObjectOfType<QV_SkillLvUp>()) {
            eng::Transform* dim = FindUnder(card->transform(), "DimBackground");
            auto* rect = dim ? eng::RectTransform::Of(dim) : nullptr;
            if (!rect) return Why(c, "the talent card has no backdrop");
            // the backdrop's corner, clear of the card in the middle: a tap there
            const eng::Rect r = rect->screenRect();
            const eng::Vector2 corner{r.x + 0.05f * r.width, r.y + 0.05f * r.height};
            c.run.Drag(corner, corner, 0.05f);
            if (!c.run.RunUntil([] { return !eng::World::Get().FindObjectOfType<QV_SkillLvUp>(); },
                                QV_SkillLvUp::kCloseSeconds + 1.0f))
                return Why(c, "the talent card stayed");
        }
        if (!PutAway(c)) return false;
        if (Profile().userCoin >= coins) return true;  // the spin cost nothing: the wheel is done
    }
    return true;
}

// The black chest opened while it is free this week or a black key is in the bag.
bool OpenTheChests(TourContext& c) {
    if (!TapTab(c, kShopPage)) return false;
    for (int chest = 0; chest < kMostChests; ++chest) {
        QV_ShopPanel* shop = QV_ShopPanel::Instance();
        if (!shop || !shop->blackBoxButton || !shop->blackBoxButton->IsInteractable()) return true;
        if (!QV_ShopPanel::BlackBoxFree() && InventoryDataManager::GetNumberOfCarry(QV_ShopPanel::kBlackKeyId) <= 0) return true;
        if (!c.run.Press(ObjectOf(shop->blackBoxButton.get()), "black chest's button")) return false;
        if (!c.run.RunUntil([] { return DrawPage() && DrawPage()->exitButton && DrawPage()->exitButton->IsInteractable(); },
                            kDrawSeconds))
            return Why(c, "no draw page showed the item won");
        if (!c.run.Press(ObjectOf(DrawPage()->exitButton.get()), "draw page's exit")) return false;
        if (!c.run.RunUntil([] { return !DrawPage(); }, 2.0f)) return Why(c, "the draw page stayed");
        if (!PutAway(c)) return false;
    }
    return true;
}

// The worn slot a piece goes into, or none for what is not worn.
std::vector<EquipSlot> SlotsFor(const GameItem& piece) {
    switch (piece.qv_itemType) {
        case QV_ItemType::MeleeWeapon: return {EquipSlot::Weapon};
        case QV_ItemType::ShootWeapon: return {EquipSlot::Staff};
        case QV_ItemType::Armor: return {EquipSlot::Armor};
        case QV_ItemType::Accessory: return {EquipSlot::Ring_1, EquipSlot::Ring_2};
        case QV_ItemType::Bomb: return {EquipSlot::Bomb};
        default: return {};
    }
}

// Better by what the cell shows: the rarer frame, then the higher level.
bool Better(const GameItem& piece, const GameItem* worn) {
    if (!worn) return true;
    if (piece.itemRarity != worn->itemRarity) return piece.itemRarity > worn->itemRarity;
    return piece.itemMainLevel > worn->itemMainLevel;
}

// The worn slot where `piece` would do better, the weaker ring first; none when it would not.
std::optional<EquipSlot> WhereBetter(QV_EquipmentPanel& page, const GameItem& piece) {
    std::optional<EquipSlot> best;
    const GameItem* weakest = nullptr;
    for (EquipSlot slot : SlotsFor(piece)) {
        auto it = page.slotIcons.find(slot);
        const GameItem* worn = it != page.slotIcons.end() && it->second ? it->second->GetCache().get() : nullptr;
        if (!Better(piece, worn)) continue;
        if (!best || !worn || (weakest && Better(*weakest, worn))) {
            best = slot;
            weakest = worn;
        }
        if (!worn) break;
    }
    return best;
}

// A cell scrolled under the tab bar or off the list is brought up (or down) into view, as a
// finger drags the list, before it is pressed.
bool ScrollIntoView(TourContext& c, QV_EquipmentPanel& page, eng::Button& cell) {
    eng::ScrollRect* list = page.equipmentScroll;
    eng::RectTransform* view = list ? list->viewport() : nullptr;
    if (!view) view = list ? eng::RectTransform::Of(list->transform()) : nullptr;
    auto* rect = eng::RectTransform::Of(cell.transform());
    if (!view || !rect) return true;
    for (int drag = 0; drag < kMostDrags && !OnTop(cell); ++drag) {
        const eng::Rect v = view->screenRect();
        const eng::Rect r = rect->screenRect();
        // the screen's origin is at the bottom: a cell below the list's middle comes up
        const bool up = r.y + r.height / 2 < v.y + v.height / 2;
        const float x = v.x + v.width / 2;
        const float from = v.y + v.height * (up ? 0.35f : 0.65f);
        const float reach = v.height * kDragShare;
        c.run.Drag({x, from}, {x, from + (up ? reach : -reach)}, kDragSeconds);
        Wait(c, kDragSettle);
    }
    return OnTop(cell) || Why(c, "the gear cell stayed covered after the list was dragged");
}

}  // namespace

bool WearTheBetterPieces(TourContext& c) {
    if (!TapTab(c, kEquipmentPage)) return false;
    for (int n = 0; n < kMostPieces; ++n) {
        QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
        if (!page) return Why(c, "the equipment page is not there");
        QV_ItemIcon* chosen = nullptr;
        std::optional<EquipSlot> slot;
        // the list is sorted rarest first: the first better piece is the best of them
        for (QV_ItemIcon* cell : page->oneList) {
            if (!cell || !cell->GetCache()) continue;
            slot = WhereBetter(*page, *cell->GetCache());
            if (slot) {
                chosen = cell;
                break;
            }
        }
        if (!chosen) return true;
        const GameItemPtr piece = chosen->GetCache();
        if (chosen->TheBtn && !ScrollIntoView(c, *page, *chosen->TheBtn)) return false;
        if (!c.run.Press(ObjectOf(chosen->TheBtn), "gear cell")) return false;
        if (!c.run.RunUntil([] { return QV_PopupItemEquip::IsOpen(); }, 2.0f)) return Why(c, "the gear popup did not open");
        Wait(c, 0.1f);
        if (!EquipFromOpenPopup(c, piece, *slot == EquipSlot::Ring_2)) return false;
    }
    return true;
}

namespace {

bool Spend(TourContext& c) {
    return TurnTheWheel(c) && OpenTheChests(c) && WearTheBetterPieces(c) && TapTab(c, 2) && PutAway(c);
}

// Runs from the home screen, spending between them, until `done` or the runs are used up; false
// when a run or a spend did not end as a player's would.
bool RunsUntil(TourContext& c, int area, int mostRuns, bool (*done)()) {
    c.run.PlayArea(area);
    c.run.StallAfter(kCampaignStall);
    while (!done()) {
        if (static_cast<int>(c.run.runs().size()) >= mostRuns)
            return Why(c, eng::Format("not there after {0} runs", c.run.runs().size()));
        bool wentOn = false;
        const RoadEnd end = c.run.PlayRun(false, false, wentOn);
        if (end != RoadEnd::LastStage && end != RoadEnd::HeroDown)
            return Why(c, eng::Format("run {0} ended {1}: {2}", c.run.runs().size() + 1, RoadRun::EndName(end), c.run.problem()));
        if (!c.run.RunUntil(HomeChecked, 15.0f)) return Why(c, "the way home did not end");
        if (!PutAway(c) || !Spend(c)) return false;
    }
    return true;
}

}  // namespace

std::vector<TourGoal> CampaignTour() {
    std::vector<TourGoal> goals;
    goals.push_back({"play and spend from a fresh profile until area 2 is reached", 1.0e6f, [](TourContext& c) {
                         return RunsUntil(c, 1, kCampaignRuns, [] { return Reached(2); });
                     }});
    return goals;
}

}  // namespace autoplay

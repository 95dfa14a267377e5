/*
 * Lays a guide over a control of the home screen and turns a tap there into the matching
 * QV_CheckIntro operation. Build makes one inactive overlay per step and hands it to
 * QV_CheckIntro's block array. While an overlay is active, IntroGuide looks its control up again
 * in each LateUpdate, measures it in the overlay's own coordinates and moves the dim panels, tap
 * area, hand and line around it. The step index ties everything together, so kLineText, TargetOf
 * and Bind must agree on what each number means.
 */
#include "screens/home/IntroBlockerLayout.h"

#include <algorithm>
#include <string>

#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "screens/home/HomeTab.h"
#include "screens/home/QV_CheckIntro.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/pages/QV_PetIcon.h"
#include "screens/pages/QV_PetPage.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

namespace pl = popup_layout;

// Null passes through both overloads, so a lookup can hand on a missing part without a check of
// its own.
eng::RectTransform* RectOf(eng::Component* part) { return part ? eng::RectTransform::Of(part->transform()) : nullptr; }
eng::RectTransform* RectOf(eng::GameObject* object) {
    return object ? eng::RectTransform::Of(object->transform()) : nullptr;
}

// The tab button of a page, in the pager's tab bar.
eng::RectTransform* TabCell(int page) {
    HomeTab* tab = HomeTab::Instance();
    if (!tab) return nullptr;
    // Pages count from 0 but the tab objects are named from 1, so page 2 is found as "Tab3".
    return eng::RectTransform::Of(tab->transform()->FindDeep("Tab" + std::to_string(page + 1)));
}

eng::RectTransform* StartButton() {
    QV_MissionPanel* page = QV_MissionPanel::instance;
    return page && page->StartButton ? RectOf(page->StartButton.get()) : nullptr;
}

// Prefers the open event button and falls back to the locked one when the first is missing or
// hidden, so the step points at whichever the page displays.
eng::RectTransform* EventDoor() {
    QV_MissionPanel* page = QV_MissionPanel::instance;
    if (!page) return nullptr;
    if (page->EventBtn && page->EventBtn->activeInHierarchy()) return RectOf(page->EventBtn.get());
    return RectOf(page->EventBtn_Locked.get());
}

// IsOpen is asked first because these lookups run again and again while a step is shown;
// instance() is reached only for a page that is already open.
QV_PetPage* OpenPetPage() { return QV_PetPage::IsOpen() ? QV_PetPage::instance() : nullptr; }

// What each overlay's tap does; the operations of the blocker in the order the guide meets them.
void Bind(eng::Button* tap, int index) {
    // Only the index is captured. The live blocker is found at the moment of the tap, and a tap
    // with no live blocker does nothing.
    tap->onClick.AddListener([index] {
        QV_CheckIntro* intro = QV_CheckIntro::Live();
        if (!intro) return;
        switch (index) {
            case 0: intro->OnClickMissionStart(); break;
            case 1: intro->ClickShopButton(); break;
            case 2: intro->DrawGemGear(); break;
            case 3: intro->ClickGearButton(); break;
            case 4: intro->PressItem(); break;
            case 5:
                intro->ClickEquipButton();
                // the equip ends the guided part; the guide leads on back to the main page
                if (QV_CheckIntro* next = QV_CheckIntro::instance()) {
                    // The blocker was looked up again after the equip instead of reusing intro, so
                    // both calls go to the one that is current by then.
                    next->CloseAllIntro();
                    next->ShowBlock(6);
                }
                break;
            case 6: intro->ClickMainPageButton(); break;
            case 7: intro->ClickEventButton(); break;
            case 8: intro->ClickAfterPetEquipButton(); break;
            case 9: intro->ClickAfterPet_PetButton(); break;
            case 10: intro->ClickAfterPet_SelectPet(); break;
            case 11: intro->ClickAfterPet_UnlockPet(); break;
            case 12:
                // This step moves on to overlay 13 right here, which points at the pet page's
                // close button.
                intro->ClickAfterPet_EquipPet();
                intro->ShowBlock(13);
                break;
            case 13:
                // The pet page is closed before the step is reported, then the overlays are
                // cleared and 14 leads back to the missions tab. If the page is already closed,
                // the guide still goes on.
                if (QV_PetPage* pets = OpenPetPage()) pets->PressClose();
                intro->ClickAfterPet_ClosePet();
                intro->CloseAllIntro();
                intro->ShowBlock(14);
                break;
            case 14: intro->ClickAfterPet_MainPage(); break;
            case 15: intro->FinishPetGuide(); break;
            default: break;
        }
    });
}

}  // namespace

namespace intro_blocker {

// Runs on each refresh of a visible overlay, so it only reads the screens and gives null as soon
// as a link is missing. Some steps share a control: 0 and 15 the start button, 3 and 8 the
// equipment tab, 6 and 14 the missions tab. A new step needs a case here and in Bind, as well as a
// text id.
eng::RectTransform* TargetOf(int index) {
    switch (index) {
        case 0:
        case 15: return StartButton();
        case 1: return TabCell(HomeTab::kShopPage);
        case 2: {
            QV_ShopPanel* shop = QV_ShopPanel::Instance();
            return shop && shop->blackBoxButton ? RectOf(shop->blackBoxButton.get()) : nullptr;
        }
        case 3:
        case 8: return TabCell(HomeTab::kEquipmentPage);
        case 4: {
            QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
            // The step points at the first item of the list. The empty test has to come before
            // front(), which is undefined on an empty vector.
            return page && !page->oneList.empty() && page->oneList.front() ? page->oneList.front()->TheRect() : nullptr;
        }
        case 5:
            return QV_PopupItemEquip::IsOpen() ? RectOf(QV_PopupItemEquip::instance()->equipButton) : nullptr;
        case 6:
        case 14: return TabCell(HomeTab::kMissionsPage);
        case 7: return EventDoor();
        case 9: {
            QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
            return page ? RectOf(page->petBtn) : nullptr;
        }
        case 10: {
            QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
            return page && !page->petList.empty() && page->petList.front() ? RectOf(page->petList.front()) : nullptr;
        }
        case 11: {
            QV_PetPage* pets = OpenPetPage();
            return pets ? RectOf(pets->unlockButton) : nullptr;
        }
        case 12: {
            QV_PetPage* pets = OpenPetPage();
            return pets ? RectOf(pets->equipButton) : nullptr;
        }
        case 13: {
            QV_PetPage* pets = OpenPetPage();
            return pets ? RectOf(pets->closeButton) : nullptr;
        }
        default: return nullptr;
    }
}

void Build(eng::GameObject& root) {
    auto* rect = root.UseTransform<eng::RectTransform>();
    pl::MakeCanvas(root, kSortingOrder);
    rect->SetPivot({0.5f, 0.5f});
    auto* intro = root.AddComponent<QV_CheckIntro>();
    intro->startButtonImage = QV_CheckIntro::kStartButtonSprite;
    // The placeholder is registered only when no sprite loads under that name, so existing art is
    // kept. The hand below follows the same rule.
    if (!eng::Sprites::Load(intro->startButtonImage))
        eng::Sprites::Register(intro->startButtonImage, eng::Sprites::Placeholder(eng::Color(0.95f, 0.7f, 0.2f, 1), "Go", 32));
    if (!eng::Sprites::Load(kHandSprite))
        eng::Sprites::Register(kHandSprite, eng::Sprites::Placeholder(eng::Color(1, 0.85f, 0.6f, 1), "TAP", 64));
    // kLineText has 16 entries, so kBlockCount must not exceed that.
    for (int index = 0; index < QV_CheckIntro::kBlockCount; ++index) {
        // An index without a text gets no overlay, and its entry in the block array is not set.
        if (kLineText[index] == 0) continue;
        eng::RectTransform* overlay = pl::Stretch("Block" + std::to_string(index), root.transform());
        // With the pivot in the middle, the overlay's local origin is its centre. Refresh relies
        // on this when it uses local points directly as anchored positions of centre-anchored
        // children.
        overlay->SetPivot({0.5f, 0.5f});
        auto* guide = overlay->gameObject()->AddComponent<IntroGuide>();
        guide->index = index;
        guide->textId = kLineText[index];
        guide->findTarget = [index] { return TargetOf(index); };

        // The visible parts sit under a separate cover so that Refresh can hide them while the
        // overlay itself stays active. If the overlay were switched off instead, its LateUpdate
        // would stop and it would not notice the control coming back.
        eng::RectTransform* cover = pl::Stretch("Cover", overlay);
        cover->SetPivot({0.5f, 0.5f});
        guide->cover = cover->gameObject();
        eng::RectTransform* dim = pl::Stretch("Dim", cover);
        // The order must match the panels array in Refresh, which fills dim by the same index. The
        // panels start with no size and get theirs there.
        const char* sides[4] = {"Below", "Above", "Left", "Right"};
        for (int side = 0; side < 4; ++side) {
            eng::RectTransform* panel = pl::Place(sides[side], dim, {0.5f, 0.5f}, {0, 0}, {0, 0});
            pl::AddImage(panel, eng::Color(0, 0, 0, 0.7f));
            guide->dim[side] = panel;
        }
        auto* mask = dim->gameObject()->AddComponent<UIHoleMask>();
        mask->canvas = root.GetComponent<eng::Canvas>();
        guide->mask = mask;

        eng::RectTransform* tapArea = pl::Place("Tap", cover, {0.5f, 0.5f}, {0, 0}, {100, 100});
        guide->tapArea = tapArea;
        // Fully transparent, so the control shows through while the button over it takes the tap.
        guide->tap = pl::AddButton(tapArea, eng::Color(1, 1, 1, 0.0f));
        Bind(guide->tap.get(), index);

        eng::RectTransform* hand = pl::Place("Hand", cover, {0.5f, 0.5f}, {0, 0}, IntroGuide::kHandSize);
        eng::Image* handImage = pl::AddImage(hand, eng::Color::white());
        // The hand overlaps the control's corner, so it must let presses through to the tap area.
        handImage->SetRaycastTarget(false);
        handImage->SetSprite(kHandSprite);
        guide->hand = hand;

        eng::RectTransform* line = pl::Place("Line", cover, {0.5f, 0.5f}, {0, 0}, {1000, IntroGuide::kLineHeight});
        guide->line = line;
        guide->lineLabel = pl::AddFontLabel(line, 30, eng::TextAnchor::MiddleCenter);
        guide->lineLabel->SetText(GameLanguageManager::GetStringById(kLineText[index]));

        if (index == 0) {
            // the first battle's title over the area title of the missions page
            eng::RectTransform* title = pl::Place("Title", cover, {0.5f, 0.5f}, {0, 0}, {300, 60});
            pl::AddImage(title, eng::Color(0.1f, 0.12f, 0.2f, 1))->SetRaycastTarget(false);
            FontPro* label = pl::AddFontLabel(pl::Stretch("Label", title), 30, eng::TextAnchor::MiddleCenter);
            label->SetText(GameLanguageManager::GetStringById(QV_CheckIntro::kFirstBattleText));
            guide->title = title;
            // The area label is looked up on each refresh, as the control is, since the missions
            // page may not be there when the template is built.
            guide->findTitleTarget = [] {
                QV_MissionPanel* page = QV_MissionPanel::instance;
                return page && page->currentAreaId ? RectOf(page->currentAreaId.get()) : nullptr;
            };
        }
        if (index == 4) {
            // the pointer over the item, placed by its grid cell when the step is shown
            eng::RectTransform* pointer = pl::Place("ItemPointer", overlay, {0.5f, 0.5f}, {0, 0}, IntroGuide::kHandSize);
            // The pointer hangs on the overlay and not on the cover, so hiding the cover does not
            // hide it. It starts transparent and ignores presses.
            pl::AddImage(pointer, eng::Color(1, 0.9f, 0.75f, 0.0f))->SetRaycastTarget(false);
            intro->itemObj = pointer;
        }
        intro->block[index] = overlay->gameObject();
        overlay->gameObject()->SetActive(false);
    }
}

}  // namespace intro_blocker

// Called on enable and in each LateUpdate, so the overlay follows a control that moves, and picks
// up one that appears later.
void IntroGuide::Refresh() {
    eng::RectTransform* target = findTarget ? findTarget() : nullptr;
    const bool present = target && target->gameObject()->activeInHierarchy();
    // The active state is set only when it differs, which avoids switching the cover again on each
    // frame.
    if (cover && cover->activeSelf() != present) cover->SetActive(present);
    if (!present) {
        // Forgetting the control makes its next appearance count as a new one, so the hole is
        // played again.
        target_ = nullptr;
        return;
    }
    auto* own = eng::RectTransform::Of(transform());
    if (!own || !tapArea) return;
    if (eng::Canvas* mine = GetComponentInParent<eng::Canvas>()) {
        const eng::Canvas* theirs = target->GetComponentInParent<eng::Canvas>();
        // A control may sit in a nested canvas, so the order is taken from its root canvas where
        // there is one.
        if (theirs) theirs = theirs->rootCanvas() ? theirs->rootCanvas() : theirs;
        // The blocker keeps 998 unless the control's canvas lies at 998 or higher: a page at 10
        // gives 998, a popup at 1000 gives 1001. It drops back by itself when the control is on a
        // lower canvas again.
        const int order = std::max(intro_blocker::kSortingOrder, theirs ? theirs->sortingOrder() + 1 : 0);
        if (mine->sortingOrder() != order) mine->SetSortingOrder(order);
    }
    eng::Vector2 centre, size;
    // When the control cannot be measured, the rest of the layout stays as the last successful
    // refresh left it.
    if (!PlaceOver(target, tapArea.get(), centre, size)) return;
    if (title) {
        eng::RectTransform* under = findTitleTarget ? findTitleTarget() : nullptr;
        eng::Vector2 titleCentre, titleSize;
        const bool shown = under && under->gameObject()->activeInHierarchy() && PlaceOver(under, title.get(), titleCentre, titleSize);
        if (title->gameObject()->activeSelf() != shown) title->gameObject()->SetActive(shown);
    }

    const eng::Rect area = own->rect();
    {
        const float left = centre.x - size.x * 0.5f, right = centre.x + size.x * 0.5f;
        const float bottom = centre.y - size.y * 0.5f, top = centre.y + size.y * 0.5f;
        // The side panels are only as tall as the control, so no two panels overlap and darken
        // twice. In an area from -500 to 500 by -900 to 900, a 200 by 100 control at (100, -200)
        // leaves 650 below, 1050 above, 500 to the left and 300 to the right.
        const eng::Rect panels[4] = {
            {area.xMin(), area.yMin(), area.width, bottom - area.yMin()},
            {area.xMin(), top, area.width, area.yMax() - top},
            {area.xMin(), bottom, left - area.xMin(), size.y},
            {right, bottom, area.xMax() - right, size.y},
        };
        for (int side = 0; side < 4; ++side) {
            if (!dim[side]) continue;
            const eng::Rect& r = panels[side];
            dim[side]->SetAnchoredPosition(r.center());
            // A control reaching past the edge of the area would give a negative width or height,
            // which becomes 0.
            dim[side]->SetSizeDelta({std::max(r.width, 0.0f), std::max(r.height, 0.0f)});
        }
    }
    if (hand) {
        // beside the control's lower right corner, kept on the screen
        const eng::Vector2 at{std::clamp(centre.x + size.x * 0.5f, area.xMin() + kHandSize.x * 0.5f, area.xMax() - kHandSize.x * 0.5f),
                              std::clamp(centre.y - size.y * 0.5f, area.yMin() + kHandSize.y * 0.5f, area.yMax() - kHandSize.y * 0.5f)};
        // Half the hand's size is kept free at each edge: with the area ending at 500 and the
        // control at 480, the hand's centre stops at 455. std::clamp needs its low bound not above
        // its high one, so the area must be at least as large as the hand.
        hand->SetAnchoredPosition(at);
    }
    if (line) {
        // above a control in the lower half, below one in the upper half, always on the screen
        const float width = std::max(area.width - 40.0f, 100.0f);
        line->SetSizeDelta({width, kLineHeight});
        // The line's centre lies one line height from the control's edge, which leaves a gap of
        // 30. A control at -200 that is 100 tall has its top at -150, so the line centres at -90
        // and spans -120 to -60.
        const float wanted = centre.y < area.center().y ? centre.y + size.y * 0.5f + kLineHeight
                                                         : centre.y - size.y * 0.5f - kLineHeight;
        const float y = std::clamp(wanted, area.yMin() + kLineHeight * 0.5f, area.yMax() - kLineHeight * 0.5f);
        line->SetAnchoredPosition({area.center().x, y});
    }
    // The hole is played again for a new control or a move of more than half a unit, not for small
    // jitter. lastCentre_ changes only when it plays, so a slow drift adds up until it counts.
    if (mask && (target_.get() != target || (centre - lastCentre_).magnitude() > 0.5f)) {
        mask->target = target;
        mask->PlayHole();
        lastCentre_ = centre;
    }
    // Stored last, because the test above compares the new control with the previous one.
    target_ = target;
}

bool IntroGuide::PlaceOver(eng::RectTransform* target, eng::RectTransform* rect, eng::Vector2& centre,
                           eng::Vector2& size) const {
    auto* own = eng::RectTransform::Of(transform());
    // Corners 0 and 2 are used as lower left and upper right. Their world positions are passed on
    // as screen points, so the control's canvas must have world units equal to screen pixels.
    const auto corners = target->GetWorldCorners();
    eng::Vector2 lowerLeft, upperRight;
    if (!own || !own->ScreenPointToLocal({corners[0].x, corners[0].y}, lowerLeft) ||
        !own->ScreenPointToLocal({corners[2].x, corners[2].y}, upperRight))
        return false;
    // Nothing is written before both corners convert, so on false the caller's centre and size are
    // not set and must not be used.
    centre = (lowerLeft + upperRight) * 0.5f;
    // Each side is at least 1 unit, so a collapsed control still gives a usable rectangle.
    size = {std::max(upperRight.x - lowerLeft.x, 1.0f), std::max(upperRight.y - lowerLeft.y, 1.0f)};
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    return true;
}

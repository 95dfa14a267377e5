/*
 * Leads the player through two guides drawn as overlays on one blocker object. In the main guide a
 * tap handler saves the next step and, as a rule, calls CheckIntro, which reads the step back from
 * the profile and shows its overlay or removes the blocker. The pet guide saves no step: its
 * handlers show the next overlay directly, and isPetTut holds the blocker until FinishPetGuide.
 * Since CheckIntro reads the saved step, a handler must save before calling it.
 */
#include "screens/home/QV_CheckIntro.h"

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "screens/home/HomeTab.h"
#include "screens/home/IntroBlockerLayout.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/home/QV_SettingPage.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/pages/QV_PetIcon.h"
#include "screens/pages/QV_PetPage.h"
#include "screens/pages/QV_PopupItemEquip.h"
#include "screens/shop/QV_ShopPanel.h"
#include "screens/shop/QV_VeskoStartPack.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Both overloads accept null, so a page built without one of its buttons is no error. The second
// switches off the component's whole object.
void Hide(eng::GameObject* object) {
    if (object) object->SetActive(false);
}
void Hide(eng::Component* part) {
    if (part) part->gameObject()->SetActive(false);
}

}  // namespace

void QV_CheckIntro::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) { intro_blocker::Build(root); });
}

QV_CheckIntro* QV_CheckIntro::instance() { return on_demand::Instance<QV_CheckIntro>(); }

QV_CheckIntro* QV_CheckIntro::Live() { return on_demand::Live<QV_CheckIntro>(); }

// For example 2 gives 1, 5 gives 3 and -4 gives -11, while 0, 6 and even 12 come back unchanged.
int QV_CheckIntro::NormalisedStep(int step) {
    if (step < 0) return kNewPlayerStep;
    if (step == 1 || step == 2) return 1;
    if (step >= 3 && step <= 5) return 3;
    return step;
}

// Without a profile the step reads as 8, which has no overlay, so no guide starts when there is
// nowhere to save its progress.
int QV_CheckIntro::Step() {
    const UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->userIntroStep : kHomeCompleteStep;
}

void QV_CheckIntro::SaveStep(int step) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) {
        eng::Log::Error("intro: no profile to save the intro step in");
        return;
    }
    profile->userIntroStep = step;
    // Kept equal to the saved step so that Update does not take the blocker's own save for an
    // outside change and run CheckIntro on top of the handler. DrawGemGear depends on this.
    lastStep_ = step;
    SaveDataManager::SaveUserProfile_Locally(true);
}

void QV_CheckIntro::Update() {
    const int step = Step();
    if (step == lastStep_) return;
    // Recorded even while the pet guide runs. A change made during that time is not acted on here;
    // FinishPetGuide catches up, because its CheckIntro reads the step afresh.
    lastStep_ = step;
    if (!isPetTut) CheckIntro();
}

void QV_CheckIntro::SetUp() {
    ++setUps;
    EveryStart();
    CheckIntro();
}

void QV_CheckIntro::EveryStart() {
    const int step = Step();
    // Only a warning, and the step is still normalised: -20 is stored as -11, while 12 stays 12
    // and CheckIntro then removes the blocker.
    if (step < kNewPlayerStep || step > kLastStep)
        eng::Log::WarningF("intro: the stored intro step {0} lies outside {1} to {2}", step, kNewPlayerStep, kLastStep);
    SaveStep(NormalisedStep(step));
}

void QV_CheckIntro::CloseAllIntro() {
    for (auto& overlay : block)
        if (overlay) overlay->SetActive(false);
}

// Does not hide the other overlays, so callers run CloseAllIntro first. A bad index or an overlay
// that is gone is logged and leaves the screen as it was.
void QV_CheckIntro::ShowBlock(int index) {
    if (index < 0 || index >= kBlockCount || !block[index]) {
        eng::Log::ErrorF("intro: the blocker has no overlay {0}", index);
        return;
    }
    block[index]->SetActive(true);
}

bool QV_CheckIntro::BlockShown(int index) const {
    return index >= 0 && index < kBlockCount && block[index] && block[index]->activeSelf();
}

void QV_CheckIntro::Remove() {
    // Hidden first because the destroy may still be pending after this call; the check below keeps
    // a repeated call from asking for it twice.
    CloseAllIntro();
    if (!IsDestroyPending() && !gameObject()->IsDestroyPending()) eng::Object::Destroy(gameObject());
}

// Strips the home screen down to the first battle. Each part is skipped when its page or control
// is absent, and only what exists at the time of the call is changed.
void QV_CheckIntro::FirstRunLayout() {
    if (UserProfile* profile = SaveDataManager::GetProfile()) profile->isNewUser = true;
    ShowBlock(0);
    if (QV_MissionPanel* page = QV_MissionPanel::instance) {
        if (page->currentAreaId) page->currentAreaId->SetText(GameLanguageManager::GetStringById(kFirstBattleText));
        if (page->StartButton && !startButtonImage.empty())
            if (auto* image = page->StartButton->GetComponent<eng::Image>()) image->SetSprite(startButtonImage);
        Hide(page->EventWeek_Btn.get());
        Hide(page->Facebook_Btn.get());
        Hide(page->SideB_Package.get());
        Hide(page->SideB_OffRe.get());
        Hide(page->SideB_Login.get());
        Hide(page->EventBtn_Locked.get());
        Hide(page->LuckyWalkBtn_Locked.get());
        Hide(page->RaidBtn.get());
        Hide(page->DarkModeBtn.get());
        Hide(page->Tower_Btn.get());
        Hide(page->XmasTower_Btn.get());
        Hide(page->Invite_Btn.get());
    }
    if (HomeTab* tab = HomeTab::Instance())
        for (auto& badge : tab->LowerNotice)
            if (badge) {
                // Moved far down as well as switched off, so that switching a badge on again does
                // not by itself bring it back into its place.
                badge->SetActive(false);
                badge->transform()->SetLocalPosition({0, -999, 0});
            }
}

// Closes everything before choosing, so at most the current step's overlay is left. Steps without
// a case, such as 0 and those from 6 up, fall to the default and remove the blocker unless the pet
// guide is running.
void QV_CheckIntro::CheckIntro() {
    lastStep_ = Step();
    CloseAllIntro();
    switch (Step()) {
        case kNewPlayerStep:
            FirstRunLayout();
            break;
        case 1:
            ShowBlock(1);
            if (HomeTab* tab = HomeTab::Instance(); tab && tab->LowerNotice[HomeTab::kShopPage])
                tab->LowerNotice[HomeTab::kShopPage]->SetActive(false);
            break;
        case 2:
            ShowBlock(2);
            if (QV_VeskoStartPack* packs = QV_VeskoStartPack::instance(); packs && packs->DailyWeeklyPackageGroup)
                packs->DailyWeeklyPackageGroup->SetActive(false);
            break;
        case 3:
            // DrawGemGear switched the shop page off and step 2 hid the package group; both are
            // brought back here.
            if (QV_ShopPanel* shop = QV_ShopPanel::Instance()) shop->gameObject()->SetActive(true);
            ShowBlock(3);
            if (QV_VeskoStartPack* packs = QV_VeskoStartPack::instance(); packs && packs->DailyWeeklyPackageGroup)
                packs->DailyWeeklyPackageGroup->SetActive(true);
            break;
        case 4: {
            // The blocker may be removed before the delay ends; the handle is then empty and the
            // call does nothing.
            eng::Handle<QV_CheckIntro> self = this;
            eng::Tween::DelayedCall(this, kItemStepDelay, [self] {
                if (self) self->ShowItemStep();
            });
            break;
        }
        case 5:
            ShowBlock(5);
            break;
        default:
            if (!isPetTut) Remove();
            break;
    }
}

void QV_CheckIntro::ShowItemStep() {
    // The step can move on during the half second, and the hand must not appear for a step already
    // passed.
    if (Step() != 4) return;
    if (QV_EquipmentPanel* page = QV_EquipmentPanel::Instance(); page && page->TheMover)
        page->TheMover->SetOffsetMax({page->TheMover->offsetMax().x, -kItemTop});
    // the page's list is what the hand points into; asking for it keeps the page's order
    (void)QV_EquipmentPanel::GetItemListToCheckIntro();
    ShowBlock(4);
    // The first cell sits at (0, 200), and each column or row adds 220 across or down: itemVec2 of
    // (2, 1) gives x = 440 and y = 200 - 220 = -20.
    if (itemObj)
        itemObj->SetLocalPosition({itemVec2.x * kItemCell, kItemTop - itemVec2.y * kItemCell, 0.0f});
}

// ---- the guided taps ----

void QV_CheckIntro::OnClickGetWelcomePack() {
    // the pack is offered at step 0 only; a later step is never taken back
    if (Step() < 1) SaveStep(1);
    CheckIntro();
}

void QV_CheckIntro::ClickShopButton() {
    if (HomeTab* tab = HomeTab::Instance()) tab->ClickTab(HomeTab::kShopPage);
    SaveStep(2);
    CheckIntro();
}

// Ends with CloseAllIntro and not CheckIntro, because CheckIntro at step 3 would switch the shop
// page straight back on. AfterDrawGemGear makes that call later. Without a shop page the step
// still moves to 3, so the guide does not stick at 2.
void QV_CheckIntro::DrawGemGear() {
    if (QV_ShopPanel* shop = QV_ShopPanel::Instance()) {
        shop->PressBlackBox(1);
        SaveStep(3);
        shop->gameObject()->SetActive(false);
    } else {
        eng::Log::Error("intro: no shop page to draw the free chest on");
        SaveStep(3);
    }
    CloseAllIntro();
}

void QV_CheckIntro::AfterDrawGemGear() {
    ++drawGemGearCloses;
    CheckIntro();
}

// The overlay for step 4 does not appear at once: CheckIntro only schedules ShowItemStep.
void QV_CheckIntro::ClickGearButton() {
    if (HomeTab* tab = HomeTab::Instance()) tab->ClickTab(HomeTab::kEquipmentPage);
    SaveStep(4);
    CheckIntro();
}

void QV_CheckIntro::PressItem() {
    QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
    if (!page || page->oneList.empty() || !page->oneList.front()) {
        // nothing to point at: the guide would hold the screen for good, so its equip part ends
        eng::Log::Warning("intro: the equipment page lists no gear to tap; the guided part ends at step 6");
        SaveStep(kGuideDoneStep);
        Remove();
        return;
    }
    // The step stays 4 here; AfterClickItemButton moves it to 5.
    page->oneList.front()->OnClickItem();
}

void QV_CheckIntro::AfterClickItemButton() {
    SaveStep(5);
    CheckIntro();
}

// Step 6 has no overlay, so CheckIntro normally removes the blocker before the item is equipped.
// The step moves on even when no popup is open to equip from.
void QV_CheckIntro::ClickEquipButton() {
    SaveStep(kGuideDoneStep);
    CheckIntro();
    if (QV_PopupItemEquip::IsOpen()) QV_PopupItemEquip::instance()->PressEquip();
}

void QV_CheckIntro::ClickMainPageButton() {
    // saved before the move: the missions page, entered at step 6, would hand the intro back to
    // a SetUp that removes the blocker under the overlay about to be shown
    SaveStep(kHomeCompleteStep);
    if (HomeTab* tab = HomeTab::Instance()) tab->ClickTab(HomeTab::kMissionsPage);
    CloseAllIntro();
    // Shown directly, since CheckIntro at step 8 would remove the blocker instead.
    ShowBlock(7);
}

void QV_CheckIntro::ClickEventButton() {
    SaveStep(kHomeCompleteStep);
    if (QV_MissionPanel* page = QV_MissionPanel::instance) page->OnClickEventMenu();
    CheckIntro();
}

void QV_CheckIntro::ClickDrawTreasureBoxButton() {
    SaveStep(kLastStep);
    if (QV_MissionPanel* page = QV_MissionPanel::instance) page->OnClickTreasureBoxInventory();
    CheckIntro();
}

void QV_CheckIntro::OnClickMissionStart() {
    if (QV_MissionPanel* page = QV_MissionPanel::instance) page->OnClickMissionStart();
}

// The saved step is untouched, so a later CheckIntro at the same step brings its overlay back.
void QV_CheckIntro::AfterClickStartButton() {
    ++startPresses;
    CloseAllIntro();
}

void QV_CheckIntro::PressOption() {
    QV_SettingPage::instance()->Setup();
    QV_SoundUtils::PlayClickAndOpenMenu();
}

// ---- the pet guide ----

void QV_CheckIntro::ClickAfterPetEquipButton() {
    // Each pet tap closes the old overlay, acts on the page and shows the next one: 9 here, then
    // 10, 11 and 12.
    CloseAllIntro();
    if (HomeTab* tab = HomeTab::Instance()) tab->ClickTab(HomeTab::kEquipmentPage);
    ShowBlock(9);
}

void QV_CheckIntro::ClickAfterPet_PetButton() {
    CloseAllIntro();
    // Fires the button's own listeners, so the guided tap does what a direct tap on it does.
    if (QV_EquipmentPanel* page = QV_EquipmentPanel::Instance(); page && page->petBtn) page->petBtn->onClick.Invoke();
    ShowBlock(10);
}

void QV_CheckIntro::ClickAfterPet_SelectPet() {
    CloseAllIntro();
    QV_EquipmentPanel* page = QV_EquipmentPanel::Instance();
    if (!page || page->petList.empty() || !page->petList.front()) {
        eng::Log::Warning("intro: the equipment page lists no pet to tap; the pet guide ends");
        // Returning without this would leave isPetTut set, with a blocker that shows nothing and
        // is never removed by CheckIntro.
        FinishPetGuide();
        return;
    }
    ShowBlock(11);
    page->petList.front()->OnClickMe();
}

void QV_CheckIntro::ClickAfterPet_UnlockPet() {
    CloseAllIntro();
    if (!QV_PetPage::IsOpen()) {
        eng::Log::Warning("intro: no pet page is open to unlock the pet on; the pet guide ends");
        FinishPetGuide();
        return;
    }
    QV_PetPage* pets = QV_PetPage::instance();
    eng::Handle<QV_CheckIntro> self = this;
    // Set before the unlock is pressed, so that it is in place even if the unlock finishes at
    // once. The handle covers a blocker removed before the callback runs.
    pets->callBack = [self] {
        if (self) self->ShowBlock(12);
    };
    pets->OnClickUnlock();
}

void QV_CheckIntro::ClickAfterPet_EquipPet() {
    CloseAllIntro();
    if (QV_PetPage::IsOpen()) QV_PetPage::instance()->OnClickEquip();
}

void QV_CheckIntro::ClickAfterPet_ClosePet() {}

void QV_CheckIntro::ClickAfterPet_MainPage() {
    CloseAllIntro();
    if (HomeTab* tab = HomeTab::Instance()) tab->ClickTab(HomeTab::kMissionsPage);
    ShowBlock(15);
}

void QV_CheckIntro::FinishPetGuide() {
    // Cleared before CheckIntro, which would otherwise keep the blocker. If a main guide step is
    // still due, its overlay appears now.
    isPetTut = false;
    CheckIntro();
}

void QV_CheckIntro::OnDestroy() { on_demand::Forget(this); }

/*
 * Shows one pet at a time and changes its state in the profile. Setup stores the pet's id, and the
 * model, the labels and both actions read that id from then on. Unlock and equip each change the
 * profile, save it, then redraw this page and the equipment page if there is one. Closing runs in
 * two stages, a short clip and then the delayed destruction, and OnDestroy undoes what Setup did
 * to the home popups.
 */
#include "screens/pages/QV_PetPage.h"

#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "data/content/StaticPetInfoData.h"
#include "data/profile/SaveDataManager.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/QV_MissionPanel.h"
#include "screens/pages/QV_EquipmentPanel.h"
#include "screens/pages/QV_PetIcon.h"
#include "screens/pages/QV_PopPetInfo_SimpleChrShow.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/home/HomePopupGuard.h"

namespace {

constexpr int kPetNameText = 3753;

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// Null when the table has no row for the pet; Refresh then leaves the statistics blank.
const PetInfoClass* PetRow(int petId) {
    StaticPetInfoData::InitData();
    const auto& rows = StaticPetInfoData::petAbilityUpgrade();
    auto row = rows.find(petId);
    return row == rows.end() ? nullptr : &row->second;
}

}  // namespace

void QV_PetPage::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    // The builder only lays out the page and wires its buttons; the pet's own content comes later
    // from Setup.
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kFirstLayer);
        auto* anim = AddClipPlayer(root, kCloseSeconds);
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        auto* page = root.AddComponent<QV_PetPage>();
        page->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.75f));
        page->box = popup_layout::Place("Box", root.transform(), {0.5f, 0.5f}, {0, 0}, {600, 600});
        popup_layout::AddImage(page->box, eng::Color(0.16f, 0.22f, 0.2f, 1));
        popup_layout::KeepInside(page->box);
        eng::RectTransform* model = popup_layout::Place("Model", page->box, {0.5f, 1}, {0, -130}, {200, 200});
        page->picture = popup_layout::AddImage(model, eng::Color::white());
        page->modelHolder = model;
        // Captures by reference, which is fine because it is called only while the builder runs.
        // The button listeners below outlive the builder, so they copy the page pointer instead.
        auto line = [&](const char* name, float y, float size, float height) {
            return popup_layout::AddText(popup_layout::Place(name, page->box, {0.5f, 0.5f}, {0, y}, {560, height}), size,
                                         eng::TextAnchor::MiddleCenter);
        };
        page->nameLabel = line("Name", 20, 34, 44);
        page->levelLabel = line("Level", -25, 28, 40);
        page->statsLabel = line("Stats", -85, 24, 70);
        // The three buttons are 170 wide and set 190 apart, which leaves gaps of 20.
        eng::RectTransform* unlock = popup_layout::Place("Unlock", page->box, {0.5f, 0}, {-190, 60}, {170, 76});
        page->unlockButton = popup_layout::AddButton(unlock, eng::Color(0.8f, 0.6f, 0.2f, 1), Text(kUnlockText));
        eng::RectTransform* equip = popup_layout::Place("Equip", page->box, {0.5f, 0}, {0, 60}, {170, 76});
        page->equipButton = popup_layout::AddButton(equip, eng::Color(0.2f, 0.6f, 0.3f, 1));
        // This caption is kept in a field because Refresh switches it between two texts; the other
        // two buttons have fixed ones.
        page->equipCaption = popup_layout::AddText(popup_layout::Stretch("Caption", equip), 26, eng::TextAnchor::MiddleCenter);
        eng::RectTransform* close = popup_layout::Place("Close", page->box, {0.5f, 0}, {190, 60}, {170, 76});
        page->closeButton = popup_layout::AddButton(close, eng::Color(0.6f, 0.2f, 0.2f, 1), Text(kCloseText));
        page->unlockButton->onClick.AddListener([page] { page->OnClickUnlock(); });
        page->equipButton->onClick.AddListener([page] { page->OnClickEquip(); });
        page->closeButton->onClick.AddListener([page] { page->PressClose(); });
    });
}

QV_PetPage* QV_PetPage::instance() { return on_demand::Instance<QV_PetPage>(); }
bool QV_PetPage::IsOpen() { return on_demand::Live<QV_PetPage>() != nullptr; }

int QV_PetPage::LevelOf(int petId) {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return 0;
    // Looks up without inserting: operator[] would add a level 0 entry for a pet the profile does
    // not list, and OnClickUnlock would then accept that pet.
    auto level = profile->myPet.find(petId);
    return level == profile->myPet.end() ? 0 : level->second;
}

void QV_PetPage::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void QV_PetPage::Setup(int petId) {
    petId_ = petId;
    Show();
    // The flag is kept so that OnDestroy can bring back what this page hid.
    home_popups::HideOnce(hidHome_);
    QV_SoundUtils::PlayOpenMenu();
    ShowModel();
    Refresh();
}

void QV_PetPage::ShowModel() {
    QV_StaticImage* images = QV_StaticImage::instance();
    if (picture) picture->SetSprite(images->GetPetIcon(petId_ - 1));
    if (!modelHolder) return;
    // Setup can run again on a page that is already open, so the previous pet's models are removed
    // first, inactive ones included.
    for (QV_PopPetInfo_SimpleChrShow* old : modelHolder->gameObject()->GetComponentsInChildren<QV_PopPetInfo_SimpleChrShow>(true))
        eng::Object::Destroy(old->gameObject());
    // the show model stands in front of the picture when the pet has one
    if (eng::Prefab model = images->GetPetPage(petId_ - 1)) model.Instantiate(modelHolder);
}

void QV_PetPage::Refresh() {
    const int level = LevelOf(petId_);
    UserProfile* profile = SaveDataManager::GetProfile();
    // The level is checked too, so a locked pet is not shown as equipped even if the profile names
    // it as the current one.
    const bool taken = profile && profile->currentPet == petId_ && level >= 1;
    if (nameLabel) nameLabel->SetText(Text(kPetNameText) + " " + std::to_string(petId_));
    if (levelLabel) levelLabel->SetText(level >= 1 ? Text(kLevelText) + std::to_string(level) : Text(kLockedText));
    if (statsLabel) {
        const PetInfoClass* row = PetRow(petId_);
        // A locked pet previews its level 1 statistics: level 0 becomes 1, while level 4 stays 4.
        const int shown = std::max(level, 1);
        statsLabel->SetText(row ? Text(kHpText) + " " + std::to_string(row->HpAtLevel(shown)) + "   " + Text(kAttackText) +
                                      " " + std::to_string(row->AttackAtLevel(shown)) + "   " + Text(kCooldownText) + " " +
                                      std::to_string(row->SkillCDAtLevel(shown))
                                : std::string());
    }
    if (unlockButton) unlockButton->gameObject()->SetActive(level < 1);
    // Off for a locked pet and for the one already taken along; on only for an unlocked pet that
    // is not in use.
    if (equipButton) equipButton->SetInteractable(level >= 1 && !taken);
    if (equipCaption) equipCaption->SetText(Text(taken ? kEquippedText : kEquipText));
}

void QV_PetPage::OnClickUnlock() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || closing_) return;
    auto level = profile->myPet.find(petId_);
    // Only a pet listed at level 0 goes on. One missing from the profile is refused as well,
    // although LevelOf reports 0 for both.
    if (level == profile->myPet.end() || level->second != 0) {
        eng::Log::InfoF("Pet {0} is not waiting to be unlocked; its level is kept", petId_);
        return;
    }
    level->second = 1;
    SaveDataManager::SaveUserProfile_Locally(true);
    QV_SoundUtils::PlayClick();
    Refresh();
    // The equipment page shows pet levels of its own, so it is refilled as well; Instance() is
    // null outside the home scene.
    if (QV_EquipmentPanel* page = QV_EquipmentPanel::Instance()) page->Refresh();
    if (callBack) {
        // Runs a copy, so the callback may replace or clear `callBack` without destroying the
        // function being run.
        auto then = callBack;
        then();
    }
}

void QV_PetPage::OnClickEquip() {
    UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile || closing_) return;
    // Checked here as well as by the button's state, so a direct call cannot take a locked pet
    // along.
    if (LevelOf(petId_) < 1) {
        eng::Log::InfoF("Pet {0} is locked; the pet taken along is kept", petId_);
        return;
    }
    profile->currentPet = petId_;
    SaveDataManager::SaveUserProfile_Locally(true);
    QV_SoundUtils::PlayClick();
    Refresh();
    if (QV_EquipmentPanel* page = QV_EquipmentPanel::Instance()) page->Refresh();
}

void QV_PetPage::PressClose() {
    if (closing_) return;
    // Set before the delayed destruction: for the 0.2 seconds the page still exists, further
    // presses of close, unlock or equip do nothing.
    closing_ = true;
    QV_SoundUtils::PlayCloseMenu();
    if (animations) animations->Play(kCloseClip);
    // The delay equals the length given to the closing clip, so the page stays until the clip has
    // played; change both through kCloseSeconds.
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

void QV_PetPage::OnDestroy() {
    on_demand::Forget(this);
    // Drops whatever the callback captured, so nothing is held or run through this page once it is
    // gone.
    callBack = nullptr;
    home_popups::ShowIfHidden(hidHome_);
    hidHome_ = false;
    QV_PopBase::OnDestroy();
}

/*
 * Builds a pet's cell in code and fills it from the profile's pet level. Create wires the picture,
 * lock cover, label and button, then calls Refresh, which can be called again whenever the level
 * changes; a tap hands the pet's id to the shared pet page.
 */
#include "screens/pages/QV_PetIcon.h"

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "data/text/GameLanguageManager.h"
#include "screens/pages/QV_PetPage.h"
#include "screens/ui/QV_PopBaseLayout.h"

QV_PetIcon* QV_PetIcon::Create(eng::Transform* parent, int petId) {
    eng::RectTransform* rect = popup_layout::Place(eng::Format("Pet{0}", petId), parent, {0.5f, 0.5f}, {0, 0}, {80, 80});
    auto* icon = rect->gameObject()->AddComponent<QV_PetIcon>();
    icon->petId = petId;
    icon->picture = popup_layout::AddImage(rect, eng::Color::white());
    icon->button = rect->gameObject()->AddComponent<eng::Button>();
    icon->button->SetTargetGraphic(icon->picture);
    icon->lockCover = popup_layout::AddImage(popup_layout::Stretch("Lock", rect), eng::Color(0, 0, 0, 0.6f));
    // The cover lies over the whole picture, so it must not take the taps meant for the button
    // beneath it.
    icon->lockCover->SetRaycastTarget(false);
    icon->levelLabel = popup_layout::AddText(popup_layout::Place("Level", rect, {0.5f, 0}, {0, 12}, {78, 24}), 18,
                                             eng::TextAnchor::MiddleCenter);
    icon->button->onClick.AddListener([icon] { icon->OnClickMe(); });
    icon->Refresh();
    return icon;
}

void QV_PetIcon::Refresh() {
    const int level = QV_PetPage::LevelOf(petId);
    // Pet ids start at 1 and the pictures at 0, so pet 3 uses picture 2.
    if (picture) picture->SetSprite(QV_StaticImage::instance()->GetPetIcon(petId - 1));
    if (lockCover) lockCover->gameObject()->SetActive(level < 1);
    if (levelLabel)
        levelLabel->SetText(level >= 1 ? GameLanguageManager::GetStringById(QV_PetPage::kLevelText) + std::to_string(level)
                                       : GameLanguageManager::GetStringById(QV_PetPage::kLockedText));
}

void QV_PetIcon::OnClickMe() {
    QV_SoundUtils::PlayClick();
    QV_PetPage::instance()->Setup(petId);
}

/*
 * Builds, fills and closes the popup that shows an account going from one level to another with
 * the gems for it. The static Show works out the gems from the two levels, while AssignReward goes
 * the other way and works out the old level from a known reward. Both end in Fill, which writes
 * every label. RegisterTemplate has to run before a popup can be made from the template.
 */
#include "screens/pages/QV_AccountLevelUp.h"

#include <algorithm>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "battle/effects/QV_StaticImage.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

}  // namespace

void QV_AccountLevelUp::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        using namespace popup_layout;
        MakeCanvas(root, kFirstLayer);
        auto* anim = root.AddComponent<eng::Animation>();
        anim->AddClip(eng::AnimationClipData::Make(kOpenClip, 0.25f));
        anim->AddClip(MakeOutClip());
        auto* popup = root.AddComponent<QV_AccountLevelUp>();
        popup->animations = anim;
        eng::Transform* at = root.transform();
        const eng::Vector2 middle{0.5f, 0.5f};
        // wide enough for the level labels, narrow enough for an upright phone
        AddImage(Stretch("Back", at), eng::Color(0, 0, 0, 0.7f));
        // The panel reaches 300 units to each side of the middle. The old level covers -270 to
        // -70, the arrow -40 to 40 and the new level 70 to 270, so widening one of them means
        // moving its neighbours.
        AddImage(Place("Panel", at, middle, {0, 0}, {600, 420}), eng::Color(0.15f, 0.2f, 0.32f, 1));
        popup->title = AddText(Place("Title", at, middle, {0, 150}, {560, 64}), 44, eng::TextAnchor::MiddleCenter,
                               eng::Color(1.0f, 0.85f, 0.3f, 1));
        popup->oldLevelLabel =
            AddText(Place("OldLevel", at, middle, {-170, 45}, {200, 70}), 40, eng::TextAnchor::MiddleCenter,
                    eng::Color(0.8f, 0.85f, 0.95f, 1));
        AddImage(Place("Arrow", at, middle, {0, 45}, {80, 24}), eng::Color(1.0f, 0.85f, 0.3f, 1));
        popup->newLevelLabel =
            AddText(Place("NewLevel", at, middle, {170, 45}, {200, 70}), 48, eng::TextAnchor::MiddleCenter);
        popup->gemIcon = AddImage(Place("GemIcon", at, middle, {-70, -50}, {64, 64}), eng::Color(0.4f, 0.8f, 1.0f, 1));
        popup->gemLabel = AddText(Place("Gems", at, middle, {40, -50}, {180, 64}), 40, eng::TextAnchor::MiddleLeft);
        eng::RectTransform* close = Place("Close", at, middle, {0, -150}, {240, 80});
        popup->closeButton = AddButton(close, eng::Color(0.2f, 0.6f, 0.3f, 1));
        popup->closeCaption = AddText(Stretch("Caption", close), 30, eng::TextAnchor::MiddleCenter);
        popup->closeButton->onClick.AddListener([popup] { popup->PressClose(); });
    });
}

QV_AccountLevelUp* QV_AccountLevelUp::instance() {
    // Read before Instance is called, because afterwards a popup exists and IsOpen would be true
    // in either case. A popup made here is left inactive until it is shown; one that was already
    // open keeps its state.
    const bool made = !IsOpen();
    QV_AccountLevelUp* popup = on_demand::Instance<QV_AccountLevelUp>();
    if (made) popup->gameObject()->SetActive(false);
    return popup;
}

bool QV_AccountLevelUp::IsOpen() { return on_demand::Live<QV_AccountLevelUp>() != nullptr; }

// Going from level 4 to level 7 gives 3 * kGemsPerLevel. A new level equal to or below the old one
// gives 0, not a negative amount.
int QV_AccountLevelUp::GemsFor(int oldLevel, int newLevel) { return std::max(0, newLevel - oldLevel) * kGemsPerLevel; }

void QV_AccountLevelUp::Show(int oldLevel, int newLevel) {
    QV_AccountLevelUp* popup = instance();
    popup->Fill(oldLevel, newLevel, GemsFor(oldLevel, newLevel));
    popup->Show();
}

// The inverse of GemsFor: a reward of 3 * kGemsPerLevel at level 7 gives an old level of 4. The
// division drops a remainder, so a reward smaller than one level's gems shows the same level
// twice.
void QV_AccountLevelUp::AssignReward(int newLevel, int reward) {
    Fill(newLevel - std::max(0, reward) / kGemsPerLevel, newLevel, reward);
}

// Records and displays the amount without crediting any gems. Each widget is tested first, so a
// layout lacking one still fills the others.
void QV_AccountLevelUp::Fill(int fromLevel, int toLevel, int reward) {
    oldLevel = fromLevel;
    newLevel = toLevel;
    gems = reward;
    const std::string lv = Text(kLevelText);
    if (title) title->SetText(Text(kTitleText));
    if (oldLevelLabel) oldLevelLabel->SetText(lv + std::to_string(fromLevel));
    if (newLevelLabel) newLevelLabel->SetText(lv + std::to_string(toLevel));
    if (gemLabel) gemLabel->SetText("+" + std::to_string(reward));
    if (gemIcon) gemIcon->SetSprite(QV_StaticImage::instance()->Gem());
    if (closeCaption) closeCaption->SetText(Text(kCloseText));
}

void QV_AccountLevelUp::PressClose() {
    // Disabled first, so a second press during the closing cannot reach Exit again.
    if (closeButton) closeButton->SetInteractable(false);
    QV_SoundUtils::PlayClick();
    Exit();
}

void QV_AccountLevelUp::OnDestroy() {
    on_demand::Forget(this);
    QV_PopBase::OnDestroy();
}

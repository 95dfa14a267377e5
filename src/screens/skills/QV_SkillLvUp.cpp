/*
 * Builds, fills and closes the card that presents a raised talent. The first call of instance
 * registers a template drawn in code, instantiates it and keeps the result in instance_, which
 * Awake sets as well and OnDestroy clears. Setup then writes the talent into the card and plays
 * the sound. A click on the dimmed background leads to PressExit, which plays the off clip and
 * destroys the object after a delay.
 */
#include "screens/skills/QV_SkillLvUp.h"

#include <sstream>

#include "battle/effects/QV_SoundUtils.h"
#include "platform/tween/Tween.h"
#include "data/text/GetTextUtils.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "battle/effects/QV_StaticImage.h"

namespace {

// A card with the talent's icon, name and description, drawn from plain quads.
void BuildLvUp(eng::GameObject& root) {
    namespace pl = popup_layout;
    using eng::Color;
    pl::MakeCanvas(root, QV_PopBase::kWrapTo);
    auto* popup = root.AddComponent<QV_SkillLvUp>();
    auto* anim = root.AddComponent<eng::Animation>();
    anim->set_clip(eng::AnimationClipData::Make("QV_PopInformation", 0.25f));
    anim->AddClip(QV_PopBase::MakeOutClip());
    anim->AddClip(eng::AnimationClipData::Make("PopupItem_Off", 0.2f));
    popup->animations = anim;
    // The click listener holds a handle that it tests first, so a click that arrives after the
    // popup is gone does nothing.
    eng::Handle<QV_SkillLvUp> self = popup;
    eng::Button* dim = pl::AddButton(pl::Stretch("DimBackground", root.transform()), Color(0, 0, 0, 0.6f));
    dim->onClick.AddListener([self] { if (self) self->PressExit(); });
    eng::RectTransform* card = pl::Place("Card", root.transform(), {0.5f, 0.5f}, {0, 0}, {480, 320});
    pl::AddImage(card, Color(0.93f, 0.89f, 0.78f));
    popup->PassiveIcon = pl::AddImage(pl::Place("PassiveIcon", card, {0.5f, 1}, {0, -80}, {110, 110}), Color::white());
    popup->PassiveName = pl::AddText(pl::Place("PassiveName", card, {0.5f, 0.5f}, {0, -10}, {420, 40}), 28,
                                     eng::TextAnchor::MiddleCenter, Color(0.15f, 0.1f, 0.05f));
    popup->PassiveDesc = pl::AddText(pl::Place("PassiveDesc", card, {0.5f, 0}, {0, 70}, {440, 100}), 20,
                                     eng::TextAnchor::UpperCenter, Color(0.25f, 0.2f, 0.15f));
}

}  // namespace

void QV_SkillLvUp::RegisterTemplate() {
    // A template already registered under this path is kept, and BuildLvUp serves only when there
    // is none.
    if (!eng::Resources::Exists(kTemplatePath)) eng::Resources::RegisterTemplate(kTemplatePath, BuildLvUp);
}

QV_SkillLvUp* QV_SkillLvUp::instance() {
    if (instance_ && !instance_->IsDestroyPending() && !instance_->gameObject()->IsDestroyPending()) return instance_;
    RegisterTemplate();
    eng::Prefab made = eng::Resources::LoadTemplate(kTemplatePath);
    eng::GameObject* object = made ? made.Instantiate() : nullptr;
    if (object == nullptr) {
        eng::Log::ErrorF("the talent level-up popup {0} is missing", kTemplatePath);
        return nullptr;
    }
    instance_ = object->GetComponent<QV_SkillLvUp>();
    return instance_;
}

void QV_SkillLvUp::Awake() {
    QV_PopBase::Awake();
    instance_ = this;
    GoScreenSpace();
}

void QV_SkillLvUp::OnDestroy() {
    QV_PopBase::OnDestroy();
    // Cleared only by its owner, so the late end of an old popup does not drop a newer one.
    if (instance_ == this) instance_ = nullptr;
}

std::string QV_SkillLvUp::HighlightFirstWord(const std::string& desc) {
    std::istringstream words(desc);
    std::string word;
    std::string out;
    bool first = true;
    // Reading by words drops line breaks and repeated blanks: "+5%  attack" becomes
    // "<color=green>+5%</color> attack " with a blank at the end, and an empty text stays empty.
    while (words >> word) {
        out += first ? "<color=green>" + word + "</color> " : word + " ";
        first = false;
    }
    return out;
}

void QV_SkillLvUp::Setup(int passiveId) {
    if (PassiveName) PassiveName->SetText(GetTextUtils::GetPassiveName(passiveId));
    if (PassiveIcon) {
        if (QV_StaticImage* images = QV_StaticImage::instance()) PassiveIcon->SetSprite(images->GetPassiveSprite(passiveId));
    }
    if (PassiveDesc) PassiveDesc->SetText(HighlightFirstWord(GetTextUtils::GetPassiveDesc(passiveId)));
    QV_SoundUtils::PlayLvUpZoom();
}

void QV_SkillLvUp::PressExit() {
    // The popup lives on for kCloseSeconds after the first press, and further presses in that time
    // must not restart the clip or schedule a second destruction.
    if (closing_) return;
    closing_ = true;
    if (animations) animations->Play("PopupItem_Off");
    eng::Tween::DelayedCall(gameObject(), kCloseSeconds, [this] { DestroyObject(); });
}

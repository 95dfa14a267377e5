/*
 * Tells the player how many gems are lacking for a price. instance() finds or makes the popup, and
 * Setup_Gem() stores the price, shows the popup and fills its labels from the player's current
 * gems. PressClose() leaves through the base's Exit(), and the hook set in Awake() then runs the
 * opener's callBack_exit.
 */
#include "screens/shop/QV_Insufficient.h"

#include <algorithm>
#include <string>

#include "battle/effects/QV_SoundUtils.h"
#include "data/profile/HalvoUtils.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

// Above the revive popup and the result page it may be opened from.
constexpr int kSortingOrder = 30400;

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// Replaces every mark in the text: "<VALUE> of <VALUE>" with "5" becomes "5 of 5". The search
// resumes behind the inserted value, so a value containing the mark could not make it loop
// forever.
std::string WithValue(std::string text, const std::string& value) {
    const std::string mark = "<VALUE>";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
               eng::Color color = eng::Color::white()) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize, color);
}

}  // namespace

// A box of 560 x 360 layout units in the middle: it fits the 1280 x 720 landscape layout and
// the 720 x 1280 portrait one.
void QV_Insufficient::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, kSortingOrder);
        auto* anim = root.AddComponent<eng::Animation>();
        anim->AddClip(eng::AnimationClipData::Make(kOpenClip, 0.25f));
        anim->AddClip(MakeOutClip());
        auto* popup = root.AddComponent<QV_Insufficient>();
        popup->animations = anim;
        eng::Transform* top = root.transform();
        // the shade takes the presses that miss the box
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {560, 360});
        popup_layout::AddImage(box, eng::Color(0.15f, 0.2f, 0.32f, 0.97f));
        popup->title = Label(box, "Title", {0, 125}, {520, 60}, 36);
        popup->priceLabel = Label(box, "Price", {0, 50}, {520, 56}, 30, eng::Color(1.0f, 0.85f, 0.3f, 1));
        popup->missingLabel = Label(box, "Missing", {0, -15}, {520, 56}, 26);
        // The listener holds a handle, which tests false once the popup is destroyed.
        eng::Handle<QV_Insufficient> self = popup;
        popup->closeButton = popup_layout::AddButton(popup_layout::Place("Close", box, {0.5f, 0.5f}, {0, -115}, {240, 80}),
                                                     eng::Color(0.7f, 0.2f, 0.2f, 1), Text(kCloseText));
        popup->closeButton->onClick.AddListener([self] {
            if (self) self->PressClose();
        });
    });
}

QV_Insufficient* QV_Insufficient::instance() {
    // Must be read before Instance(), which may create the popup. GoScreenSpace() then runs only
    // for a new popup and not when a live one is reused.
    const bool made = !Current();
    QV_Insufficient* popup = on_demand::Instance<QV_Insufficient>();
    if (made && popup) popup->GoScreenSpace();
    return popup;
}

QV_Insufficient* QV_Insufficient::Current() { return on_demand::Live<QV_Insufficient>(); }

void QV_Insufficient::Awake() {
    QV_PopBase::Awake();
    // the base runs this as the popup goes, however it was closed
    callbackOnExit = [this] {
        // The callback is looked up when the popup goes, not when this hook is set, so an opener
        // can assign it after Awake() has run.
        if (callBack_exit) callBack_exit();
    };
}

// The gem count is read afresh on each call and the result is never negative: a price of 50 with
// 30 gems gives 20, with 80 gems it gives 0.
int QV_Insufficient::MissingGems() const { return std::max(0, price - HalvoUtils::PlayerGem()); }

void QV_Insufficient::Setup_Gem(int gems) {
    // A negative request counts as 0. The price has to be stored before the labels are filled,
    // because MissingGems() reads it.
    price = std::max(0, gems);
    Show();
    QV_SoundUtils::PlayOpenMenu();
    if (title) title->SetText(Text(kTitleText));
    if (priceLabel)
        priceLabel->SetText(std::to_string(HalvoUtils::PlayerGem()) + " / " + std::to_string(price));
    if (missingLabel) missingLabel->SetText(WithValue(Text(kMissingText), std::to_string(MissingGems())));
}

void QV_Insufficient::PressClose() {
    // Further presses while the popup is on its way out are ignored, so the sound and Exit() are
    // not repeated.
    if (closed_) return;
    closed_ = true;
    QV_SoundUtils::PlayCloseMenu();
    Exit();
}

void QV_Insufficient::OnDestroy() {
    on_demand::Forget(this);
    QV_PopBase::OnDestroy();
}

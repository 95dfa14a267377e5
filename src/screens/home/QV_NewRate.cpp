/*
 * Builds and runs a popup of three panels that occupy the same place and are shown one at a time.
 * RegisterTemplate lays out the panels and wires their buttons. A press then either swaps the
 * panel through ShowStep or leaves through GoRating or GoEmail. Both of those end in ClosePage,
 * which sets closing_, and both test that flag on entry, so a second press during the closing
 * animation neither pays again nor opens another link.
 */
#include "screens/home/QV_NewRate.h"

#include <cstdio>

#include "battle/effects/QV_SoundUtils.h"
#include "data/content/GameItem.h"
#include "data/profile/InventoryDataManager.h"
#include "data/settings/OutsideAddresses.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/home/HomeTopBanner.h"
#include "screens/ui/QV_ItemGet.h"
#include "screens/ui/QV_PopBase.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

namespace {

namespace pl = popup_layout;
std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

// The step fills the panel and its text sits above the centre, from 35 to 145 units up. The
// choices are added at -90 and reach up to -52, so the two do not overlap.
eng::GameObject* Step(eng::Transform* panel, const char* name, int textId) {
    eng::RectTransform* step = pl::Stretch(name, panel);
    eng::Text* line = pl::AddText(pl::Place("Line", step, {0.5f, 0.5f}, {0, 90}, {560, 110}), 30, eng::TextAnchor::MiddleCenter);
    line->SetText(Text(textId));
    return step->gameObject();
}

eng::Button* Choice(eng::Transform* step, const char* name, eng::Vector2 offset, int textId, eng::Color color) {
    eng::Button* button = pl::AddButton(pl::Place(name, step, {0.5f, 0.5f}, offset, {220, 76}), color);
    pl::AddText(pl::Stretch("Caption", eng::RectTransform::Of(button->transform())), 28, eng::TextAnchor::MiddleCenter)->SetText(Text(textId));
    return button;
}

}  // namespace

void QV_NewRate::RegisterTemplate() {
    // A template already present under this path is kept, so calling this again changes nothing.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        pl::MakeCanvas(root, QV_PopBase::kFirstLayer);
        eng::Animation* anim = QV_PopBase::AddClipPlayer(root);
        // The clip lasts as long as the delay ClosePage gives to Destroy; change both through
        // kCloseSeconds, or the popup vanishes early or lingers.
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        root.AddComponent<HomePopupGuard>();
        auto* popup = root.AddComponent<QV_NewRate>();
        popup->animation = anim;
        eng::Transform* at = root.transform();
        pl::AddImage(pl::Stretch("Back", at), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* panel = pl::Place("Panel", at, {0.5f, 0.5f}, {0, 0}, {620, 400});
        pl::AddImage(panel, eng::Color(0.15f, 0.2f, 0.32f, 1));
        pl::KeepInside(panel);
        const eng::Color yes{0.2f, 0.6f, 0.3f, 1}, no{0.55f, 0.3f, 0.3f, 1};
        eng::GameObject* s1 = Step(panel, "Step1", 3280);
        Choice(s1->transform(), "Like", {-130, -90}, 3281, yes)->onClick.AddListener([popup] { popup->Like(); });
        Choice(s1->transform(), "DontLike", {130, -90}, 3282, no)->onClick.AddListener([popup] { popup->DontLike(); });
        eng::GameObject* s2 = Step(panel, "Step2", 3283);
        Choice(s2->transform(), "Rate", {0, -90}, 3284, yes)->onClick.AddListener([popup] { popup->GoRating(); });
        eng::GameObject* s3 = Step(panel, "Step3", 3285);
        Choice(s3->transform(), "Mail", {0, -90}, 3286, yes)->onClick.AddListener([popup] { popup->GoEmail(); });
        // Step1 alone stays active, so the popup opens on the question without a call to ShowStep.
        s2->SetActive(false);
        s3->SetActive(false);
        popup->step1 = s1;
        popup->step2 = s2;
        popup->step3 = s3;
    });
}

QV_NewRate* QV_NewRate::instance() { return on_demand::Instance<QV_NewRate>(); }

bool QV_NewRate::IsOpen() { return on_demand::Live<QV_NewRate>() != nullptr; }

// Switches one panel on and the other two off, then restarts the animation. A number outside 1 to
// 3 would leave an empty panel.
void QV_NewRate::ShowStep(int step) {
    if (step1) step1->SetActive(step == 1);
    if (step2) step2->SetActive(step == 2);
    if (step3) step3->SetActive(step == 3);
    if (animation) animation->Play();
}

void QV_NewRate::Like() { ShowStep(2); }

void QV_NewRate::DontLike() { ShowStep(3); }

void QV_NewRate::GoRating() {
    if (closing_) return;
    OutsideAddresses::Open("rating page", OutsideAddresses::Current().ratingPage);
    // the gems do not wait on the store page: granted whether or not it opened
    InventoryDataManager::AddItemToInventory(kGemId, kGems, RarityType::NoRank);
    QV_ItemGet::instance()->SetupGem(kGems);
    // Redrawn after the grant, so that the banner reads the new gem total.
    if (HomeTopBanner::instance) HomeTopBanner::instance->InitTopBanner();
    ClosePage();
}

std::string QV_NewRate::MailLink(const std::string& address) {
    // Letters, digits and - _ . ~ pass unchanged and other bytes become % and two hex digits, so
    // "Hello!" gives "Hello%21". The loop takes unsigned char because isalnum must not be given a
    // negative value, which a byte of a UTF-8 character could be.
    auto encode = [](const std::string& text) {
        std::string out;
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                // Room for the percent sign, two digits and the closing zero.
                char hex[4];
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
        return out;
    };
    return "mailto:" + address + "?subject=" + encode(kMailSubject) + "&body=" + encode(kMailBody);
}

void QV_NewRate::GoEmail() {
    if (closing_) return;
    const std::string& address = OutsideAddresses::Current().feedbackMail;
    // An empty address is passed on as it is; through MailLink it would become a mailto link
    // without a recipient and no longer look empty.
    OutsideAddresses::Open("feedback mail", address.empty() ? address : MailLink(address));
    ClosePage();
}

void QV_NewRate::ClosePage() {
    if (closing_) return;
    // Set before the delayed Destroy, because the object stays alive for kCloseSeconds and can
    // still receive presses.
    closing_ = true;
    QV_SoundUtils::PlayClickAndCloseMenu();
    if (animation) animation->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

void QV_NewRate::OnDestroy() { on_demand::Forget(this); }

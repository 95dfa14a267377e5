/*
 * Builds the promo-code form by code and passes on what the player types. Build lays out the
 * field, the button and the answer line under the given root and ties the button's press to
 * OnClickClaim. The claim reports back through a callback with a text id, and that text goes to
 * the answer line if the panel still exists.
 */
#include "screens/home/QV_GetPromoCodePanel.h"

#include "battle/effects/QV_SoundUtils.h"
#include "data/services/QV_GetPromoCode.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace pl = popup_layout;

QV_GetPromoCodePanel* QV_GetPromoCodePanel::Build(eng::GameObject& root, std::vector<std::pair<FontPro*, int>>& texts) {
    auto* panel = root.AddComponent<QV_GetPromoCodePanel>();
    eng::Transform* at = root.transform();
    eng::RectTransform* field = pl::Place("inputCode", at, {0.5f, 0.5f}, {-90, 40}, {400, 64});
    eng::Image* frame = pl::AddImage(field, eng::Color(0.95f, 0.95f, 0.97f, 1));
    eng::Text* typed = pl::AddText(pl::Place("Text", field, {0.5f, 0.5f}, {0, 0}, {380, 60}), 28, eng::TextAnchor::MiddleLeft,
                                   eng::Color(0.1f, 0.1f, 0.15f, 1));
    // what the player types is shown as typed, never read as markup
    typed->SetSupportRichText(false);
    eng::Text* hint = pl::AddText(pl::Place("Placeholder", field, {0.5f, 0.5f}, {0, 0}, {380, 60}), 24,
                                  eng::TextAnchor::MiddleLeft, eng::Color(0.5f, 0.5f, 0.55f, 1));
    hint->SetText(GameLanguageManager::GetStringById(QV_GetPromoCode::kEmptyText));
    auto* input = field->gameObject()->AddComponent<eng::InputField>();
    input->SetTargetGraphic(frame);
    input->SetTextComponent(typed);
    input->SetPlaceholder(hint);
    // The field takes its limit from the claim service, so typing stops at the longest code the
    // service names.
    input->SetCharacterLimit(static_cast<int>(QV_GetPromoCode::kMaxCodeLength));
    input->SetContentType(eng::ContentType::Alphanumeric);
    panel->codeField = input;
    eng::Button* claim = pl::AddButton(pl::Place("Claim", at, {0.5f, 0.5f}, {220, 40}, {180, 64}), eng::Color(0.28f, 0.72f, 0.35f, 1));
    FontPro* caption = pl::CentredLabel(claim->transform(), "Caption", {0, 0}, {180, 64}, 26);
    caption->SetText(GameLanguageManager::GetStringById(250044));
    // The caller gets the caption with its text id and can write the label again from the table;
    // the placeholder is not on that list.
    texts.emplace_back(caption, 250044);
    claim->onClick.AddListener([panel] { panel->OnClickClaim(); });
    panel->answer = pl::CentredLabel(at, "Answer", {0, -50}, {600, 60}, 24);
    return panel;
}

void QV_GetPromoCodePanel::OnClickClaim() {
    QV_SoundUtils::PlayClick();
    // The callback holds a handle it can test, so an answer that arrives after the panel is gone
    // is dropped.
    eng::Handle<QV_GetPromoCodePanel> self = this;
    QV_GetPromoCode::Claim(codeField ? codeField->text() : std::string(), [self](int textId) {
        if (self && self->answer) self->answer->SetText(GameLanguageManager::GetStringById(textId));
    });
}

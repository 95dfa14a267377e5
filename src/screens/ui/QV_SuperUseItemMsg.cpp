/*
 * Offers an item for use with a picture, a text and two buttons. ShowMsg stores the action along
 * with the content; the use button runs it and then closes, while the close button goes straight
 * to closing. Closing is shared with QV_SuperMsg through CloseBox, which is why the template
 * registers that class's clip name and length.
 */
#include "screens/ui/QV_SuperUseItemMsg.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/QV_SuperMsg.h"

void QV_SuperUseItemMsg::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, 30500);
        auto* box = root.AddComponent<QV_SuperUseItemMsg>();
        auto* anim = root.AddComponent<eng::Animation>();
        // The name must match the one PressExit passes to CloseBox, or the clip asked for would
        // not be the one added here.
        anim->AddClip(eng::AnimationClipData::Make(QV_SuperMsg::kCloseClip, QV_SuperMsg::kCloseSeconds));
        box->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        box->icon = popup_layout::AddImage(popup_layout::Place("Icon", root.transform(), {0.5f, 0.7f}, {0, 0}, {140, 140}),
                                           eng::Color::white());
        eng::GameObject* label = popup_layout::Place("Desc", root.transform(), {0.5f, 0.45f}, {0, 0}, {900, 200})->gameObject();
        box->desc = label->AddComponent<FontPro>();
        box->desc->SetAlignment(eng::TextAnchor::MiddleCenter);
        popup_layout::AddButton(popup_layout::Place("Use", root.transform(), {0.65f, 0.2f}, {0, 0}, {240, 80}),
                                eng::Color(0.2f, 0.6f, 0.2f, 1))
            ->onClick.AddListener([box] { box->PressUse(); });
        popup_layout::AddButton(popup_layout::Place("Close", root.transform(), {0.35f, 0.2f}, {0, 0}, {240, 80}),
                                eng::Color(0.5f, 0.5f, 0.5f, 1))
            ->onClick.AddListener([box] { box->PressExit(); });
    });
}

QV_SuperUseItemMsg* QV_SuperUseItemMsg::instance() { return on_demand::Instance<QV_SuperUseItemMsg>(); }

void QV_SuperUseItemMsg::OnDestroy() {
    // Leaves the handle alone when a newer copy has taken this one's place during the closing
    // time.
    on_demand::Forget(this);
}

void QV_SuperUseItemMsg::ShowMsg(const std::string& sprite, int textId, std::function<void()> action) {
    // The id is turned into text once, at this call; the box keeps no id to look up again later.
    ShowMsg(sprite, GameLanguageManager::GetStringById(textId), std::move(action));
}

void QV_SuperUseItemMsg::ShowMsg(const std::string& sprite, const std::string& text, std::function<void()> action) {
    if (desc) desc->SetText(text);
    if (icon) icon->SetSprite(sprite);
    // Replaces the action of an earlier call that was not used. An empty action is accepted, and
    // the use button then just closes the box.
    _UseAction = std::move(action);
}

void QV_SuperUseItemMsg::PressUse() {
    // forgotten before it runs, so a second press within the closing time uses nothing more
    if (std::function<void()> use = std::move(_UseAction)) {
        // A moved-from std::function is left in an unspecified state, so the move alone does not
        // guarantee that the member is empty.
        _UseAction = nullptr;
        // Runs before PressExit, so the box is not yet marked for destruction while the action is
        // at work.
        use();
    }
    PressExit();
}

void QV_SuperUseItemMsg::PressExit() {
    QV_SuperMsg::CloseBox(*this, animations.get(), QV_SuperMsg::kCloseClip, QV_SuperMsg::kCloseSeconds);
}

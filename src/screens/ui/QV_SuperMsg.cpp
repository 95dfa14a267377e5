/*
 * Fills and closes a message box with one regular button and an optional second one. The ShowMsg
 * forms set the texts, and those taking an action store it; ShowSpMsg also reveals the second
 * button with its own title and action. Pressing either button runs that button's stored action
 * once and then closes the box through CloseBox, which rating boxes use too. The object outlives
 * the press by the length of the closing clip.
 */
#include "screens/ui/QV_SuperMsg.h"

#include "battle/effects/QV_SoundUtils.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace {

FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 anchor, eng::Vector2 size) {
    eng::GameObject* go = popup_layout::Place(name, parent, anchor, {0, 0}, size)->gameObject();
    auto* label = go->AddComponent<FontPro>();
    label->SetAlignment(eng::TextAnchor::MiddleCenter);
    return label;
}

// Runs a stored action once: it is forgotten before it runs, so a second press finds none.
void RunOnce(std::function<void()>& action) {
    // A moved-from function is in an unspecified state, so it is cleared explicitly. Clearing
    // before the run also means that an action stored by the running one is kept.
    if (!action) return;
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
}

}  // namespace

// Works on any behaviour, with or without a clip player. The destruction is delayed by `seconds`
// so the clip can be seen; until then the box still exists and can be pressed, so callers have to
// cope with a repeated press.
void QV_SuperMsg::CloseBox(eng::Behaviour& box, eng::Animation* animations, const char* clip, float seconds) {
    QV_SoundUtils::PlayCloseMenu();
    if (animations) animations->Play(clip);
    eng::Object::Destroy(box.gameObject(), seconds);
}

void QV_SuperMsg::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        // Below the toast at 32000 and the loading overlay at 32767, which therefore stay visible
        // over the box.
        popup_layout::MakeCanvas(root, 30500);
        auto* box = root.AddComponent<QV_SuperMsg>();
        auto* anim = root.AddComponent<eng::Animation>();
        // The clip has the same length as the delay that OnlyExit hands to CloseBox, so the box
        // goes when the clip ends.
        anim->AddClip(eng::AnimationClipData::Make(kCloseClip, kCloseSeconds));
        box->animations = anim;
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        box->title = Label(root.transform(), "Title", {0.5f, 0.75f}, {900, 80});
        box->desc = Label(root.transform(), "Desc", {0.5f, 0.5f}, {900, 260});
        // On the 1280-wide layout the button centres are at 448 and 832; at 240 wide each, a gap
        // of 144 remains between them.
        eng::Button* close = popup_layout::AddButton(
            popup_layout::Place("Close", root.transform(), {0.35f, 0.2f}, {0, 0}, {240, 80}), eng::Color(0.2f, 0.6f, 0.2f, 1));
        close->onClick.AddListener([box] { box->PressExit(); });
        eng::RectTransform* sp = popup_layout::Place("SpButton", root.transform(), {0.65f, 0.2f}, {0, 0}, {240, 80});
        popup_layout::AddButton(sp, eng::Color(0.8f, 0.5f, 0.1f, 1))->onClick.AddListener([box] { box->OnClickSpButton(); });
        box->spTitle = Label(sp, "SpTitle", {0.5f, 0.5f}, {230, 70});
        box->spButton = sp->gameObject();
        // Hidden until ShowSpMsg turns it on, so a plain message offers one button.
        sp->gameObject()->SetActive(false);
    });
}

QV_SuperMsg* QV_SuperMsg::instance() { return on_demand::Instance<QV_SuperMsg>(); }

void QV_SuperMsg::OnDestroy() {
    on_demand::Forget(this);
}

void QV_SuperMsg::ShowMsg(const std::string& text, const std::string& titleText, std::function<void()> action) {
    if (title) title->SetText(titleText);
    if (desc) desc->SetText(text);
    // Replaces any earlier action, and an empty one clears it, so the button then only closes the
    // box.
    callback = std::move(action);
}

void QV_SuperMsg::ShowMsg(int textId, int titleId, std::function<void()> action) {
    ShowMsg(GameLanguageManager::GetStringById(textId), GameLanguageManager::GetStringById(titleId), std::move(action));
}

void QV_SuperMsg::ShowMsg(int textId) { ShowMsg(GameLanguageManager::GetStringById(textId)); }

// Changes the texts only: a stored action stays in place, unlike in the form that takes one.
void QV_SuperMsg::ShowMsg(const std::string& text) {
    if (title) title->SetText(GameLanguageManager::GetStringById(kDefaultTitleId));
    if (desc) desc->SetText(text);
}

void QV_SuperMsg::ShowSpMsg(int textId, int titleId, int spTitleId, std::function<void()> action,
                            std::function<void()> spAction) {
    ShowMsg(textId, titleId, std::move(action));
    if (spButton) spButton->SetActive(true);
    if (spTitle) spTitle->SetText(GameLanguageManager::GetStringById(spTitleId));
    spCallBack = std::move(spAction);
}

void QV_SuperMsg::PressExit() {
    // The action runs before the closing starts, while the box is still fully there. The second
    // button's action is not run on this path.
    RunOnce(callback);
    OnlyExit();
}

void QV_SuperMsg::OnClickSpButton() {
    RunOnce(spCallBack);
    OnlyExit();
}

void QV_SuperMsg::OnlyExit() { CloseBox(*this, animations.get(), kCloseClip, kCloseSeconds); }

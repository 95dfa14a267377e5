/*
 * Fills the icons with random skills, keeps the list of marked ones and, once kToTake are marked,
 * runs the callback, adds the marked skills and closes. An icon's click goes through live() to
 * SelectedSkill, where all the deciding is done. SetCallBack has to come before the last mark,
 * because the choice completes only while a callback is held.
 */
#include "battle/skills/QV_Random9Skill.h"

#include <algorithm>

#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/QV_RandomGameSkillTemplates.h"
#include "battle/skills/StaticBattleSkill.h"

QV_Random9Skill_Select3* QV_Random9Skill_Select3::instance() {
    // A popup that is already closing counts as gone, so a new one is made beside it. Awake sets
    // instance_, which is why it is read again after Make.
    if (instance_ && !instance_->gameObject()->IsDestroyPending()) return instance_;
    skill_choice_templates::Make(kTemplatePath, "nine-skill choice");
    return instance_;
}

void QV_Random9Skill_Select3::Awake() { instance_ = this; }

void QV_Random9Skill_Select3::OnDestroy() {
    // A closing popup may be destroyed after its successor woke up, and must not clear the
    // successor's pointer.
    if (instance_ == this) instance_ = nullptr;
}

void QV_Random9Skill_Select3::Setup() {
    const std::vector<int> ids = StaticBattleSkill::Pool().keys();
    if (ids.empty()) {
        eng::Log::Warning("the nine-skill choice has an empty pool to fill its icons from");
        return;
    }
    // Each icon draws on its own, so the same skill can appear on several icons.
    for (const auto& icon : skillsIcon)
        if (icon) icon->FillData(ids[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(ids.size())))]);
}

void QV_Random9Skill_Select3::SelectedSkill(QV_Random9Skill_Select3_SkillIcon* icon) {
    if (!icon) return;
    auto at = std::find_if(selectedSkillIcon.begin(), selectedSkillIcon.end(),
                           [icon](const auto& h) { return h.get() == icon; });
    if (at != selectedSkillIcon.end())
        selectedSkillIcon.erase(at);
    else
        selectedSkillIcon.push_back(icon);
    for (const auto& each : skillsIcon) {
        if (!each || !each->Shiny) continue;
        const bool marked = std::any_of(selectedSkillIcon.begin(), selectedSkillIcon.end(),
                                        [&](const auto& h) { return h.get() == each.get(); });
        each->Shiny->SetActive(marked);
    }
    if (static_cast<int>(selectedSkillIcon.size()) < kToTake || !callback) return;
    // Moving the callback out also works as a latch: a click during the closing animation finds it
    // empty and cannot take the skills a second time.
    auto run = std::move(callback);
    callback = nullptr;
    run();
    for (const auto& marked : selectedSkillIcon)
        if (marked) BattleSkillManager::AddSkill(marked->mySkillId);
    Exit();
}

void QV_Random9Skill_Select3::Exit() {
    if (animations) animations->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

void QV_Random9Skill_Select3_SkillIcon::FillData(int skillId) {
    mySkillId = skillId;
    if (skillSprite) skillSprite->SetSprite(QV_RandomGameSkill::getSprite(skillId));
    if (SkillName) SkillName->SetText(QV_RandomGameSkill::getName(skillId));
}

void QV_Random9Skill_Select3_SkillIcon::OnClickMe() {
    if (QV_Random9Skill_Select3* popup = QV_Random9Skill_Select3::live()) popup->SelectedSkill(this);
}

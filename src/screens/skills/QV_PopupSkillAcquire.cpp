/*
 * Shows a skill with its icon, name and a description that carries the value for its level.
 * Instance finds or makes the popup, relying on Awake to record it, and Init then fills it for one
 * skill and returns it for further calls.
 */
#include "screens/skills/QV_PopupSkillAcquire.h"

#include "battle/skills/QV_RandomGameSkillTemplates.h"
#include "data/text/GameLanguageManager.h"

QV_PopupSkillAcquire* QV_PopupSkillAcquire::Instance() {
    // A popup already marked for destruction counts as gone, or the caller would fill one about to
    // vanish.
    if (instance_ && !instance_->gameObject()->IsDestroyPending()) return instance_;
    skill_choice_templates::Make(kTemplatePath, "skill acquire popup");
    // Awake sets this pointer while the popup is made; if none could be made, the result is null.
    return instance_;
}

void QV_PopupSkillAcquire::Awake() {
    QV_PopBase::Awake();
    instance_ = this;
    GoScreenSpace();
}

void QV_PopupSkillAcquire::OnDestroy() {
    QV_PopBase::OnDestroy();
    if (instance_ == this) instance_ = nullptr;
}

// The value grows linearly with the level: Strength at level 3 gives "+90", Blacksmith "+9%". A
// type outside the list gives an empty text.
std::string QV_PopupSkillAcquire::ValueText(QV_SkillTreeType type, int level) {
    switch (type) {
        case QV_SkillTreeType::Vitality:
        case QV_SkillTreeType::Endurance: return eng::Format("+{0}", level * 100);
        case QV_SkillTreeType::Strength: return eng::Format("+{0}", level * 30);
        case QV_SkillTreeType::Recover: return eng::Format("+{0}", level * 50);
        case QV_SkillTreeType::Defense: return eng::Format("+{0}", level * 25);
        case QV_SkillTreeType::Accuracy:
        case QV_SkillTreeType::Gold_Miner: return eng::Format("+{0}%", level * 10);
        case QV_SkillTreeType::Blacksmith: return eng::Format("+{0}%", level * 3);
        case QV_SkillTreeType::Agile: return eng::Format("+{0}%", level);
    }
    return {};
}

QV_PopupSkillAcquire* QV_PopupSkillAcquire::Init(QV_SkillTreeType type, int level) {
    const int t = static_cast<int>(type);
    // Types count from 1 and sprites from 0. A type without a sprite leaves the icon as it was.
    if (skillIcon && t >= 1 && t <= static_cast<int>(skillSprites.size())) skillIcon->SetSprite(skillSprites[t - 1]);
    if (skillName) skillName->SetText(GameLanguageManager::GetStringById(2110 + t));
    if (desc) {
        // Names and descriptions lie ten ids apart: type 3 reads 2113 and 2123.
        std::string text = GameLanguageManager::GetStringById(2120 + t);
        const std::string value = ValueText(type, level);
        for (size_t at = text.find("<VALUE>"); at != std::string::npos; at = text.find("<VALUE>", at + value.size()))
            text.replace(at, 7, value);
        desc->SetText(text);
    }
    return this;
}

/*
 * Shows one battle skill or one passive talent in a popup and closes it again. Instance hands out
 * the live popup or makes one, a Setup overload records the id and its kind and starts the opening
 * animation, and Fill turns that record into icon, name and description. PassiveDescription is
 * static, so the panel inside a page gets its text from the same place as the popup.
 */
#include "screens/skills/QV_PopupSkillInfo.h"

#include "platform/tween/Tween.h"
#include "data/rules/QV_Formula.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/QV_RandomGameSkillTemplates.h"
#include "data/text/GameLanguageManager.h"

namespace {
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

QV_PopupSkillInfo* QV_PopupSkillInfo::Instance() {
    // A popup waiting to be destroyed still has a valid pointer, so both the component and its
    // object are checked before it is reused.
    if (instance_ && !instance_->IsDestroyPending() && !instance_->gameObject()->IsDestroyPending()) return instance_;
    eng::GameObject* object = skill_choice_templates::Make(kTemplatePath, "skill information popup");
    instance_ = object ? object->GetComponent<QV_PopupSkillInfo>() : nullptr;
    return instance_;
}

void QV_PopupSkillInfo::Awake() {
    QV_PopBase::Awake();
    instance_ = this;
}

void QV_PopupSkillInfo::OnDestroy() {
    QV_PopBase::OnDestroy();
    // a destroyed popup counts as none, so the next use makes a new one
    if (instance_ == this) instance_ = nullptr;
}

std::string QV_PopupSkillInfo::PassiveDescription(int passiveId) {
    // The number is put into the text as it comes: for talent 3 the text is string 912003, with
    // each "<VALUE>" replaced.
    const float value = QV_Formula::GetCurrentPassiveEffect(static_cast<QV_PassiveType>(passiveId), 0);
    return ReplaceAll(GameLanguageManager::GetStringById(912000 + passiveId), "<VALUE>", eng::Format("{0}", value));
}

std::string QV_PopupSkillInfo::PassiveSprite(int passiveId) {
    return eng::Format("Sprites/QV_Passive/Passive_{0}", passiveId);
}

void QV_PopupSkillInfo::Setup(int skillId) {
    isSkill = true;
    skill_id = skillId;
    PlayAnimation();
    Fill();
}

void QV_PopupSkillInfo::Setup(QV_PassiveType passive) {
    isPassive = true;
    passive_id = passive;
    PlayAnimation();
    Fill();
}

void QV_PopupSkillInfo::Fill() {
    if (isSkill) {
        if (skillImage) skillImage->SetSprite(QV_RandomGameSkill::getSprite(skill_id));
        if (skillName) skillName->SetText(QV_RandomGameSkill::getName(skill_id));
        if (skillDesc) skillDesc->SetText(QV_RandomGameSkill::getDes(skill_id));
    }
    if (isPassive) {
        const int id = static_cast<int>(passive_id);
        if (skillImage) skillImage->SetSprite(PassiveSprite(id));
        if (skillName) skillName->SetText(GameLanguageManager::GetStringById(911000 + id));
        if (skillDesc) skillDesc->SetText(PassiveDescription(id));
    }
}

void QV_PopupSkillInfo::DestroyNow() {
    if (animations) animations->Play("PopupItem_Off");
    // The object has to outlive the start of the off clip, so its destruction waits 0.12 seconds.
    eng::Tween::DelayedCall(gameObject(), kDestroyNowSeconds, [this] { DestroyObject(); });
}

void QV_PopupSkillInfo_SuperSimple::dataInput(int passiveId) {
    if (skillName) skillName->SetText(GameLanguageManager::GetStringById(911000 + passiveId));
    if (skillDesc) skillDesc->SetText(QV_PopupSkillInfo::PassiveDescription(passiveId));
}

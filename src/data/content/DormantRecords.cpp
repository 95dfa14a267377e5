/*
 * Copies saved-record objects field by field and renders each one as a single run of text. Every
 * copyFrom takes a base-class pointer, checks with dynamic_cast that it points to a record of its
 * own class, and otherwise leaves the target as it was. The toString methods write the fields in a
 * fixed order without separators, with floating-point values going through NumberText. Both halves
 * list their fields by hand, so a field added to a class has to be added to each.
 */
#include "data/content/DormantRecords.h"

#include "data/profile/NumberText.h"

namespace {

// The digits simply run on: {12, 3} gives "123" and so does {1, 23}, so the fields cannot be told
// apart from the text alone. The braced list refuses a double, as that would be a narrowing
// conversion.
std::string Join(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values) text += std::to_string(value);
    return text;
}

}  // namespace

void GameSkill::copyFrom(const IContent* copyTarget) {
    const auto* source = dynamic_cast<const GameSkill*>(copyTarget);
    // A null argument ends here too, since dynamic_cast of a null pointer yields null.
    if (source == nullptr) return;
    skillId = source->skillId;
    skillPositionInPlayer = source->skillPositionInPlayer;
    skillLv = source->skillLv;
    skillType = source->skillType;
    skillEffectType = source->skillEffectType;
    skillEffectValue = source->skillEffectValue;
    skillExp = source->skillExp;
    skillRare = source->skillRare;
    skillUnlockReq = source->skillUnlockReq;
    skillUnlockLv = source->skillUnlockLv;
}

std::string GameSkill::toString() const {
    return Join({skillId, skillPositionInPlayer, skillLv, skillType, skillEffectType, skillEffectValue, skillExp,
                 skillRare, skillUnlockReq, skillUnlockLv});
}

void GameCombo::copyFrom(const IContent* copyTarget) {
    const auto* source = dynamic_cast<const GameCombo*>(copyTarget);
    if (source == nullptr) return;
    gameComboId = source->gameComboId;
    gameComboName = source->gameComboName;
    gameComboDesc = source->gameComboDesc;
    gameComboType = source->gameComboType;
    gameComboSubType = source->gameComboSubType;
    gameComboEffect = source->gameComboEffect;
    gameComboChance = source->gameComboChance;
    gameComboConstant = source->gameComboConstant;
}

// With id 7, name "A", description "B", type 1 and subtype 2 the text starts "7AB12"; the three
// fractional values follow.
std::string GameCombo::toString() const {
    return std::to_string(gameComboId) + gameComboName + gameComboDesc + Join({gameComboType, gameComboSubType}) +
           NumberText(gameComboEffect) + NumberText(gameComboChance) + NumberText(gameComboConstant);
}

void GameQuestCounter::copyFrom(const IContent* copyTarget) {
    // A GameTask has fields of the same names but is an unrelated class, so it is turned away
    // here.
    const auto* source = dynamic_cast<const GameQuestCounter*>(copyTarget);
    if (source == nullptr) return;
    gameTaskReqId = source->gameTaskReqId;
    gameTaskReqNumber = source->gameTaskReqNumber;
    gameQuestCounterType = source->gameQuestCounterType;
}

std::string GameQuestCounter::toString() const {
    return Join({gameTaskReqId, gameTaskReqNumber}) + QuestCounterTypeName(gameQuestCounterType);
}

void GameTask::copyFrom(const IContent* copyTarget) {
    const auto* source = dynamic_cast<const GameTask*>(copyTarget);
    if (source == nullptr) return;
    gameTaskReqId = source->gameTaskReqId;
    gameTaskReqNumber = source->gameTaskReqNumber;
}

std::string GameTask::toString() const { return Join({gameTaskReqId, gameTaskReqNumber}); }

void GameEffect::copyFrom(const IContent* copyTarget) {
    const auto* source = dynamic_cast<const GameEffect*>(copyTarget);
    if (source == nullptr) return;
    effectId = source->effectId;
    effectValue = source->effectValue;
}

std::string GameEffect::toString() const { return EffectTypeName(effectId) + NumberText(effectValue); }

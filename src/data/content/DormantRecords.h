/*
 * Declares plain data holders whose fields are public and also reachable through getters and
 * setters. The setters store what they are given without range checks, so a caller that needs
 * limits has to apply them first. Each class overrides copyFrom, which lets code holding only an
 * IContent pointer fill a record, provided the object behind the pointer is of the matching class.
 * The classes are siblings under AbstractContent and do not refer to one another.
 */
#pragma once
// Saved-record classes of content that no feature creates, stores or reads at present: a skill,
// a skill combination, a quest requirement with its counter, a task requirement and an item
// effect. Each copies another record of its class and has a plain text form.
#include <string>

#include "data/types/QuestCounterType.h"
#include "data/content/ItemEnums.h"
#include "data/profile/AbstractContent.h"

// All fields are whole numbers starting at 0, so a fresh record has the text "0000000000", one
// digit for each field. The same field order is used in copyFrom and toString, and keeping it
// makes the two easy to compare when a field is added.
class GameSkill : public AbstractContent {
public:
    int skillId = 0;
    int skillPositionInPlayer = 0;
    int skillLv = 0;
    int skillType = 0;
    int skillEffectType = 0;
    int skillEffectValue = 0;
    int skillExp = 0;
    int skillRare = 0;
    int skillUnlockReq = 0;
    int skillUnlockLv = 0;

    int getSkillId() const { return skillId; }
    void setSkillId(int value) { skillId = value; }
    int getSkillPositionInPlayer() const { return skillPositionInPlayer; }
    void setSkillPositionInPlayer(int value) { skillPositionInPlayer = value; }
    int getSkillLv() const { return skillLv; }
    void setSkillLv(int value) { skillLv = value; }
    int getSkillType() const { return skillType; }
    void setSkillType(int value) { skillType = value; }
    int getSkillEffectType() const { return skillEffectType; }
    void setSkillEffectType(int value) { skillEffectType = value; }
    int getSkillEffectValue() const { return skillEffectValue; }
    void setSkillEffectValue(int value) { skillEffectValue = value; }
    int getSkillExp() const { return skillExp; }
    void setSkillExp(int value) { skillExp = value; }
    int getSkillRare() const { return skillRare; }
    void setSkillRare(int value) { skillRare = value; }
    int getSkillUnlockReq() const { return skillUnlockReq; }
    void setSkillUnlockReq(int value) { skillUnlockReq = value; }
    int getSkillUnlockLv() const { return skillUnlockLv; }
    void setSkillUnlockLv(int value) { skillUnlockLv = value; }

    // Overwrites the fields listed above when the argument is a GameSkill; any other argument,
    // null included, leaves this record unchanged and reports nothing to the caller.
    void copyFrom(const IContent* copyTarget) override;
    std::string toString() const;
};

// Mixes whole numbers, texts and fractional values, which is why its text form is put together
// from several pieces instead of one list of integers.
class GameCombo : public AbstractContent {
public:
    int gameComboId = 0;
    std::string gameComboName;
    std::string gameComboDesc;
    int gameComboType = 0;
    int gameComboSubType = 0;
    double gameComboEffect = 0;
    double gameComboChance = 0;
    double gameComboConstant = 0;

    int getGameComboId() const { return gameComboId; }
    void setGameComboId(int value) { gameComboId = value; }
    // Returns a reference into this record: it stays valid only as long as the record does, and it
    // shows the new text after a later set or copyFrom.
    const std::string& getGameComboName() const { return gameComboName; }
    // Takes the text by value and moves it in, so a caller passing a temporary pays for no extra
    // copy.
    void setGameComboName(std::string value) { gameComboName = std::move(value); }
    const std::string& getGameComboDesc() const { return gameComboDesc; }
    void setGameComboDesc(std::string value) { gameComboDesc = std::move(value); }
    int getGameComboType() const { return gameComboType; }
    void setGameComboType(int value) { gameComboType = value; }
    int getGameComboSubType() const { return gameComboSubType; }
    void setGameComboSubType(int value) { gameComboSubType = value; }
    double getGameComboEffect() const { return gameComboEffect; }
    void setGameComboEffect(double value) { gameComboEffect = value; }
    double getGameComboChance() const { return gameComboChance; }
    void setGameComboChance(double value) { gameComboChance = value; }
    double getGameComboConstant() const { return gameComboConstant; }
    void setGameComboConstant(double value) { gameComboConstant = value; }

    void copyFrom(const IContent* copyTarget) override;
    std::string toString() const;
};

// Holds the same two numbers as GameTask plus a counter type, yet does not derive from it, so
// neither class can be copied into the other.
class GameQuestCounter : public AbstractContent {
public:
    int gameTaskReqId = 0;
    int gameTaskReqNumber = 0;
    // The cast gives a defined starting value, numeric 0, without depending on which enumerator
    // has that number.
    QuestCounterType gameQuestCounterType = static_cast<QuestCounterType>(0);

    int getGameTaskReqId() const { return gameTaskReqId; }
    void setGameTaskReqId(int value) { gameTaskReqId = value; }
    int getGameTaskReqNumber() const { return gameTaskReqNumber; }
    void setGameTaskReqNumber(int value) { gameTaskReqNumber = value; }
    QuestCounterType getGameQuestCounterType() const { return gameQuestCounterType; }
    void setGameQuestCounterType(QuestCounterType value) { gameQuestCounterType = value; }

    void copyFrom(const IContent* copyTarget) override;
    std::string toString() const;
};

// A record with requirement id 5 and number 10 has the text "510".
class GameTask : public AbstractContent {
public:
    int gameTaskReqId = 0;
    int gameTaskReqNumber = 0;

    int getGameTaskReqId() const { return gameTaskReqId; }
    void setGameTaskReqId(int value) { gameTaskReqId = value; }
    int getGameTaskReqNumber() const { return gameTaskReqNumber; }
    void setGameTaskReqNumber(int value) { gameTaskReqNumber = value; }

    void copyFrom(const IContent* copyTarget) override;
    std::string toString() const;
};

// Pairs an effect kind with its amount. The text form starts with the name of the kind, not its
// number, so it follows the name table behind EffectTypeName.
class GameEffect : public AbstractContent {
public:
    EffectType effectId = EffectType::None;
    float effectValue = 0.0f;

    EffectType getEffectId() const { return effectId; }
    void setEffectId(EffectType value) { effectId = value; }
    float getEffectValue() const { return effectValue; }
    void setEffectValue(float value) { effectValue = value; }

    void copyFrom(const IContent* copyTarget) override;
    std::string toString() const;
};

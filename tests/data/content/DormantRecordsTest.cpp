/*
 * Checks the text form and the copy rule of small content records: task, effect, quest counter,
 * combo and skill. Each test fills a record through its setters and compares toString, which joins
 * the fields with no separator. The copy checks also hand over a record of another class or null,
 * and the target must keep what it had.
 */
#include <gtest/gtest.h>

#include "data/content/DormantRecords.h"
#include "data/content/GameItem.h"

// With nothing between the numbers, 3 and 12 read "312", the same text that 31 and 2 would give.
TEST(GameTask, TextFormJoinsTheNumbers) {
    GameTask task;
    task.setGameTaskReqId(3);
    task.setGameTaskReqNumber(12);
    EXPECT_EQ(task.toString(), "312");
}

TEST(GameEffect, NewEffectAndItsText) {
    GameEffect effect;
    EXPECT_EQ(effect.getEffectId(), EffectType::None);
    EXPECT_EQ(effect.getEffectValue(), 0.0f);
    EXPECT_EQ(effect.toString(), "None0");
    effect.setEffectId(EffectType::CritDef);
    effect.setEffectValue(2.5f);
    EXPECT_EQ(effect.toString(), "CritDef2.5");
    // The value 77 has no name in the enum, so the number itself is printed and 2.5 follows it.
    effect.setEffectId(static_cast<EffectType>(77));
    EXPECT_EQ(effect.toString(), "772.5");
}

TEST(GameQuestCounter, TextFormEndsWithTheCounterName) {
    GameQuestCounter counter;
    counter.setGameTaskReqId(1);
    counter.setGameTaskReqNumber(5);
    counter.setGameQuestCounterType(QuestCounterType::Kill_Boomer_1);
    EXPECT_EQ(counter.toString(), "15Kill_Boomer_1");
}

TEST(GameCombo, TextFormAndCopy) {
    GameCombo combo;
    combo.setGameComboId(4);
    combo.setGameComboName("Rush");
    combo.setGameComboDesc("Twice");
    combo.setGameComboType(1);
    combo.setGameComboSubType(2);
    combo.setGameComboEffect(0.5);
    combo.setGameComboChance(25);
    combo.setGameComboConstant(1e20);
    // The pieces are 4, Rush, Twice, 1, 2, 0.5, 25 and 1E+20, in that order.
    EXPECT_EQ(combo.toString(), "4RushTwice120.5251E+20");
    GameCombo copy;
    copy.copyFrom(&combo);
    EXPECT_EQ(copy.toString(), combo.toString());
}

TEST(GameSkill, CopyTakesEveryFieldFromItsOwnClassOnly) {
    GameSkill skill;
    skill.setSkillId(9);
    skill.setSkillUnlockLv(30);
    GameSkill copy;
    copy.copyFrom(&skill);
    EXPECT_EQ(copy.toString(), "90000000030");

    // A task and a null pointer are both ignored, so the id stays 9.
    GameTask task;
    task.setGameTaskReqId(8);
    copy.copyFrom(&task);
    copy.copyFrom(nullptr);
    EXPECT_EQ(copy.getSkillId(), 9);
    GameItem item;
    GameEffect effect;
    effect.setEffectValue(3);
    effect.copyFrom(&item);
    EXPECT_EQ(effect.getEffectValue(), 3.0f);
}

#pragma once
// The battle skills the current battle may offer: one pool entry per skill, with how many copies
// a run may hold and the inputs of its draw weight. Rebuilt for the battle's mode on every scene
// change; the draws read it and never change it.
#include <vector>

#include "data/types/BattleSkill.h"

// Skill entries keyed by skill id, enumerated in the order they were added (the draws and the
// starting skill of the natural-instincts hero depend on that order).
class BattleSkillPool {
public:
    void clear() { entries_.clear(); }
    // Adds the entry under its key; a key already present keeps its first entry.
    void Add(int key, const BattleSkill& entry);
    bool contains(int key) const { return find(key) != nullptr; }
    const BattleSkill* find(int key) const;
    BattleSkill* find(int key);
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<int> keys() const;
    const std::vector<BattleSkill>& entries() const { return entries_; }

private:
    std::vector<BattleSkill> entries_;
};

class StaticBattleSkill {
public:
    // Read through Pool() so that the first use builds it.
    static BattleSkillPool skillMap;
    // The pool, built for the current battle when nothing has built it yet.
    static const BattleSkillPool& Pool();

    // Rebuilds the pool for the current game mode and the areas the player has reached.
    static void MakeFakeSkillList();
    // The skills that reaching an area makes drawable (areas 2 to 7; empty for any other).
    static std::vector<MainSkillType> GetUnlockSkillWithArea(int area);
    static std::vector<MainSkillType> ForTimerAttackSkill();
    static std::vector<MainSkillType> ForFishGameSkill();

    static void AddSkill(int id, MainSkillType skillType);
    // A skill not in the pool is skipped: the special modes lack most of the skills named here.
    static void SetSkillMaxLevel(MainSkillType skill, int level);
    static void SetSkillDrawRate(MainSkillType skill, int rarity);
    static void SetSkillDrawRateFactor(MainSkillType skill, float factor);
    static void SetSkillDrawRate(MainSkillType skill, int rarity, float factor);
    // New players (at most one area on record) get the beginner rates, others the rune rates.
    static void setDrawaRate();
    static void SetRuneSkillChance();

    // Draw rarity and factor of an ordinary skill; the beginner's favoured skills are drawn at
    // rarity kBeginnerRare with kBeginnerFactor times the weight.
    static constexpr int kDefaultDrawRare = 5;
    static constexpr int kBeginnerRare = 1;
    static constexpr float kBeginnerFactor = 10;

private:
    static bool made_;
    static const bool reset_;
};

/*
 * Two fakes that sit in the world as the battle's services. Each provides itself on construction
 * and withdraws on destruction, so create the world first and destroy it last. Queries answer from
 * public fields, while commands add to counters or lists that a test reads afterwards. Recording a
 * command does not change the fields behind the queries, unless a test's own reaction does so.
 */
#pragma once
// Stand-ins for the battle hub and for a mode's rules, provided to the current world for their
// life: what a test puts in their fields is what the fight reads, and what the fight asks of
// them is recorded (or handed to the test's reaction, when it set one).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleContext.h"
#include "battle/session/ModeRules.h"
#include "platform/core/World.h"

namespace testing_support {

class FakeBattleContext final : public BattleContext {
public:
    // Keeps the world that is current now, so the destructor withdraws from that same world even
    // if another has become current since.
    FakeBattleContext() : world_(eng::World::Get()) { world_.Provide<BattleContext>(*this); }
    ~FakeBattleContext() override { world_.Withdraw<BattleContext>(*this); }
    FakeBattleContext(const FakeBattleContext&) = delete;
    FakeBattleContext& operator=(const FakeBattleContext&) = delete;

    // Not owned; null means the battle has no hero, and HeroTransform is then null too unless
    // heroTransform is set.
    DetectorHandler* hero = nullptr;
    // the hero's own transform when not set
    eng::Transform* heroTransform = nullptr;
    Units enemies;
    Units protectedObjects;
    Units pets;
    std::vector<eng::GameObject*> breakableItems;
    bool paused = false;
    bool hitsSuspended = false;
    int missionFloorNumber = 0;
    float runSpeedRate = 0;
    // Left unset, these two predicates answer false for every unit.
    std::function<bool(DetectorHandler*)> isBoss;
    std::function<bool(DetectorHandler*)> noShootDmg;

    int gameOvers = 0;
    // Reactions run after the call is recorded, so a reaction to the first game over already sees
    // gameOvers at 1.
    std::function<void()> onGameOver;
    std::vector<std::pair<int, bool>> revives;
    std::function<void(int hp, bool bySkill)> onRevive;
    Units petsAdded;
    std::vector<std::pair<DetectorHandler*, float>> taunts;
    Units bossesDefeated;

    DetectorHandler* Hero() const override { return hero; }
    eng::Transform* HeroTransform() const override {
        if (heroTransform != nullptr) return heroTransform;
        return hero != nullptr ? hero->transform() : nullptr;
    }
    Units Enemies() const override { return enemies; }
    Units ProtectedObjects() const override { return protectedObjects; }
    Units Pets() const override { return pets; }
    // Returned by value: the caller gets its own list, and changing it leaves the field as the
    // test set it.
    std::vector<eng::GameObject*> BreakableItems() const override { return breakableItems; }
    bool IsPauseBattle() const override { return paused; }
    bool HitsSuspended() const override { return hitsSuspended; }
    int MissionFloorNumber() const override { return missionFloorNumber; }
    float RunSpeedRate() const override { return runSpeedRate; }
    bool IsBoss(DetectorHandler* unit) const override { return isBoss && isBoss(unit); }
    bool NoShootDmg(DetectorHandler* unit) const override { return noShootDmg && noShootDmg(unit); }

    void GameOver() override {
        ++gameOvers;
        if (onGameOver) onGameOver();
    }
    void Revive(int hp, bool bySkill) override {
        revives.emplace_back(hp, bySkill);
        if (onRevive) onRevive(hp, bySkill);
    }
    // Goes to petsAdded only; Pets() keeps answering from pets, so a test that wants the new pet
    // to be seen must add it there itself.
    void AddPet(DetectorHandler* unit) override { petsAdded.push_back(unit); }
    void TauntEnemies(DetectorHandler* unit, float seconds) override { taunts.emplace_back(unit, seconds); }
    // Keeps the address, not a copy, so look into the unit only while it still exists.
    void BossDefeated(DetectorHandler& boss) override { bossesDefeated.push_back(&boss); }

private:
    eng::World& world_;
};

// The same arrangement for a mode's rules. With nothing set, it refuses hero hits and tower
// switches, reports no ended time attack and has no maze lists.
class FakeModeRules final : public ModeRules {
public:
    FakeModeRules() : world_(eng::World::Get()) { world_.Provide<ModeRules>(*this); }
    ~FakeModeRules() override { world_.Withdraw<ModeRules>(*this); }
    FakeModeRules(const FakeModeRules&) = delete;
    FakeModeRules& operator=(const FakeModeRules&) = delete;

    std::function<bool(DetectorHandler& hero, DetectorHandler* attacker)> takesHeroHit;
    bool timeAttackEnded = false;
    // A running total: taking 5 seconds and then 3 leaves 8. It does not set timeAttackEnded,
    // which stays under the test's control.
    float secondsTakenOff = 0;
    TimerWidgets timerWidgets;
    bool towerSwitches = false;
    int towerSwitchesAsked = 0;
    std::vector<int> towerRestores;
    TowerState tower;
    // Main and sub hit points of each call, in order. Tower() still answers from the tower field,
    // so a value set here is not read back.
    std::vector<std::pair<int, int>> towerHpSet;
    int merryXMasHits = 0;
    std::vector<DetectorHandler*> snowMenMoved;
    std::vector<int> merryXMasResults;
    int fishGameDeaths = 0;
    std::map<MazeFloorList, std::vector<eng::Vector2>> mazeLists;
    // Stays -1 until a test chooses a maze.
    int mazeIndex = -1;
    std::vector<int> roomsRefreshed;
    std::vector<bool> keysFound;
    std::vector<std::string> notices;

    bool TakesHeroHit(DetectorHandler& hero, DetectorHandler* attacker) override {
        return takesHeroHit && takesHeroHit(hero, attacker);
    }
    bool TimeAttackEnded() const override { return timeAttackEnded; }
    void TimeAttackTakeTime(float seconds) override { secondsTakenOff += seconds; }
    TimerWidgets BattleTimerWidgets() const override { return timerWidgets; }
    // Counts every request, including those answered with false.
    bool TowerSwitchHero() override {
        ++towerSwitchesAsked;
        return towerSwitches;
    }
    void TowerRestoreOtherHero(int hp) override { towerRestores.push_back(hp); }
    TowerState Tower() const override { return tower; }
    void SetTowerHp(int mainHp, int subHp) override { towerHpSet.emplace_back(mainHp, subHp); }
    // Adds up the hits passed in, not the calls: 2 and then 3 make 5.
    void MerryXMasHitCount(int hits) override { merryXMasHits += hits; }
    void MerryXMasSnowManDie(DetectorHandler& snowman) override { snowMenMoved.push_back(&snowman); }
    void MerryXMasResult(int exp) override { merryXMasResults.push_back(exp); }
    void FishGamePlayerDied() override { ++fishGameDeaths; }
    // Hands out a pointer to the fake's own list, so what the caller writes shows up in mazeLists.
    // A kind without an entry gives null, whereas an entry with an empty list gives a valid
    // pointer. Adding other kinds to the map keeps the pointer good; erasing its entry does not.
    std::vector<eng::Vector2>* MazeList(MazeFloorList which) override {
        auto it = mazeLists.find(which);
        return it == mazeLists.end() ? nullptr : &it->second;
    }
    int CurrentMazeIndex() const override { return mazeIndex; }
    void RefreshRoom(int room) override { roomsRefreshed.push_back(room); }
    void KeyFound(bool boss) override { keysFound.push_back(boss); }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }

private:
    eng::World& world_;
};

}  // namespace testing_support

#pragma once
// A game mode's reactions to hits, deaths and timers: the time attack's penalty, the tower's
// two heroes, the Christmas hit count and snowmen, the fish game's players and the maze's keys
// and chests. The running mode provides its rules to the world; each answer here is that of a
// mode without such a rule (nothing happens, nothing is taken).
#include <string>
#include <vector>

#include "platform/core/Math.h"

class DetectorHandler;
namespace eng {
class GameObject;
class Graphic;
}  // namespace eng

// The maze floor's per-room lists: x is the room index, y the count of keys still to find or
// chests left.
enum class MazeFloorList { DoorKey, BossKey, TreasureBox };

class ModeRules {
public:
    virtual ~ModeRules() = default;

    // The rules the running mode provided; with none, the shared rules of a mode without any,
    // and "no mode rules registered" is logged once.
    static ModeRules& Current();

    // A hit on the hero that the mode turns into something else; true when it took the hit.
    virtual bool TakesHeroHit(DetectorHandler& hero, DetectorHandler* attacker) {
        (void)hero;
        (void)attacker;
        return false;
    }

    // Time attack: the run has ended (a hit then costs nothing); a hit takes seconds off the
    // countdown; the battle meter's timer widgets the penalty flashes, any of them absent.
    struct TimerWidgets {
        eng::Graphic* timerLabel = nullptr;
        eng::Graphic* timerIcon = nullptr;
        eng::GameObject* enemyLabel = nullptr;
    };
    virtual bool TimeAttackEnded() const { return false; }
    virtual void TimeAttackTakeTime(float seconds) { (void)seconds; }
    virtual TimerWidgets BattleTimerWidgets() const { return {}; }

    // Tower: the other living hero takes over (false when neither lives); the hero not in use
    // gains hit points; the next map and the hit points the tower display keeps for both heroes,
    // which a resumed run sets back (cut to whole numbers).
    struct TowerState {
        int nextRandMap = 0;
        float mainCurrentHp = 0;
        float subCurrentHp = 0;
        // the hero id in the body; 0 when no tower runs
        int usingId = 0;
    };
    virtual bool TowerSwitchHero() { return false; }
    virtual void TowerRestoreOtherHero(int hp) { (void)hp; }
    virtual TowerState Tower() const { return {}; }
    virtual void SetTowerHp(int mainHp, int subHp) {
        (void)mainHp;
        (void)subHp;
    }

    // Christmas: hits on the hero are counted, a fallen snowman is moved on, and the boss
    // snowman's fall opens the result page with its experience.
    virtual void MerryXMasHitCount(int hits) { (void)hits; }
    virtual void MerryXMasSnowManDie(DetectorHandler& snowman) { (void)snowman; }
    virtual void MerryXMasResult(int exp) { (void)exp; }

    // Fish game: the count of living players drops by one.
    virtual void FishGamePlayerDied() {}

    // Maze: the floor's list of that kind (null: none), the room the hero is in, rebuilding a
    // room's minimap cell, the hero's normal (false) or boss (true) key counter going up, and
    // the notice in the middle of the screen.
    virtual std::vector<eng::Vector2>* MazeList(MazeFloorList which) {
        (void)which;
        return nullptr;
    }
    virtual int CurrentMazeIndex() const { return -1; }
    virtual void RefreshRoom(int room) { (void)room; }
    virtual void KeyFound(bool boss) { (void)boss; }
    virtual void ShowNotice(const std::string& text) { (void)text; }

    // Takes one off every entry of that maze list for the current room and rebuilds its cell.
    void CountDownCurrentRoom(MazeFloorList which);
};

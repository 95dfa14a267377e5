#pragma once
// Time attack: ten rooms of one area against a seven-minute clock. Room 0 is the entry yard
// where the hero picks one battle skill and the clock stands at 7:00; it starts with room 1.
// Only the time a battle-skill choice is open is not counted; the pause menu and the stage
// changes are. A hit on the hero costs time. Clearing room 10 ends the run with the time left,
// the clock reaching zero ends it with none, both on the time-attack result.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/ModeRules.h"
#include "battle/session/maps/MapRefs.h"

class QV_TimeAttackMode final : public BattleBase {
public:
    static constexpr int BATTLESEC = 420;
    static constexpr int kLastRoom = 10;
    static constexpr float kHitPenaltySeconds = 5;
    // "Clear all ten rooms before the clock runs out!"
    static constexpr int kGoalText = 110074;
    static constexpr int kRoomClearBonusText = 210020;

    eng::Handle<BattleEnemySpawningHandler> spawningHandler;
    eng::Handle<MapPrefabRef> mapPrefab;
    eng::Handle<eng::GameObject> lastprefab;
    bool ending = false;
    float _startTime = 0;
    bool startCountTime = false;
    int mapSkinNumber = 1;
    // time left on the clock, in ticks
    int64_t tsTime = 0;
    float startPauseTime = 0;
    float pauseTime = 0;
    float totalPauseTime = 0;
    bool isEnd = false;

    // "TimeAttackMap/40000A/40ASS" for a room, the boss room 40A00 at every fifth.
    static std::string RoomPath(int area, int session);
    static std::string MapModelPath(int area) { return "QVProject/MapModel/" + std::to_string(800000 + area); }
    static std::string EnvironmentPath(int area) { return "Maps/" + std::to_string(800000 + area) + "/Env_Day"; }
    static int MissionId(int area, int session) { return session + area * 1000 + 2000000; }
    static bool IsBossRoom(int session) { return session > 0 && session % 5 == 0; }
    // "07:00.00" (hundredths) or "07:00".
    static std::string ClockText(int64_t ticks, bool hundredths);

    eng::Routine InitMission() override;
    void CheckMissionResult() override {}
    void PrepareMission() override;
    void AwakeMission() override { isEnd = false; }
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}

    // The end of a room: the portal opens, the session moves on, pickups are gathered, the
    // room-clear skills pay when the hero was not hit, and after room 10 the result.
    void EndWave();
    // A hit on the hero: the clock loses that much and the room no longer counts as unhit.
    void TakeTime(float seconds);
    // The clock's seconds left now, pauses of the skill choice excluded.
    float SecondsLeft() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    class Rules final : public ModeRules {
    public:
        explicit Rules(QV_TimeAttackMode& mode) : mode_(mode) {}
        bool TimeAttackEnded() const override { return mode_.isEnd; }
        void TimeAttackTakeTime(float seconds) override { mode_.TakeTime(seconds); }
        TimerWidgets BattleTimerWidgets() const override;

    private:
        QV_TimeAttackMode& mode_;
    };

    eng::Routine StartNextStage();
    void PlaceHero();
    void WriteClock();
    void RequestResult(int64_t ticksLeft);
    void PayRoomClearSkills();

    Rules rules_{*this};
    bool provided_ = false;
};

namespace time_attack_scene {

inline constexpr const char* kScene = "900004_TimeAttack";
// The scene, the four areas' map models, environments and their 36 rooms, once per program.
void Register();

}  // namespace time_attack_scene

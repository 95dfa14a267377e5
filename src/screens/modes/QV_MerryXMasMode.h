#pragma once
// The Christmas arena: a ring of snowman shooters throws snowballs at a grid of 100 target points
// in changing patterns while the hero moves among them. Hits on the hero do no harm but are
// counted; a knocked-out snowman stands up again three seconds later, twice as large and
// invincible, on the next set-aside point; from the 20th knock-out on the boss snowman can be
// beaten, and its fall opens the Christmas result. A box rises every eight seconds and a clock
// shows the time since the start.
#include <memory>
#include <vector>

#include "battle/combat/DetectorHandler.h"
#include "battle/combat/QV_HitBox_BoxData.h"
#include "battle/session/BattleBase.h"
#include "data/text/FontPro.h"
#include "platform/Engine.h"

class MerryXMasRules;

// The marker of the shooter objects.
class QV_MerryXMas_SnowManShooter final : public eng::Behaviour {};

class QV_MerryXMasMode final : public BattleBase {
public:
    static QV_MerryXMasMode* instance;
    static constexpr int kMissionId = 1000001;
    // The statistics the snowmen are made with: area 1's first stage.
    static constexpr int kStatsMissionId = 1001;
    static constexpr int kBossKnockOuts = 20;
    static constexpr float kBoxToggleSeconds = 4.0f;
    static constexpr float kDelayedShotSeconds = 0.075f;
    static constexpr float kVolleyPause = 1.5f;
    static constexpr int kBossHp = 5;
    // The hits that knock a shooter out.
    static constexpr int kShooterHp = 3;

    // The arena's spawner: its points are the shooters' places in firing order, the boss's last;
    // shooters not set in the scene are made there when the game starts.
    eng::Handle<BattleEnemySpawningHandler> spawningHandler;
    int shooterEnemyId = 61207;
    int bossEnemyId = 61202;
    std::vector<eng::Handle<DetectorHandler>> shooters;
    std::vector<eng::Handle<DetectorHandler>> objTargets;
    eng::Handle<DetectorHandler> BossSnowMan;
    std::vector<eng::Handle<QV_HitBox_BoxData>> hitBoxSpawnPt;
    std::vector<eng::Vector3> dieTeleportPos;
    eng::Handle<FontPro> HitCountFont;
    eng::Handle<FontPro> TimerFont;
    int hitCount = 0;
    int dieCount = 0;
    float _RedCountTime = 0;
    bool isRed = false;
    float _startTime = 0;

    // The six patterns, each added once however often the mode starts.
    static std::vector<std::vector<int>> ShootPatterns;
    static void InitPattern();
    static void AddData(std::vector<int> pattern);
    // The pattern as fired: as it stands or last entry first.
    static std::vector<int> Reversed(const std::vector<int>& pattern);

    QV_MerryXMasMode();
    ~QV_MerryXMasMode() override;

    eng::Routine InitMission() override;
    void CheckMissionResult() override;
    void PrepareMission() override;
    void AwakeMission() override;
    bool HasHumanError() override;
    void RefreshMissionProgress(QuestType, int) override {}

    void SetHitCount(int c);
    void SetSnowManDie(DetectorHandler& shooter);
    // Makes the shooters and the boss snowman on the spawner's points when the scene has none.
    void PlaceSnowMen();
    // One shot: the shooter at `shooterIndex` (when it stands) throws at the target of cell `cell`.
    void Shoot(int shooterIndex, int cell);
    eng::Routine StartNextStage();
    // The shots fired so far, as (shooter, cell), for what the arena shows.
    int shotsFired() const { return shotsFired_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::unique_ptr<MerryXMasRules> rules_;
    int shotsFired_ = 0;
};

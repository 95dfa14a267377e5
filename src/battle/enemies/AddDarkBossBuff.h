#pragma once
// A boss's dark-mode power, chosen in its template: two shrunken but much tougher copies of
// itself, a rain of fire balls, a stream of summoned enemies, or a second boss. It acts when the
// boss first becomes active; the two timed powers then run until the boss dies.
#include "platform/Engine.h"

class DetectorHandler;

enum class DarkBossBuff {
    SmallBoss_X2 = 0,
    RandomFireBall = 1,
    SummonMiniEnemy = 2,
    SummonBoss = 3,
};

class AddDarkBossBuff final : public eng::Behaviour {
public:
    static constexpr float kCopyScale = 0.75f;
    static constexpr float kCopyFactor = 5;
    static constexpr float kSummonFactor = 0.75f;
    static constexpr int kSummonCap = 25;
    static constexpr float kBallScale = 0.65f;
    static constexpr const char* kFireBallTemplate = "Summon/Ball_2";

    DarkBossBuff bossBuff = DarkBossBuff::SmallBoss_X2;
    int summonId = 0;
    // This boss was made by another boss's power, so it does not use its own.
    bool isCopy = false;

    DetectorHandler* detector();

    void AddBossBuff();
    void DoSmallBoss_X2(int enemyId, int count);
    eng::Routine DoRandomFireBall();
    eng::Routine DoSummonEnemy();

protected:
    void Start() override;

private:
    void SummonOne();
    bool BossDead();
    eng::Handle<DetectorHandler> _detector;
};

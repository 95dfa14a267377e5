#pragma once
// The result page of a run. Until the battle screens bring the page itself, it keeps what it was
// filled with and whether it was shown; a fill ends the mission as the page does.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/content/GameItem.h"
#include "platform/core/StaticReset.h"

enum class ResultPageKind { Result, TimeAttack, Maze, FishGame, UnlimitedTower };

class QV_FailedResult {
public:
    // The page of the run, made on first use.
    static QV_FailedResult* instance();
    // The coins the last booked run won, for the home banner to show arriving; it sets it back to 0.
    static inline int lastWinningExp = 0;

    struct Filled {
        ResultPageKind kind = ResultPageKind::Result;
        int reachedStage = 0;  // the stage, or the session of time attack
        int area = 0;          // the area, or the floor of time attack, maze and fish game
        int maxStage = 0;
        int64_t finishTicks = 0;
        bool cleared = false;
        int experience = 0;
        std::vector<GameItemPtr> loot;
    };

    void FillData(int reachedStage, int area, int maxStage, int experience, std::vector<GameItemPtr> loot);
    void FillTimeAttackData(int floor, int session, int64_t finishTicks, int experience,
                            std::vector<GameItemPtr> loot);
    void FillMazeData(int mazeFloor, bool cleared, int experience, std::vector<GameItemPtr> loot);
    void FillFishGameData(int floor, bool cleared, int experience, std::vector<GameItemPtr> loot);
    void FillUnlimitedTowerData(int reachedStage, int area, int maxStage, int experience,
                                std::vector<GameItemPtr> loot);
    void Show();

    const Filled& filled() const { return filled_; }
    bool hasFill() const { return hasFill_; }
    bool showing() const { return showing_; }
    int timesShown() const { return timesShown_; }

private:
    static inline const bool resetWinnings_ = eng::StaticReset::Add([] { lastWinningExp = 0; });
    void Fill(Filled filled);

    Filled filled_;
    bool hasFill_ = false;
    bool showing_ = false;
    int timesShown_ = 0;
};

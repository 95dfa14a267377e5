#include "screens/battle_ui/QV_FailedResult.h"

#include "battle/session/BattleBase.h"
#include "platform/core/StaticReset.h"

namespace {
std::unique_ptr<QV_FailedResult>& Page() {
    static std::unique_ptr<QV_FailedResult> page;
    static const bool registered = eng::StaticReset::Add([] { page.reset(); });
    (void)registered;
    return page;
}
}  // namespace

QV_FailedResult* QV_FailedResult::instance() {
    auto& page = Page();
    if (!page) page = std::make_unique<QV_FailedResult>();
    return page.get();
}

void QV_FailedResult::Fill(Filled filled) {
    filled_ = std::move(filled);
    hasFill_ = true;
    // a run on its result page is over; the resume entry goes with the resume work
    if (BattleBase::instance) BattleBase::instance->SetOnMission(false);
}

void QV_FailedResult::FillData(int reachedStage, int area, int maxStage, int experience,
                               std::vector<GameItemPtr> loot) {
    Fill({ResultPageKind::Result, reachedStage, area, maxStage, 0, false, experience, std::move(loot)});
}

void QV_FailedResult::FillTimeAttackData(int floor, int session, int64_t finishTicks, int experience,
                                         std::vector<GameItemPtr> loot) {
    Fill({ResultPageKind::TimeAttack, session, floor, 0, finishTicks, false, experience, std::move(loot)});
}

void QV_FailedResult::FillMazeData(int mazeFloor, bool cleared, int experience, std::vector<GameItemPtr> loot) {
    Fill({ResultPageKind::Maze, 0, mazeFloor, 0, 0, cleared, experience, std::move(loot)});
}

void QV_FailedResult::FillFishGameData(int floor, bool cleared, int experience, std::vector<GameItemPtr> loot) {
    Fill({ResultPageKind::FishGame, 0, floor, 0, 0, cleared, experience, std::move(loot)});
}

void QV_FailedResult::FillUnlimitedTowerData(int reachedStage, int area, int maxStage, int experience,
                                             std::vector<GameItemPtr> loot) {
    Fill({ResultPageKind::UnlimitedTower, reachedStage, area, maxStage, 0, false, experience, std::move(loot)});
}

void QV_FailedResult::Show() {
    showing_ = true;
    ++timesShown_;
}

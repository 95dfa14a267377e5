/*
 * Runs an arena fight in which snowmen at fixed points throw at the cells of a ten by ten target
 * grid, in patterns picked at random. AwakeMission places the snowmen and starts the clock, while
 * PrepareMission starts the StartNextStage routine, which feeds cells to Shoot. The fight reports
 * back through the ModeRules object provided in Awake: hits on the hero raise a counter, and
 * fallen snowmen are moved to other points and counted. The boss snowman stays invincible until
 * that count reaches kBossKnockOuts.
 */
#include "screens/modes/QV_MerryXMasMode.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "battle/effects/HpBarHandler.h"
#include "battle/enemies/EnemyAIMiniBossHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/MapManager.h"
#include "battle/session/ModeRules.h"
#include "battle/session/QV_TeleportMaster.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "screens/modes/QV_MerryXMasResult.h"
#include "battle/session/ModeHandlers.h"

QV_MerryXMasMode* QV_MerryXMasMode::instance = nullptr;
std::vector<std::vector<int>> QV_MerryXMasMode::ShootPatterns;

namespace {

// the game can play this mode
const bool kListed = mode_handlers::Register<QV_MerryXMasMode>();

const bool kReset = eng::StaticReset::Add([] {
    QV_MerryXMasMode::instance = nullptr;
    QV_MerryXMasMode::ShootPatterns.clear();
});

constexpr float kBatchingWait = 1.0f;
constexpr int kSide = 10;

// Numbers the cells row by row, so row 3, column 7 is 37. Shoot uses the number as an index into
// objTargets, which therefore has to be laid out in the same order.
int Cell(int row, int column) { return row * kSide + column; }

std::vector<int> Checkerboard() {
    std::vector<int> cells;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            if ((r + c) % 2 == 0) cells.push_back(Cell(r, c));
    return cells;
}

std::vector<int> AntiDiagonals() {
    std::vector<int> cells;
    // d is row plus column, constant along one anti-diagonal. The bounds on r keep the column d -
    // r within 0 to 9: d = 12 runs from row 3, cell 39, to row 9, cell 93.
    for (int d = 0; d <= 2 * (kSide - 1); ++d)
        for (int r = std::max(0, d - (kSide - 1)); r <= std::min(kSide - 1, d); ++r) cells.push_back(Cell(r, d - r));
    return cells;
}

// Cells repeat where the lines cross: there are 60 entries for 52 cells, and the four in the
// middle, such as 44, come three times.
std::vector<int> Cross() {
    std::vector<int> cells;
    for (int i = 0; i < kSide; ++i) cells.push_back(Cell(i, i));
    for (int i = 0; i < kSide; ++i) cells.push_back(Cell(i, kSide - 1 - i));
    for (int c = 0; c < kSide; ++c) {
        cells.push_back(Cell(4, c));
        cells.push_back(Cell(5, c));
    }
    for (int r = 0; r < kSide; ++r) {
        cells.push_back(Cell(r, 4));
        cells.push_back(Cell(r, 5));
    }
    return cells;
}

std::vector<int> Spiral() {
    std::vector<int> cells;
    for (int k = 0; k < kSide / 2; ++k) {
        // Ring k goes down its left side, along the bottom, up the right and back along the top.
        // The loops are cut short at the corners so that no cell comes twice: ring 0 ends at cell
        // 1, and ring 4 is 44, 54, 55, 45.
        const int top = k, bottom = kSide - 1 - k, left = k, right = kSide - 1 - k;
        for (int r = top; r <= bottom; ++r) cells.push_back(Cell(r, left));
        for (int c = left + 1; c <= right; ++c) cells.push_back(Cell(bottom, c));
        for (int r = bottom - 1; r >= top; --r) cells.push_back(Cell(r, right));
        for (int c = right - 1; c > left; --c) cells.push_back(Cell(top, c));
    }
    return cells;
}

const std::vector<int> kZigZag = {
    0,  99, 10, 89, 20, 79, 30, 69, 40, 59, 50, 49, 60, 39, 70, 29, 80, 19, 90, 9,  91, 8,  92, 7,  93,
    6,  94, 5,  95, 4,  96, 3,  97, 2,  98, 1,  88, 11, 78, 21, 68, 31, 58, 41, 48, 51, 38, 61, 28, 71,
    18, 81, 17, 82, 16, 83, 15, 84, 14, 85, 13, 86, 12, 87, 22, 77, 32, 67, 42, 57, 52, 47, 62, 37, 72,
    27, 73, 26, 74, 25, 75, 24, 76, 23, 66, 33, 56, 43, 46, 53, 36, 63, 35, 64, 34, 65, 44, 55, 54};

std::vector<int> Frames() {
    std::vector<int> cells;
    for (int k = 0; k < kSide / 2; ++k) {
        // The rows and columns run the full width and are not cut to the ring, so each cell comes
        // twice, once by its row and once by its column, 200 entries in all.
        for (int c = 0; c < kSide; ++c) {
            cells.push_back(Cell(k, c));
            cells.push_back(Cell(kSide - 1 - k, c));
        }
        for (int r = 0; r < kSide; ++r) {
            cells.push_back(Cell(r, k));
            cells.push_back(Cell(r, kSide - 1 - k));
        }
    }
    return cells;
}

// Snowmen only throw: the helpers a mini-boss calls at three quarters of its hit points would
// come without statistics (the arena's mission id has no rows) and fall and rise as snowmen.
void NoHelpers(DetectorHandler& snowman) {
    if (auto* ai = dynamic_cast<EnemyAIMiniBossHandler*>(snowman.enemyAIController())) ai->haveHalfHpSkill = false;
}

// InitMission has no co_await and so is a plain function: it throws at the call, not when a
// routine is resumed.
[[noreturn]] void NotInThisMode(const char* what) {
    throw std::logic_error(std::string("the Christmas arena has no ") + what);
}

}  // namespace

// The arena's answers to the fight: hits on the hero are counted, a fallen snowman is moved on,
// and the boss snowman's fall opens the Christmas result.
class MerryXMasRules final : public ModeRules {
public:
    explicit MerryXMasRules(QV_MerryXMasMode& mode) : mode_(&mode) {}
    void MerryXMasHitCount(int hits) override {
        if (mode_) mode_->SetHitCount(hits);
    }
    void MerryXMasSnowManDie(DetectorHandler& snowman) override {
        if (mode_) mode_->SetSnowManDie(snowman);
    }
    void MerryXMasResult(int exp) override { QV_MerryXMasResult::ShowMerryXMasData(exp, {}); }

private:
    eng::Handle<QV_MerryXMasMode> mode_;
};

void QV_MerryXMasMode::AddData(std::vector<int> pattern) { ShootPatterns.push_back(std::move(pattern)); }

void QV_MerryXMasMode::InitPattern() {
    // The patterns are static and outlast one run, so filling them again would only add
    // duplicates.
    if (!ShootPatterns.empty()) return;
    AddData(Checkerboard());
    AddData(AntiDiagonals());
    AddData(Cross());
    AddData(Spiral());
    AddData(kZigZag);
    AddData(Frames());
}

std::vector<int> QV_MerryXMasMode::Reversed(const std::vector<int>& pattern) {
    return std::vector<int>(pattern.rbegin(), pattern.rend());
}

QV_MerryXMasMode::QV_MerryXMasMode() = default;
QV_MerryXMasMode::~QV_MerryXMasMode() = default;

void QV_MerryXMasMode::Awake() {
    BattleBase::Awake();
    instance = this;
    rules_ = std::make_unique<MerryXMasRules>(*this);
    eng::World::Get().Provide<ModeRules>(*rules_);
}

void QV_MerryXMasMode::OnDestroy() {
    // The world was given a reference to the object rules_ owns, so it has to be withdrawn before
    // the mode takes that object with it.
    if (rules_) eng::World::Get().Withdraw<ModeRules>(*rules_);
    if (instance == this) instance = nullptr;
    BattleBase::OnDestroy();
}

eng::Routine QV_MerryXMasMode::InitMission() { NotInThisMode("mission set-up"); }
void QV_MerryXMasMode::CheckMissionResult() { NotInThisMode("result check"); }
bool QV_MerryXMasMode::HasHumanError() { NotInThisMode("error check"); }

void QV_MerryXMasMode::PlaceSnowMen() {
    BattleManager* hub = BattleManager::instance;
    if (!shooters.empty() || !spawningHandler || !hub) return;
    const auto& points = spawningHandler->spawningPoints;
    // the enemy table has no rows of the mini-games' mission id
    const int missionId = BattleManager::missionId;
    // The enemies are created under an id that has statistics, and the former id is put back after
    // the boss. A return added in between would leave the wrong id set.
    BattleManager::missionId = kStatsMissionId;
    // The last point is kept for the boss: six points give five shooters. Comparing i + 1 and not
    // size() - 1 keeps an empty list from wrapping around, as the size is unsigned.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        DetectorHandler* shooter =
            spawningHandler->CreateEnemy(shooterEnemyId, points[i].get(), nullptr, true, nullptr, true, hub->enemys);
        if (!shooter) continue;
        shooter->gameObject()->AddComponent<QV_MerryXMas_SnowManShooter>();
        // every hit here takes one hit point: a snowman with a soldier's hundreds of hit points
        // would stand through a whole evening of swings
        shooter->SetMaxHp(static_cast<float>(kShooterHp) - static_cast<float>(shooter->extraHp));
        shooter->currentHp = static_cast<float>(kShooterHp);
        NoHelpers(*shooter);
        shooters.emplace_back(shooter);
    }
    if (!BossSnowMan && !points.empty())
        BossSnowMan = spawningHandler->CreateEnemy(bossEnemyId, points.back().get(), nullptr, true, nullptr, true, hub->enemys);
    if (BossSnowMan) {
        // its fall ends the game: it is the arena's boss, whatever rank its kind has elsewhere
        BossSnowMan->roleType_ = RoleType::Enemy_Boss;
        NoHelpers(*BossSnowMan);
    }
    BattleManager::missionId = missionId;
}

void QV_MerryXMasMode::AwakeMission() {
    if (BattleManager::instance) BattleManager::instance->CurrentGameMode = MultiPlayMode::MerryXMas;
    PlaceSnowMen();
    // Adds nothing to the count; the call writes the label.
    SetHitCount(0);
    InitPlayer();
    if (TimerFont) TimerFont->mustTrue = true;
    _RedCountTime = 0;
    _startTime = eng::Time::time();
    if (BossSnowMan) {
        // As with the shooters, extraHp is taken off the maximum but not off the current points:
        // for a target of 10 with 3 extra, the maximum is set to 7 and the current points to 10.
        BossSnowMan->SetMaxHp(static_cast<float>(kBossHp) - static_cast<float>(BossSnowMan->extraHp));
        BossSnowMan->currentHp = static_cast<float>(kBossHp);
        BossSnowMan->isInvincible = true;
        BossSnowMan->isBuffInvincible = true;
    }
}

void QV_MerryXMasMode::PrepareMission() {
    // Stops a routine left from an earlier call, since two would shoot their patterns at the same
    // time.
    StopAllCoroutines();
    StartCoroutine(StartNextStage());
}

void QV_MerryXMasMode::SetHitCount(int c) {
    // c is added to the total and does not replace it, and the total rises even when there is no
    // label.
    hitCount += c;
    if (!HitCountFont) return;
    HitCountFont->SetText(std::to_string(hitCount) + " Hits");
    eng::Transform* label = HitCountFont->transform();
    // A hit may come while the effects of the last one still run. They are cancelled and the scale
    // is put back to 1, or the new punch would start from a half-swollen label.
    eng::Tween::Cancel(label);
    eng::Tween::Cancel(HitCountFont->gameObject());
    label->SetLocalScale({1, 1, 1});
    eng::Tween::PunchScale(label, {0.35f, 0.35f, 0.35f}, 0.35f);
    HitCountFont->SetColor(eng::Color::white());
    eng::Handle<FontPro> font = HitCountFont;
    // v falls from 255 to 0 and returns in two runs of 0.08 seconds, which takes the label from
    // white to red and back.
    eng::Tween::Value(255.0f, 0.0f, 0.08f,
                      [font](float v) {
                          if (font) font->SetColor(eng::Color(1.0f, v / 255.0f, v / 255.0f, 1.0f));
                      })
        .SetEase(eng::Ease::OutExpo)
        .SetLoops(2, eng::LoopType::Yoyo)
        .SetLink(HitCountFont->gameObject());
}

void QV_MerryXMasMode::SetSnowManDie(DetectorHandler& shooter) {
    // the set-aside points are taken in turn, from the first again once all are used
    if (!dieTeleportPos.empty()) shooter.transform()->SetPosition(dieTeleportPos[dieCount % dieTeleportPos.size()]);
    shooter.transform()->SetLocalScale({2, 2, 2});
    // Raised after the point is chosen, so the first fall uses point 0; with three points, falls
    // one to four go to 0, 1, 2 and 0.
    dieCount += 1;
    // Tested for equality, so the boss becomes open to hits at that one fall and later falls do
    // not set its bar up again.
    if (dieCount != kBossKnockOuts || !BossSnowMan) return;
    BattleScreens& screens = BattleScreens::Get();
    if (HpBarHandler* bar = screens.BossHpBar()) {
        bar->InitBar(static_cast<int>(BossSnowMan->MaxHp()), true);
        bar->AssignBossOwner(BossSnowMan.get());
    }
    screens.ShowBossHpBar(true);
    BossSnowMan->isInvincible = false;
    BossSnowMan->isBuffInvincible = false;
}

void QV_MerryXMasMode::Update() {
    const float now = eng::Time::time();
    if (TimerFont) {
        const float elapsed = std::max(0.0f, now - _startTime);
        // 83.456 seconds become 8345 hundredths and read 01:23.45. The minutes wrap at 60.
        const int hundredths = static_cast<int>(elapsed * 100.0f);
        char text[32];
        std::snprintf(text, sizeof text, "%02d:%02d.%02d", hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
        TimerFont->SetText(text);
    }
    if (now > _RedCountTime) {
        // A box is made when isRed turns on and not when it turns off, so one comes every second
        // interval.
        _RedCountTime = now + kBoxToggleSeconds;
        if (isRed) {
            isRed = false;
        } else {
            isRed = true;
            if (!hitBoxSpawnPt.empty()) {
                auto& point = hitBoxSpawnPt[eng::Random::Range(0, static_cast<int>(hitBoxSpawnPt.size()))];
                if (point) point->CreateBox();
            }
        }
    }
}

void QV_MerryXMasMode::Shoot(int shooterIndex, int cell) {
    // Counted before the checks, so a shot asked of a fallen snowman counts as well.
    ++shotsFired_;
    if (shooterIndex < 0 || shooterIndex >= static_cast<int>(shooters.size())) return;
    DetectorHandler* shooter = shooters[shooterIndex].get();
    if (!shooter || shooter->IsDead() || cell < 0 || cell >= static_cast<int>(objTargets.size())) return;
    auto* ai = dynamic_cast<EnemyAIMiniBossHandler*>(shooter->enemyAIController());
    if (!ai) return;
    ai->ChangeTarget(objTargets[cell].get());
    ai->set_status(AIStatus::Attack);
    ai->SetUpMeleeAttack();
}

eng::Routine QV_MerryXMasMode::StartNextStage() {
    StartMission();
    BattleScreens& screens = BattleScreens::Get();
    screens.ShowExpMeter(false);
    screens.ShowBossHpBar(false);
    screens.HideExpMeterCounters();
    // The wait for mesh batching is bounded, so a map that does not report it done cannot hold up
    // the start.
    const float deadline = eng::Time::time() + kBatchingWait;
    while (!MapManager::meshBatchingDone && eng::Time::time() <= deadline) co_await eng::NextFrame();
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->FinishTeleport();
    BattleManager::missionId = kMissionId;
    co_await eng::WaitForSeconds(2.0f);
    co_await eng::WaitForSeconds(4.0f);
    InitPattern();
    while (true) {
        // A copy, so reversing it leaves the shared pattern alone. InitPattern has run by now, so
        // the list is not empty.
        std::vector<int> pattern = ShootPatterns[eng::Random::Range(0, static_cast<int>(ShootPatterns.size()))];
        if (eng::Random::Range(0, 2) == 1) pattern = Reversed(pattern);
        const bool isDelayShoot = eng::Random::Range(0, 2) == 1;
        int shootIndex = 0;
        const int count = static_cast<int>(shooters.size());
        for (size_t i = 0; i < pattern.size(); ++i) {
            // Delayed, the snowmen throw one at a time with a wait before each. Otherwise they
            // throw in the same frame and the pause comes when the index wraps: five shooters take
            // 100 cells in 20 volleys with 19 pauses.
            if (isDelayShoot) {
                co_await eng::WaitForSeconds(kDelayedShotSeconds);
                if (shootIndex >= count) shootIndex = 0;
            } else if (shootIndex >= count) {
                shootIndex = 0;
                co_await eng::WaitForSeconds(kVolleyPause);
            }
            Shoot(shootIndex, pattern[i]);
            ++shootIndex;
        }
        co_await eng::WaitForSeconds(4.0f);
    }
}

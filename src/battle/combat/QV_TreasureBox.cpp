/*
 * Breaks a chest in steps. A hit passes the enemy check, then shows the next stage or opens the
 * chest, and the opening alone leads on to the loot. Start arms the chest, and so does a later
 * enable of a reusable one; `_isBroken` then guards against a second opening. Drops go through the
 * shared loot sink and are collected at once when no mission is running.
 */
#include "battle/combat/QV_TreasureBox.h"

#include <algorithm>

#include "battle/session/BattleBase.h"
#include "battle/session/QV_StartMoney3D.h"
#include "battle/combat/BattleHubReads.h"
#include "battle/combat/BreakableItemController.h"
#include "battle/combat/CollectItemHandler.h"
#include "battle/combat/CombatLoot.h"
#include "battle/session/ModeRules.h"
#include "data/content/StaticWeaponData.h"
#include "battle/effects/SoundHandler.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_ItemGenerator.h"

namespace {

constexpr float kLootSpread = 0.5f;
constexpr int kHeroShardCount = 5;

void Show(const eng::Handle<eng::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

float Rune(RuneAffectType kind) { return BattleRulesView::RuneValue(kind); }

// The heart test: (heart rune + 1) x 10 at least a draw from 0 to top - 1.
bool HeartRoll(int top) {
    // With a heart rune of 0 the left side is 10, so draws 0 to 10 pass: 11 in 30 for a top of 30,
    // 11 in 50 for a top of 50.
    const int a = eng::Random::Range(0, top);
    return (Rune(RuneAffectType::RedHeartDropRate_Percent) + 1) * 10 >= static_cast<float>(a);
}

}  // namespace

void QV_TreasureBox::Start() {
    started_ = true;
    gameObject()->set_tag("BreakableItem");
    JoinBreakableItems(transform());
    Init();
}

void QV_TreasureBox::OnEnable() {
    // The first enable comes before Start, which arms the chest itself. `started_` and `enableNum`
    // keep this path for an enable that follows a disable.
    if (started_ && enableNum == 1 && isReusable) Init();
}

void QV_TreasureBox::OnDisable() {
    enableNum = 1;
    LeaveBreakableItems(transform());
}

void QV_TreasureBox::Init() {
    JoinBreakableItems(transform());
    _isBroken = false;
    opened = false;
    if (auto* own = GetComponent<eng::Collider>()) own->set_enabled(true);
    Show(OpenObj, false);
    Show(CloseObj, true);
    for (const auto& stage : subObj) Show(stage, false);
}

void QV_TreasureBox::BreakItem() { ShowNextStageOrOpen(); }

// With two stages and `subNum` at 0, the first hit hides the closed model and shows stage 0, the
// second swaps it for stage 1, and the third opens the chest. A chest without stages opens on the
// first hit.
bool QV_TreasureBox::ShowNextStageOrOpen() {
    if (_isBroken) return false;
    if (breakSound.empty()) {
        PlayCrateBreakSound();
    } else {
        SoundHandler::Play3DSound(breakSound, 1);
    }
    const int stages = static_cast<int>(subObj.size());
    if (stages > 0 && subNum < stages) {
        Show(CloseObj, false);
        if (subNum > 0) Show(subObj[subNum - 1], false);
        Show(subObj[subNum], true);
        ++subNum;
        return false;
    }
    if (stages > 0) Show(subObj[stages - 1], false);
    if (auto* own = GetComponent<eng::Collider>()) own->set_enabled(false);
    LeaveBreakableItems(transform());
    _isBroken = true;
    opened = true;
    if (solidCollider) solidCollider->set_enabled(false);
    Show(OpenObj, true);
    Show(CloseObj, false);
    // The delay leaves the open model on show for a while; a chest with `keepNoDestroy` stays in
    // the scene, which a reusable one needs.
    if (!keepNoDestroy) eng::Object::Destroy(gameObject(), kRemoveSeconds);
    return true;
}

void QV_TreasureBox::BreakItem(RoleType breaker) {
    // An enemy's hit on such a chest ends here, so it neither advances a stage nor confirms a
    // start box.
    if (cantBreakByEnemy && IsEnemyBreaker(breaker)) return;
    // a stage only shows; the loot comes once, with the opening
    if (!_isBroken && ShowNextStageOrOpen()) DropLoot();
    ConfirmStartBoxes();
}

void QV_TreasureBox::DropLoot() {
    const eng::Vector3 at = transform()->position();
    if (CurrentBattleMode() == MultiPlayMode::None) DropMainModeLoot(at);
    CombatDropSink* sink = CombatLoot::sink.get();
    if (dropItemId > 0 && StaticWeaponData::GetItemById(dropItemId)) {
        if (GameItemPtr own = StaticWeaponData::CloneItem(dropItemId, 0, RarityType::NoRank)) {
            own->carryNumber = 1;
            if (sink != nullptr) sink->DropNewItem(own, at);
            // The main mode's loot was collected before this item existed, so the item needs a
            // collecting call of its own.
            CollectAllWhenNotOnMission();
        }
    }
    if (CurrentBattleMode() == MultiPlayMode::Maze) ModeRules::Current().CountDownCurrentRoom(MazeFloorList::TreasureBox);
}

void QV_TreasureBox::DropMainModeLoot(eng::Vector3 at) {
    CombatDropSink* sink = CombatLoot::sink.get();
    if (sink == nullptr) return;
    const auto total = static_cast<float>(dropDoins);
    // The coin flags are independent: a chest with several of them set makes several drops, each
    // given the full total.
    if (isDropCoins) sink->DropCoin(total, at, kLootSpread, eng::Random::Range(5, 10));
    if (isDropCoinsSmaller) sink->DropCoin(total, at, kLootSpread, eng::Random::Range(1, 5));
    if (isDropCoinsSmallerSmaller && eng::Random::Range(0, 5) == 0) sink->DropCoin(total, at, kLootSpread, 1);
    if (isDropHeart && HeartRoll(30)) sink->DropHeart(1, at, kLootSpread, eng::Random::Range(3, 6));
    if (isDropHeartSmaller) sink->DropHeart(1, at, kLootSpread, 1);
    if (isDropHeartSmallerSmaller && HeartRoll(50)) sink->DropHeart(1, at, kLootSpread, 1);
    if (isDropGear) {
        // Gear gets rarer as `CountDropWeapon` grows. Without a rune, n is 100 at a count of 0 and
        // 166 at 2; a rune of 0.5 halves either.
        const float n = (1 - Rune(RuneAffectType::MeleeDrop_Percent)) *
                        (static_cast<float>(BattleBase::CountDropWeapon) * 33 + 100);
        if (CombatLoot::OneIn(n)) sink->RandomDropGear(at);
    }
    if (isDropUpgradeGear && CombatLoot::OneIn((1 - Rune(RuneAffectType::UpgradeEquipMaterialDrop_Percent)) * 10))
        sink->DropUpgradeGear(at);
    if (CombatLoot::OneIn(10)) sink->DropWasteRune(at);
    if (CombatLoot::OneIn(30) && CombatLoot::context.missionDataCount > 2) sink->DropRune(at);
    if (CombatLoot::OneIn((1 - Rune(RuneAffectType::UpgradeHeroMaterialDrop_Percent)) * 100)) {
        if (GameItemPtr shard = QV_ItemGenerator::DropHeroPieceFormula()) {
            shard->carryNumber = kHeroShardCount;
            sink->DropNewItem(shard, at);
        }
    }
    CollectAllWhenNotOnMission();
}

void QV_TreasureBox::CollectAllWhenNotOnMission() {
    // Having no battle at all counts as not being on a mission.
    if (BattleBase::instance == nullptr || !BattleBase::instance->onMission()) CollectItemHandler::CollectAllItem();
}

void QV_TreasureBox::ConfirmStartBoxes() {
    QV_StartMoney3D* boxes = QV_StartMoney3D::instance_;
    if (boxes == nullptr) return;
    const auto& three = boxes->skillbox3D;
    // Only the first three entries count as start boxes, and the minimum keeps the end inside a
    // shorter list. This runs after a stage hit too, not just after the opening.
    const auto end = three.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, three.size()));
    if (std::any_of(three.begin(), end, [this](const eng::Handle<QV_TreasureBox>& box) { return box.get() == this; }))
        boxes->ConfirmSkill();
}

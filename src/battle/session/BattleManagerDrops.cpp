// The hub's drops on the floor, its item makers and the result pages of a run.
#include <algorithm>
#include <array>
#include <cmath>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/combat/CombatLoot.h"
#include "data/content/StaticWeaponData.h"
#include "battle/effects/PSEffectManager.h"
#include "data/settings/GameSettings.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_ItemGenerator.h"
#include "data/stages/AreaDesign.h"
#include "data/profile/CommonUtil.h"
#include "battle/effects/QV_StaticImage.h"

namespace {

// The id under which the run's gold appears as a loot line in BuildLootList.
constexpr int kCoinItemId = 10000;
// World height given to each pickup placed here; only x and z come from the drop position.
constexpr float kDropHeight = 0.2f;

// A random amount from 1 to m; 1 when m is below 1.
int AmountUpTo(int m) { return m < 1 ? 1 : eng::Random::Range(1, m + 1); }

// Returns null when the catalogue gives no item for the id, and the makers below pass that null
// on, so their callers must check.
GameItemPtr MakeItem(int itemId, int amount) {
    GameItemPtr item = StaticWeaponData::CloneItem(itemId, 0, RarityType::NoRank);
    if (item) item->carryNumber = amount;
    return item;
}

// Half the area number, rounded down, is the upper limit: area 9 gives 1 to 4, while areas 0 to 3
// give exactly 1.
int FloorAmount() { return AmountUpTo(BattleManager::missionFloorNumber / 2); }

// The upper bound of the integer Range is exclusive, so N itself is never drawn and the index
// stays inside the array.
template <size_t N>
int PickFrom(const std::array<int, N>& ids) {
    return ids[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(N)))];
}

// A pickup counts as free while its object is inactive, so a caller must activate the one it gets,
// or the next call hands out the same one. Handles whose object is gone are skipped but stay in
// the list. A new pickup joins the pool when it is made; the list grows only when no inactive one
// is left.
CollectItemHandler* Pooled(std::vector<eng::Handle<CollectItemHandler>>& pool, const eng::Prefab& pickup) {
    for (auto& entry : pool)
        if (entry && !entry->gameObject()->activeSelf()) return entry.get();
    if (!pickup) return nullptr;
    auto* made = pickup.Instantiate()->GetComponentInChildren<CollectItemHandler>(true);
    if (made) pool.push_back(made);
    return made;
}

}  // namespace

CollectItemHandler* BattleManager::GetCoin() { return Pooled(coinLists, QV_StaticImage::instance()->coins); }
CollectItemHandler* BattleManager::GetHeart() { return Pooled(heartLists, QV_StaticImage::instance()->hearts); }
CollectItemHandler* BattleManager::GetItem() { return Pooled(itemLists, QV_StaticImage::instance()->items); }

// Does nothing when the effect manager or its bar group is missing, as does the opposite call
// below.
void BattleManager::EnableAllHpBar() {
    if (PSEffectManager::instance && PSEffectManager::instance->hpBarGroup)
        PSEffectManager::instance->hpBarGroup->SetActive(true);
}

void BattleManager::DisableAllHpBar() {
    if (PSEffectManager::instance && PSEffectManager::instance->hpBarGroup)
        PSEffectManager::instance->hpBarGroup->SetActive(false);
}

// Makes fresh instances instead of taking them from the hub's pools, and returns them in drop
// order. The result can be shorter than the count, so callers must go by its size.
std::vector<CollectItemHandler*> BattleManager::DropPickups(const eng::Prefab& pickup, eng::Vector3 position,
                                                            float range, int count) {
    std::vector<CollectItemHandler*> made;
    if (count <= 0) return made;
    if (!pickup) {
        eng::Log::Error("a drop has no pickup template; nothing is dropped");
        return made;
    }
    for (int i = 0; i < count; ++i) {
        eng::GameObject* object = pickup.Instantiate();
        auto* handler = object->GetComponentInChildren<CollectItemHandler>(true);
        if (!handler) {
            eng::Log::ErrorF("pickup template {0} has no pickup on it", pickup.path());
            eng::Object::Destroy(object);
            // Each further copy would come from the same template and lack the pickup too, so the
            // loop ends instead of skipping one.
            break;
        }
        // The two offsets are drawn independently, so pickups land in a square with sides of twice
        // the range, not in a circle.
        const float a = eng::Random::Range(-range, range);
        const float b = eng::Random::Range(-range, range);
        object->transform()->SetLocalScale(eng::Vector3::one());
        // the height is the floor's, whatever height the drop was asked at
        object->transform()->SetPosition({position.x + a, kDropHeight, position.z + b});
        object->transform()->SetEulerAngles({0, static_cast<float>(eng::Random::Range(0, 180)), 0});
        made.push_back(handler);
    }
    // Starts only after every pickup is placed; the delays run 0, 0.1, 0.2 and so on, which makes
    // them fall in turn.
    for (size_t i = 0; i < made.size(); ++i) made[i]->PlayDropAnimation(static_cast<float>(i) * 0.1f);
    return made;
}

void BattleManager::DropCoin(float total, eng::Vector3 position, float range, int n) {
    // the split keeps the coins together worth the total asked for, whatever n
    std::vector<int> worths = CombatLoot::DropCoinValues(total, n);
    // The number of worths, not n, decides how many coins are made.
    std::vector<CollectItemHandler*> coins =
        DropPickups(QV_StaticImage::instance()->coins, position, range, static_cast<int>(worths.size()));
    // Runs over the coins actually made, which may be fewer than the worths when the template is
    // missing or has no pickup.
    for (size_t i = 0; i < coins.size(); ++i) {
        coins[i]->coin = worths[i];
        if (GameSettings::QualitySettingNum <= 1 && coins[i]->coinObject) coins[i]->coinObject->SetActive(false);
    }
}

// At least four hearts fall: asking for 2 drops 4, asking for 6 drops 6.
void BattleManager::DropHeart(float, eng::Vector3 position, float range, int n) {
    // a heart's healing is decided when it is collected, so the total sets nothing here
    DropPickups(QV_StaticImage::instance()->hearts, position, range, std::max(4, n));
}

// One pickup per key; a count of zero or less drops nothing.
void BattleManager::DropMazeNormalDoorKey(eng::Vector3 position, float range, int n) {
    DropPickups(QV_StaticImage::instance()->maze_NormalDoorKey, position, range, n);
}

void BattleManager::DropMazeBossDoorKey(eng::Vector3 position, float range, int n) {
    DropPickups(QV_StaticImage::instance()->maze_BossDoorKey, position, range, n);
}

// Takes over the item and puts it on a single new pickup; a null item is ignored, and so is the
// last argument.
void BattleManager::DropNewItem(GameItemPtr item, eng::Vector3 position, bool) {
    if (!item) return;
    const eng::Prefab& pickup = QV_StaticImage::instance()->items;
    if (!pickup) {
        eng::Log::ErrorF("no item pickup template; item {0} is not dropped", item->itemId);
        return;
    }
    eng::GameObject* object = pickup.Instantiate();
    auto* handler = object->GetComponentInChildren<CollectItemHandler>(true);
    if (!handler) {
        eng::Log::ErrorF("pickup template {0} has no pickup on it", pickup.path());
        eng::Object::Destroy(object);
        return;
    }
    const int a = eng::Random::Range(-1, 1);
    const int b = eng::Random::Range(-1, 1);
    object->transform()->SetLocalScale(eng::Vector3::one());
    object->transform()->SetPosition({position.x + static_cast<float>(a), kDropHeight, position.z + static_cast<float>(b)});
    object->transform()->SetEulerAngles({0, 0, 0});
    // The item is moved into the pickup here, so nothing after this line may read it.
    handler->SetUpItem(std::move(item));
    handler->PlayDropAnimation(0.1f);
}

// One draw picks the kind of gear and a second picks the piece. With a rune value of 0.5 the bonus
// is 50 and the draw runs from 0 to 549: 0 to 150 is melee, then 100 values each for magic, armor
// and ring, and 451 to 549 for emblems.
GameItemPtr BattleManager::RandomDropGear() {
    const int bonus = static_cast<int>(BattleRulesView::RuneValue(RuneAffectType::MeleeDrop_Percent) * 100.0f);
    // The rune widens the melee band only: every draw still gives a piece, so a higher rune
    // never lowers the chance of a drop.
    const int d = eng::Random::Range(0, 500 + bonus);
    int id = 0;
    if (d <= 100 + bonus)
        id = PickFrom(QV_ItemGenerator::AllMeleeList);
    else if (d <= 200 + bonus)
        id = PickFrom(QV_ItemGenerator::AllMagicList);
    else if (d <= 300 + bonus)
        id = PickFrom(QV_ItemGenerator::AllArmorList);
    else if (d <= 400 + bonus)
        id = PickFrom(QV_ItemGenerator::AllRingList);
    else
        id = PickFrom(QV_ItemGenerator::AllEmblemNList);
    // A list entry below 1 means no drop, so the caller gets null.
    if (id < 1) return nullptr;
    return MakeItem(id, 1);
}

// Picks one of the ids 10002 to 10005, since the upper bound is exclusive.
GameItemPtr BattleManager::DropUpgradeGear() {
    const int id = eng::Random::Range(10002, 10006);
    return MakeItem(id, FloorAmount());
}
GameItemPtr BattleManager::DropUpgradeHero() { return MakeItem(10007, FloorAmount()); }
GameItemPtr BattleManager::DropWasteRune() { return MakeItem(10009, FloorAmount()); }
GameItemPtr BattleManager::DropUpgradeRune() { return MakeItem(10008, FloorAmount()); }
// The limit is the floor passed in, not halved: floor 6 gives 1 to 6.
GameItemPtr BattleManager::DropUTCoin(int floor) { return MakeItem(10011, AmountUpTo(floor)); }
// Ids run from 20001 to 20024, one rune at a time.
GameItemPtr BattleManager::DropRune() { return MakeItem(eng::Random::Range(20001, 20025), 1); }

GameItemPtr BattleManager::DropHeroShard() {
    GameItemPtr shard = QV_ItemGenerator::RandomHeroPiece();
    if (shard) shard->carryNumber = 1;
    return shard;
}

GameItemPtr BattleManager::DropChrisMax() { return MakeItem(10012, 1); }

// Builds new items on each call from the gold and the collected items, and leaves those totals
// untouched.
std::vector<GameItemPtr> BattleManager::BuildLootList() {
    std::vector<GameItemPtr> loot;
    // a page given a null would fail on it: an id the catalogue lacks is left out and logged
    auto add = [&loot](int itemId, int amount) {
        if (GameItemPtr item = MakeItem(itemId, amount))
            loot.push_back(std::move(item));
        else
            eng::Log::ErrorF("reward item {0} (x{1}) is not in the catalogue; left out of the result", itemId, amount);
    };
    // Rounds to the nearest whole coin; under the default rounding mode a half goes to the even
    // number, so 12.5 becomes 12. The line is added even when the gold is 0.
    add(kCoinItemId, static_cast<int>(std::nearbyint(BattleBase::RewardGold())));
    for (const auto& [itemId, count] : BattleBase::rewardItems) add(itemId, count);
    return loot;
}

// The page is recorded first and runEnded is sent last, so listeners find lastResultPage set and
// the page already filled. The other result methods keep this order.
void BattleManager::ShowResult() {
    lastResultPage = BattleResultPage::Result;
    const int floor = missionFloorNumber;
    const int exp = CommonUtil::GetMissionXP(floor, missionSessionId, isDarkMode);
    // An area without a known stage count shows a maximum of 0.
    const int maxStage = (isDarkMode ? QV_AreaDesign::MaxDarkStage(floor) : QV_AreaDesign::MaxStage(floor)).value_or(0);
    BattleScreens::Get().ShowResult(missionSessionId, floor, maxStage, exp, BuildLootList());
    events_.runEnded.Invoke(BattleResultPage::Result);
}

void BattleManager::ShoTimeAttackResult(int64_t finishTicks) {
    lastResultPage = BattleResultPage::TimeAttack;
    // The battle and its tweens are paused before the page is filled; the other result methods
    // here leave pausing to their callers.
    PauseBattle(true);
    const int exp = CommonUtil::GetMissionXP(missionFloorNumber, missionSessionId, false);
    BattleScreens::Get().ShowTimeAttackResult(missionFloorNumber, missionSessionId, finishTicks, exp, BuildLootList());
    events_.runEnded.Invoke(BattleResultPage::TimeAttack);
}

// Experience is worked out as for a normal area, whatever the dark flag says; the time attack and
// fish game pages do the same.
void BattleManager::ShowMazeResult(bool cleared) {
    lastResultPage = BattleResultPage::Maze;
    const int exp = CommonUtil::GetMissionXP(missionFloorNumber, missionSessionId, false);
    BattleScreens::Get().ShowMazeResult(cleared, exp, BuildLootList());
    events_.runEnded.Invoke(BattleResultPage::Maze);
}

void BattleManager::ShowFishGameResult() {
    lastResultPage = BattleResultPage::FishGame;
    const int exp = CommonUtil::GetMissionXP(missionFloorNumber, missionSessionId, false);
    // The page is given floor 1 and not cleared, whatever the run did; only the experience and
    // loot vary.
    BattleScreens::Get().ShowFishGameResult(1, false, exp, BuildLootList());
    events_.runEnded.Invoke(BattleResultPage::FishGame);
}

void BattleManager::ShowUnlimitedTowerResult() {
    lastResultPage = BattleResultPage::UnlimitedTower;
    const int exp = CommonUtil::GetMissionXP(missionFloorNumber, missionSessionId, isDarkMode);
    // A fixed number stands in for the maximum stage, where ShowResult looks it up by area.
    BattleScreens::Get().ShowUnlimitedTowerResult(missionSessionId, missionFloorNumber, 9999999, exp, BuildLootList());
    events_.runEnded.Invoke(BattleResultPage::UnlimitedTower);
}

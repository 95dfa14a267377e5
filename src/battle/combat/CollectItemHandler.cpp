/*
 * Takes a battle pickup from its drop to its reward. PlayDropAnimation puts the waiting kinds on a
 * static list, CollectCoin releases them, Update lifts them and flies them to the hero, and Arrive
 * applies what is due and destroys the object. A heart stays off the list and is released by its
 * own drop delay. The static bulk operations work through that shared list, so a pickup that has
 * left it is out of their reach. SuckCoin moves placed coins with the same fields but goes past
 * release and arrival.
 */
#include "battle/combat/CollectItemHandler.h"

#include <algorithm>
#include <cmath>

#include "battle/session/BattleBase.h"
#include "battle/combat/BattleHubReads.h"
#include "battle/combat/CombatLoot.h"
#include "battle/session/ModeRules.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "data/rules/BattleRulesView.h"
#include "data/rules/QV_Formula.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/text/GameLanguageManager.h"

std::vector<eng::Handle<CollectItemHandler>> CollectItemHandler::listOfItemOnGround;

namespace {

const bool kReset = eng::StaticReset::Add([] { CollectItemHandler::listOfItemOnGround.clear(); });

constexpr float kCoinRiseStep = 0.08f;
constexpr float kItemRiseStep = 0.04f;
constexpr float kSuckRiseStep = 0.2f;
constexpr int kFishGameCoin = 20;
constexpr int kNormalKeyTextId = 210007;
constexpr int kBossKeyTextId = 210008;
constexpr int kKeyNoticeTextId = 210010;

bool IsKey(CollectItemType type) {
    return type == CollectItemType::Maze_NormalDoorKey || type == CollectItemType::Maze_BossDoorKey;
}

bool WaitsOnGround(CollectItemType type) {
    return type == CollectItemType::Coin || type == CollectItemType::Item || IsKey(type);
}

// Height is left out, so a pickup straight above the hero already counts as arrived.
float GroundDistance(eng::Vector3 a, eng::Vector3 b) { return eng::Vector2::Distance({a.x, a.z}, {b.x, b.z}); }

// Moves `moving` toward `to` by at most speed x frame time.
void FlyToward(eng::Transform* moving, eng::Vector3 to, float speed) {
    // MoveTowards stops at the goal instead of overshooting, which is why an arrival distance as
    // small as 0.01 is met at any frame rate.
    moving->SetPosition(eng::Vector3::MoveTowards(moving->position(), to, speed * eng::Time::deltaTime()));
}

// Cuts the fraction off toward zero: 12.9 becomes 12.
int Whole(float v) { return static_cast<int>(v); }

}  // namespace

void CollectItemHandler::Awake() {
    // Spreads the speed by a tenth either way, 18 to 22 for the default 20, so pickups released
    // together do not fly in step.
    moveSpeed = eng::Random::Range(moveSpeed * 0.9f, moveSpeed * 1.1f);
    RegisterMessage("ReachGround", [this](const eng::MessageArg&) { ReachGround(); });
}

void CollectItemHandler::OnDestroy() { eng::Tween::Cancel(gameObject()); }

void CollectItemHandler::PlayDropAnimation(float delay) {
    // The delayed call holds a handle and tests it, because the pickup may be gone before the
    // delay has passed.
    eng::Handle<CollectItemHandler> self = this;
    eng::Tween::DelayedCall(gameObject(), delay, [self] {
        if (!self) return;
        if (self->anim) self->anim->Play();
        if (self->type == CollectItemType::Heart) self->_hasCollect = true;
    });
    // Listed at once and not after the delay, so a bulk release in the meantime finds it too. Call
    // this once per pickup, or it is listed twice.
    if (WaitsOnGround(type)) listOfItemOnGround.push_back(this);
}

void CollectItemHandler::SetUpItem(GameItemPtr in_item) {
    item = std::move(in_item);
    // The item is kept even when there is no label to write on.
    if (!item || !item_Name) return;
    item_Name->set_text(GameLanguageManager::GetStringById(item->itemId) + " x" + std::to_string(item->carryNumber));
}

void CollectItemHandler::CollectCoin() {
    if (BattleBase::instance == nullptr) return;
    const MultiPlayMode mode = CurrentBattleMode();
    switch (type) {
        case CollectItemType::Coin:
            _hasCollect = true;
            // The worth is settled here and not on arrival; in the fish game each coin is worth 20
            // whatever the dropper set.
            coinValue = mode == MultiPlayMode::FishGame ? kFishGameCoin : coin;
            break;
        case CollectItemType::Item:
            _hasCollect = true;
            // Items are credited at release, and Arrive adds nothing for them. A second release of
            // the same pickup would count it again.
            if (item) BattleBase::rewardItems[item->itemId] += item->carryNumber;
            break;
        case CollectItemType::Maze_NormalDoorKey:
        case CollectItemType::Maze_BossDoorKey:
            _hasCollect = true;
            // the room's count goes down when the key arrives, once; here only the notice
            if (mode == MultiPlayMode::Maze) {
                const int keyText = type == CollectItemType::Maze_BossDoorKey ? kBossKeyTextId : kNormalKeyTextId;
                ModeRules::Current().ShowNotice(GameLanguageManager::GetStringById(kKeyNoticeTextId) + "[" +
                                                GameLanguageManager::GetStringById(keyText) + "] x 1");
            }
            break;
        // These two kinds are not released here; they only get their trail switched on below.
        case CollectItemType::Heart:
        case CollectItemType::Healing:
            break;
    }
    if (trailEffect) trailEffect->SetActive(true);
}

void CollectItemHandler::Update() {
    if (!_hasCollect) return;
    // A released pickup still waits for its landing, unless the door is already open.
    if (!isReachGround && !BattleBase::isOpenedDoor) return;
    // With the door open a coin skips the rise and flies straight away.
    if (_startGoToCharacter || (type == CollectItemType::Coin && BattleBase::isOpenedDoor)) {
        DetectorHandler* hero = BattleHero();
        if (hero == nullptr) return;
        // When there is a visible child only that moves and the root stays behind, so the distance
        // has to be measured on the child.
        eng::Transform* moving = coinObject ? coinObject->transform() : transform();
        const eng::Vector3 to = hero->transform()->position();
        FlyToward(moving, to, moveSpeed);
        if (GroundDistance(moving->position(), to) < kArrivalDistance) Arrive();
        return;
    }
    switch (type) {
        case CollectItemType::Heart:
            // A heart does not rise; its flight begins with the next Update.
            _startGoToCharacter = true;
            return;
        case CollectItemType::Healing:
            return;
        default:
            break;
    }
    // a fixed step per frame, as the pickups always rose
    const float step = type == CollectItemType::Coin ? kCoinRiseStep : kItemRiseStep;
    transform()->SetPosition(transform()->position() + eng::Vector3(0, step, 0));
    addY += step;
    // Because the step is per frame, the rise takes a number of frames and not a time: a coin
    // passes 1.5 on its 19th frame (19 x 0.08 = 1.52), other kinds on their 38th.
    if (addY > kRiseHeight) _startGoToCharacter = true;
}

int CollectItemHandler::CoinBattleXP() {
    const float r = BattleSkillManager::smartEXPRate;
    const float p = BattleRulesView::RuneValue(RuneAffectType::BattleExp_Percent);
    const MultiPlayMode mode = CurrentBattleMode();
    // The intro battle is tested before the hit box mode, so it pays even there. With a rate of
    // 0.5 and no rune, a coin brings 37 here (37.5 cut) and 15 in the ordinary case.
    if (CombatLoot::context.introBattle || mode == MultiPlayMode::TimeAttack) return Whole((r + 1) * 25 * (p + 1));
    if (mode == MultiPlayMode::HitBox) return 0;
    return Whole((r + 1) * 10 * (p + 1));
}

// Flat bonuses are added first and the rates multiply the sum, with a cut to a whole number after
// each step, so the order matters. For 1000 max HP the base is 50; a passive of 5 makes 55, a
// strong heart rate of 0.5 makes 82, and a Heal rune of 0.25 makes 102, where one cut at the end
// would give 103.
int CollectItemHandler::HeartHeal(const DetectorHandler& hero) {
    auto rune = [](RuneAffectType k) { return BattleRulesView::RuneValue(k); };
    float h = std::round(BattleSkillManager::staticMaxHp * 0.05f);
    h = h + static_cast<float>(Whole(QV_Formula::GetCurrentPassiveEffect(QV_PassiveType::RedHeart, 0)));
    h = static_cast<float>(Whole(h + rune(RuneAffectType::RedHeartHeal)));
    h = static_cast<float>(Whole(h + BattleRulesView::TowerSkillValue(UnlimitedTowerSkill::RedHeart)));
    h = static_cast<float>(Whole(h * (hero.strongHeartRate() + 1)));
    const GameItemPtr heroItem = AbilitiesData::BattleHeroItem();
    // The equipment effect is in percent and needs the division by 100; the rune rates around it
    // are fractions already.
    h = static_cast<float>(Whole(h * (QV_Formula::Loop_HeroEquip(QV_EffectType::HealFromHeart_P, heroItem.get()) / 100 + 1)));
    h = static_cast<float>(Whole(h * (rune(RuneAffectType::Heal) + 1)));
    h = static_cast<float>(Whole(h * (rune(RuneAffectType::RedHeartHeal_Percent) + 1)));
    return Whole(h);
}

void CollectItemHandler::Arrive() {
    // Cleared first, so that Update cannot apply the reward again if the object gets another
    // frame.
    _hasCollect = false;
    DetectorHandler* hero = BattleHero();
    const MultiPlayMode mode = CurrentBattleMode();
    switch (type) {
        case CollectItemType::Coin:
            // The hero is needed only for the coin bonus: a bonus of 0.5 turns a coin of 20 into
            // 30 gold. The experience is added without it.
            if (hero != nullptr)
                BattleBase::setRewardGold(BattleBase::RewardGold() + (hero->coinBonus + 1) * static_cast<float>(coinValue));
            BattleBase::setCurrentBattleXP(BattleBase::CurrentBattleXP() + CoinBattleXP());
            break;
        case CollectItemType::Heart:
            if (hero != nullptr) hero->RegenHp(static_cast<float>(HeartHeal(*hero)), true);
            break;
        case CollectItemType::Maze_NormalDoorKey:
        case CollectItemType::Maze_BossDoorKey:
            if (mode == MultiPlayMode::Maze) {
                const bool boss = type == CollectItemType::Maze_BossDoorKey;
                ModeRules& rules = ModeRules::Current();
                rules.KeyFound(boss);
                rules.CountDownCurrentRoom(boss ? MazeFloorList::BossKey : MazeFloorList::DoorKey);
            }
            break;
        case CollectItemType::Item:
        case CollectItemType::Healing:
            break;
    }
    Destroy(gameObject());
}

void CollectItemHandler::CalExpAndBlockEntry() {
    int sum = 0;
    for (const auto& listed : listOfItemOnGround)
        if (listed) sum += Whole(BattleSkillManager::smartEXPRate + 1);
    BattleBase::setCurrentBattleXP(BattleBase::CurrentBattleXP() + sum);
}

void CollectItemHandler::CollectAllItem() {
    // a release never adds to the list, but take a copy so that the walk stays valid anyway
    const auto listed = listOfItemOnGround;
    for (const auto& pickup : listed)
        if (pickup) pickup->CollectCoin();
    // Emptied after the walk, so the next bulk release cannot credit the same items again.
    listOfItemOnGround.clear();
}

void CollectItemHandler::AllItemGoPlayer() {
    // This sets only the flight flag. A pickup that is not released stays put, and once released
    // it flies without rising first.
    for (const auto& pickup : listOfItemOnGround)
        if (pickup) pickup->_startGoToCharacter = true;
}

void CollectItemHandler::ClearAllItem() {
    // Released pickups are spared so they can finish their flight and pay out; the list forgets
    // them all the same.
    for (const auto& pickup : listOfItemOnGround)
        if (pickup && !pickup->_hasCollect) Destroy(pickup->gameObject());
    listOfItemOnGround.clear();
}

// Drops the handles only and destroys nothing.
void CollectItemHandler::ClearAfterChangeScene() { listOfItemOnGround.clear(); }

// Neither release nor landing is asked for here. The rise and flight flag are shared with the
// pickup's own Update, but the step is 0.2, so a coin starts flying after its 8th frame of rising.
void SuckCoin::Update() {
    for (const auto& group : coinsHere) {
        if (!group) continue;
        for (const auto& coin : group->coinsHere) {
            if (!coin) continue;
            if (coin->trailEffect) coin->trailEffect->SetActive(true);
            if (coin->_startGoToCharacter) {
                if (!coin->coinObject || !target) continue;
                eng::Transform* moving = coin->coinObject->transform();
                FlyToward(moving, target->transform()->position(), coin->moveSpeed);
                if (GroundDistance(moving->position(), transform()->position()) < CollectItemHandler::kArrivalDistance)
                    coin->gameObject()->SetActive(false);
            } else {
                coin->transform()->SetPosition(coin->transform()->position() + eng::Vector3(0, kSuckRiseStep, 0));
                coin->addY += kSuckRiseStep;
                if (coin->addY > CollectItemHandler::kRiseHeight) coin->_startGoToCharacter = true;
            }
        }
    }
}

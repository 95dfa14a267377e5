/*
 * Holds the shared state of a running battle (hero, enemies, protected units, pets) and lends it
 * to the rest of the fight. Awake puts the hub's context, events, loot sink and rules view in
 * place, and OnDestroy takes them back. Update keeps the loot rules informed of the mission and
 * rolls the hero's invincibility rune. A death goes from NotifyEnemyDead through a short delay to
 * RunAllDeadCheck, which calls the handler set for the end of the fight. PauseBattle and
 * ResumeBattle work as a pair through saved flags and tween ids. The mission numbers are static,
 * so they outlast a hub.
 */
#include "battle/session/BattleManager.h"

#include "battle/session/MapLoadingHooks.h"

#include "battle/session/BattleBase.h"
#include "battle/session/BattleRunPlace.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/MapManager.h"
#include "battle/session/ModeRules.h"
#include "data/profile/UserProfile.h"
#include "data/stages/StaticUnlimitedTowerData.h"
#include "battle/effects/FollowCameraMode.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/CombatLoot.h"
#include "battle/combat/ProfileHero.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/enemies/EnemyAIController.h"
#include "platform/render/ParticleSystem.h"
#include "data/rules/RuneHelper.h"
#include "data/profile/SaveDataManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "data/rules/BattleRulesView.h"
#include "battle/skills/BattleSkillManager.h"

BattleManager* BattleManager::instance = nullptr;
bool BattleManager::isGameOver = false;
bool BattleManager::isDarkMode = false;
int BattleManager::missionId = -1;
int BattleManager::missionFloorNumber = 1;
int BattleManager::missionSessionId = 0;
int BattleManager::missionPrefabId = 0;
PlayerMaster* PlayerMaster::instance = nullptr;

namespace {

// Repeats the starting values given above. A static added there needs a line here as well, or its
// last value would survive a reset.
const bool kReset = eng::StaticReset::Add([] {
    BattleManager::instance = nullptr;
    BattleManager::isGameOver = false;
    BattleManager::isDarkMode = false;
    BattleManager::missionId = -1;
    BattleManager::missionFloorNumber = 1;
    BattleManager::missionSessionId = 0;
    BattleManager::missionPrefabId = 0;
    PlayerMaster::instance = nullptr;
});

// A unit without an animator or a body just skips that part. Thawing sets FreezeRotation outright
// and does not bring back whatever constraints the body had before.
void FreezeUnit(DetectorHandler& unit, bool frozen) {
    if (auto* animator = unit.gameObject()->GetComponentInChildren<eng::Animator>(true))
        animator->set_enabled(!frozen);
    if (auto* body = unit.GetComponent<eng::Rigidbody>())
        body->set_constraints(frozen ? eng::RigidbodyConstraints::FreezeAll
                                     : eng::RigidbodyConstraints::FreezeRotation);
}

// Drops the handles that have gone empty and keeps the order of the rest. Units that are dead but
// still present stay in, since IsDead is not asked here. The pointers are plain, so callers should
// use the list at once and not store it.
std::vector<DetectorHandler*> LiveUnits(const std::vector<eng::Handle<DetectorHandler>>& units) {
    std::vector<DetectorHandler*> live;
    live.reserve(units.size());
    for (const auto& unit : units)
        if (unit) live.push_back(unit.get());
    return live;
}

// The loot rules' drops, made by the hub that installed it while that hub lives.
class HubDropSink final : public CombatDropSink {
public:
    explicit HubDropSink(BattleManager& hub) : hub_(&hub) {}
    void DropCoin(float total, eng::Vector3 at, float range, int n) override {
        if (hub_) hub_->DropCoin(total, at, range, n);
    }
    void DropHeart(float total, eng::Vector3 at, float range, int n) override {
        if (hub_) hub_->DropHeart(total, at, range, n);
    }
    // The item is picked before Drop looks at the hub, so the pick runs even when the hub has
    // gone; its result is then thrown away. The same holds for the other item drops below.
    void RandomDropGear(eng::Vector3 at) override { Drop(BattleManager::RandomDropGear(), at); }
    void DropUpgradeGear(eng::Vector3 at) override { Drop(BattleManager::DropUpgradeGear(), at); }
    void DropWasteRune(eng::Vector3 at) override { Drop(BattleManager::DropWasteRune(), at); }
    void DropUpgradeRune(eng::Vector3 at) override { Drop(BattleManager::DropUpgradeRune(), at); }
    void DropRune(eng::Vector3 at) override { Drop(BattleManager::DropRune(), at); }
    void DropHeroPiece(eng::Vector3 at) override { Drop(BattleManager::DropHeroShard(), at); }
    // Lets a hub recognise its own sink when it uninstalls, so that it does not remove one set by
    // a later hub.
    bool heldBy(const BattleManager* hub) const { return hub_ == hub; }

private:
    void Drop(GameItemPtr item, eng::Vector3 at) {
        // A pick may come back empty, which simply means that nothing falls.
        if (hub_ && item) hub_->DropNewItem(std::move(item), at, false);
    }
    eng::Handle<BattleManager> hub_;
};

// A learnt tower skill's value, as the rules read it in every mode. The plain attack and damage
// reduction skills fold into both of their kinds (melee and magic), as the learnt-skill totals
// count them; the skills of the tower's two heroes act only in the tower.
float LearntTowerSkillValue(UnlimitedTowerSkill skill) {
    const UserProfile* profile = SaveDataManager::GetProfile();
    if (!profile) return 0;
    const TowerSkillLevels& learnt = profile->unlimitedTowerSkill;
    auto value = [&](UnlimitedTowerSkill s) { return StaticUnlimitedTowerData::GetUnlimitedSkillValue(s, learnt); };
    switch (skill) {
        case UnlimitedTowerSkill::MagicAttack:
        // With MagicAttack worth 0.10 and Attack worth 0.05, asking for MagicAttack gives 0.15.
        // Asking for Attack itself takes the default branch and gives 0.05, so a caller that adds
        // Attack to either kind would count it twice.
        case UnlimitedTowerSkill::MeleeAttack: return value(skill) + value(UnlimitedTowerSkill::Attack);
        case UnlimitedTowerSkill::MagicReduceDamage:
        case UnlimitedTowerSkill::MeleeReduceDamage: return value(skill) + value(UnlimitedTowerSkill::ReduceDamage);
        default: return value(skill);
    }
}

// What the numeric rules read of the running battle: the hub's mode and the rune totals.
class HubRulesView final : public BattleRulesView {
public:
    explicit HubRulesView(BattleManager& hub) : hub_(&hub) {}
    MultiPlayMode CurrentGameMode() const override { return hub_ ? hub_->CurrentGameMode : MultiPlayMode::None; }
    // the hero the tower's display has in the body; none outside the tower
    int UnlimitedTowerUsingId() const override {
        // Outside the tower, or once the hub is gone, 0 stands for no tower hero. The mode is
        // tested first so that the tower rules are not read in other modes.
        if (!hub_ || hub_->CurrentGameMode != MultiPlayMode::UnlimitedTower) return 0;
        return ModeRules::Current().Tower().usingId;
    }
    float GetRuneAffectValue(RuneAffectType kind) const override { return RuneHelper::GetRuneAffectValue(kind); }
    float GetUnlimitedSkillValue(UnlimitedTowerSkill skill) const override { return LearntTowerSkillValue(skill); }
    float damageDefend() const override { return BattleSkillManager::damageDefend; }
    DamageTextColors DamageColors() const override {
        // Without an effect manager the default colours are returned, so damage rules can run in a
        // scene that has no effects.
        return PSEffectManager::instance ? PSEffectManager::instance->damageColors() : DamageTextColors{};
    }
    bool heldBy(const BattleManager* hub) const { return hub_ == hub; }

private:
    eng::Handle<BattleManager> hub_;
};

// What the fight reads of one hub and asks of it.
class HubContext final : public BattleContext {
public:
    // Keeps a plain reference, unlike the sink and the rules view, which hold handles. It must
    // therefore be withdrawn from the world before the hub goes away, as OnDestroy does.
    explicit HubContext(BattleManager& hub) : hub_(hub) {}
    BattleManager& hub() const { return hub_; }

    DetectorHandler* Hero() const override { return hub_.player.get(); }
    eng::Transform* HeroTransform() const override { return hub_.player ? hub_.player->transform() : nullptr; }
    Units Enemies() const override { return LiveUnits(hub_.enemys); }
    Units ProtectedObjects() const override { return LiveUnits(hub_.protectedObjects); }
    Units Pets() const override { return hub_.LivePets(); }
    std::vector<eng::GameObject*> BreakableItems() const override {
        std::vector<eng::GameObject*> items;
        for (const auto& item : hub_.breakableItems)
            if (item) items.push_back(item->gameObject());
        return items;
    }
    bool IsPauseBattle() const override { return hub_.isPauseBattle(); }
    // A dead hero suspends hits just as a pause does. With no hero assigned, the pause alone
    // decides.
    bool HitsSuspended() const override { return (hub_.player && hub_.player->IsDead()) || hub_.isPauseBattle(); }
    // the floor is kept for the whole run, but is read only while a hub is up
    int MissionFloorNumber() const override { return BattleManager::missionFloorNumber; }
    float RunSpeedRate() const override { return BattleSkillManager::runSpeedRate; }
    // the hub keeps no list of bosses or of shot-proof units: the lock-on treats every unit alike
    bool IsBoss(DetectorHandler*) const override { return false; }
    bool NoShootDmg(DetectorHandler*) const override { return false; }

    void GameOver() override {
        // The hub's GameOver only schedules the screen for two seconds later, while the flag below
        // is set at once. Code reading isGameOver thus sees the end before the result is shown.
        hub_.GameOver(0);
        BattleManager::isGameOver = true;
    }
    void Revive(int hp, bool bySkill) override { BattleScreens::Get().Revive(hp, bySkill); }
    void AddPet(DetectorHandler* unit) override { hub_.AddPet(unit); }
    void TauntEnemies(DetectorHandler* unit, float seconds) override { hub_.TauntEnemies(unit, seconds); }
    // the battle meter coming back and the boss bar going are the battle screens' to show
    void BossDefeated(DetectorHandler&) override {}

private:
    BattleManager& hub_;
};

// Pausing reaches inactive pooled effects too, but resuming plays just those active in the
// hierarchy. Otherwise idle effects waiting in the pool would be started.
void PauseParticles(bool paused) {
    if (!PSEffectManager::instance) return;
    for (auto& [name, pool] : PSEffectManager::instance->psEffects) {
        for (auto& effect : pool) {
            if (!effect) continue;
            auto* particles = effect->GetComponentInChildren<eng::ParticleSystem>(true);
            if (!particles) continue;
            if (paused)
                particles->Pause();
            else if (effect->activeInHierarchy())
                particles->Play();
        }
    }
}

// Takes a fresh snapshot of the mission. Without a profile the intro flag and the mission count
// keep the defaults of LootContext. A negative intro step is what marks the intro battle.
LootContext ReadLootContext(const BattleManager& hub) {
    LootContext context;
    context.missionFloorNumber = BattleManager::missionFloorNumber;
    context.missionSessionId = BattleManager::missionSessionId;
    context.dropsItems = hub.IsDropItemMissionMode();
    context.hasModeHandler = BattleBase::instance != nullptr;
    if (const UserProfile* profile = SaveDataManager::GetProfile()) {
        context.introBattle = profile->userIntroStep < 0;
        context.missionDataCount = static_cast<int>(profile->userMissionData.size());
    }
    return context;
}

// Compares with the last published value, not with what the target now holds. Say floor 3 was
// published and other code then set the target to 7: while the mission stays on 3 the 7 is kept,
// and when it moves to 4 the target becomes 4.
void PublishLootChanges(const LootContext& now, LootContext& published, LootContext& target) {
    auto publish = [](auto LootContext::*field, const LootContext& from, LootContext& last, LootContext& to) {
        if (from.*field == last.*field) return;
        to.*field = from.*field;
        last.*field = from.*field;
    };
    // One line for each field that ReadLootContext fills. A new field left out here would be set
    // when the seams are installed and then stay at that value for the rest of the battle.
    publish(&LootContext::missionFloorNumber, now, published, target);
    publish(&LootContext::missionSessionId, now, published, target);
    publish(&LootContext::dropsItems, now, published, target);
    publish(&LootContext::introBattle, now, published, target);
    publish(&LootContext::hasModeHandler, now, published, target);
    publish(&LootContext::missionDataCount, now, published, target);
}

}  // namespace

void BattleManager::Awake() {
    // A newer hub simply takes over the pointer. That is why OnDestroy clears it just when it
    // still points to the hub being destroyed.
    instance = this;
    hpBarCamera_ = eng::Camera::main();
    ProvideContext();
    InstallBattleSeams();
    eng::World::Get().Provide<BattleEvents>(events_);
    BattleRunPlace::ProvideTo(eng::World::Get());
}

void BattleManager::OnDestroy() {
    // The world may already be gone when the scene is torn down, so its absence is tolerated. The
    // steps below then undo Awake in reverse order.
    if (eng::World* world = eng::World::Current()) world->Withdraw<BattleEvents>(events_);
    UninstallBattleSeams();
    WithdrawContext();
    if (instance == this) instance = nullptr;
}

// Withdraws first, so calling this twice does not leave the hub registered twice or remembering a
// stale predecessor.
void BattleManager::ProvideContext() {
    WithdrawContext();
    contextWorld_ = eng::World::Current();
    if (contextWorld_ == nullptr) return;
    // If another hub's context is standing, that hub is remembered so that it can be put back
    // later. A context of some other type fails the cast and is not remembered.
    if (auto* standing = dynamic_cast<HubContext*>(contextWorld_->Service<BattleContext>()))
        previousHub_ = &standing->hub();
    if (!context_) context_ = std::make_unique<HubContext>(*this);
    contextWorld_->Provide<BattleContext>(*context_);
}

void BattleManager::WithdrawContext() {
    if (contextWorld_ == nullptr || !context_) return;
    // Must be read before the withdrawal, after which the question could no longer be answered.
    const bool current = contextWorld_->Service<BattleContext>() == context_.get();
    contextWorld_->Withdraw<BattleContext>(*context_);
    // The earlier hub returns just when this one was in charge. If hub B took over from hub A, B's
    // end provides A's context again; if a third hub has since taken over from B, that one is left
    // in place.
    if (current && previousHub_ && previousHub_->context_)
        contextWorld_->Provide<BattleContext>(*previousHub_->context_);
    contextWorld_ = nullptr;
    previousHub_ = nullptr;
}

void BattleManager::InstallBattleSeams() {
    // Runs earlier restores first, so a repeated install does not stack a second set.
    UninstallBattleSeams();
    auto& restores = seamRestores_;

    // The drops and the rules view are shared objects rather than hooks; a hub takes back only
    // what it installed itself and leaves one installed by someone else standing.
    auto sink = std::make_shared<HubDropSink>(*this);
    CombatLoot::sink = sink;
    // The snapshot is kept as well as published, giving Update a baseline. From then on it copies
    // just the differences.
    publishedLoot_ = ReadLootContext(*this);
    CombatLoot::context = publishedLoot_;
    restores.push_back([this] {
        if (auto* mine = dynamic_cast<HubDropSink*>(CombatLoot::sink.get()); mine && mine->heldBy(this))
            CombatLoot::sink = nullptr;
    });
    // the pickups of this battle's drops are let go when the loader leaves its scene
    auto pickups = std::make_shared<MapLoadingHook>(MapLoadingHooks::clearPickupsAfterChangeScene,
                                                    [] { CollectItemHandler::ClearAfterChangeScene(); });
    restores.push_back([pickups] { pickups->GiveBack(); });
    // A rules view that is already standing is left alone, and no restore is recorded for it.
    if (BattleRulesView::Current() == nullptr) {
        BattleRulesView::SetCurrent(std::make_shared<HubRulesView>(*this));
        restores.push_back([this] {
            if (auto* mine = dynamic_cast<const HubRulesView*>(BattleRulesView::Current()); mine && mine->heldBy(this))
                BattleRulesView::SetCurrent(nullptr);
        });
    }
}

// Turns each enemy that has an EnemyAIController towards the given unit. Ordinary enemies get no
// timed return; mini-bosses and bosses do.
void BattleManager::TauntEnemies(DetectorHandler* unit, float seconds) {
    if (!unit) return;
    // The delayed call may run after the taunting unit, the boss or the hero has gone, so it
    // captures handles and not raw pointers.
    eng::Handle<DetectorHandler> taunter = unit;
    for (auto& enemy : enemys) {
        if (!enemy) continue;
        auto* ai = enemy->GetComponent<EnemyAIController>();
        if (!ai) continue;
        ai->ChangeTarget(unit);
        const RoleType role = enemy->roleType();
        if (role != RoleType::Enemy_MiniBoss && role != RoleType::Enemy_Boss) continue;
        // a boss shakes the taunt off and goes back for the hero
        eng::Handle<EnemyAIController> held = ai;
        eng::Handle<DetectorHandler> hero = player;
        // The boss turns back just if it is still after the taunter. If something else drew it
        // away in the meantime, that newer target stands.
        eng::Tween::DelayedCall(ai->gameObject(), seconds, [held, hero, taunter] {
            if (held && hero && held->targetDetector() == taunter.get()) held->ChangeTarget(hero.get());
        });
    }
}

std::vector<DetectorHandler*> BattleManager::LivePets() const {
    std::vector<DetectorHandler*> live;
    for (const auto& pet : pets)
        if (pet) live.push_back(pet.get());
    return live;
}

// The unit joins the protected list whatever its type, and a QV_PetHandler joins the pets as well.
// Duplicates are not checked, so adding a unit twice lists it twice.
void BattleManager::AddPet(DetectorHandler* unit) {
    if (!unit) return;
    protectedObjects.push_back(unit);
    if (auto* pet = dynamic_cast<QV_PetHandler*>(unit)) pets.push_back(pet);
}

void BattleManager::UninstallBattleSeams() {
    // newest first, so a hook installed twice ends on what it held before either
    for (auto it = seamRestores_.rbegin(); it != seamRestores_.rend(); ++it) (*it)();
    // Emptying the list makes a second call harmless, which matters because both installing and
    // destroying the hub call this.
    seamRestores_.clear();
}

// Area 3, stage 12 gives 3012, and its dark form gives 103012. Stages must stay below 1000 and
// areas below 100, or different missions would share an id.
int BattleManager::MainMissionId(int area, int stage, bool dark) {
    return area * 1000 + stage + (dark ? 100000 : 0);
}

// The main camera found in Awake is used while it lives; after that the follow camera is looked up
// and remembered. The result is null when neither exists, so callers must check.
eng::Camera* BattleManager::HPBarLookingCamera() {
    if (!hpBarCamera_)
        if (v3rdPersonCamera* follow = v3rdPersonCamera::instance()) hpBarCamera_ = follow->myCamera();
    return hpBarCamera_.get();
}

// Works once per hub. The flag is set even when no hero is assigned, so the hero must be in place
// before the call or its statistics are not prepared here.
void BattleManager::KickStart() {
    if (kicked) return;
    // the hero's statistics for a new battle, from its saved record and equipped hero item
    if (player && player->roleType() == RoleType::Player) {
        player->warrior = ProfileHero::Warrior();
        GameItemPtr hero = ProfileHero::Equipped(EquipSlot::Hero);
        player->InitAbilitiesData(hero.get(), true);
        player->RefreshHpBar();
    }
    kicked = true;
}

void BattleManager::Update() {
    // The loot reads the mission as it stands at the kill. Only what changed is published, so
    // a value someone else set stands until that part of the mission itself moves on.
    PublishLootChanges(ReadLootContext(*this), publishedLoot_, CombatLoot::context);
    // The loot update above runs even without a hero; what follows needs both a hero and the
    // invincibility rune.
    if (!player || BattleRulesView::RuneValue(RuneAffectType::Invincible_Percent) <= 0) return;
    if (eng::Time::time() < _countTime) return;
    // Spaces the rolls at least three seconds of game time apart, whether or not the last one
    // succeeded.
    _countTime = eng::Time::time() + 3.0f;
    CheckBattlingInvincible();
}

void BattleManager::CheckBattlingInvincible() {
    if (!player) return;
    int r = eng::Random::Range(0, 100);
    // A rune value of 0.2 becomes 20, so a roll of 19 succeeds and a roll of 20 does not.
    if (BattleRulesView::RuneValue(RuneAffectType::Invincible_Percent) * 100.0f <= static_cast<float>(r)) return;
    // The base is 5, scaled up by the second rune: a value of 0 leaves 5, and 0.5 gives 7.5.
    const float totalCount = (BattleRulesView::RuneValue(RuneAffectType::AfterReviveInvincible) + 1) * 5;
    player->buffDetector()->AddBuffByPercentageValue(BuffType::Invincible, 1, totalCount, 100, 0);
    player->isBuffInvincible = true;
}

void BattleManager::PauseBattle(bool pauseTweens) {
    // This tween is cancelled, not paused, so ResumeBattle does not bring it back.
    if (QV_TeleportMaster::instance) eng::Tween::Cancel(QV_TeleportMaster::instance->gameObject());
    if (!isPauseBattle_ && player) {
        // Saved just on the first pause. A second pause would otherwise store the invincibility
        // forced on below, and the hero would keep it after resuming.
        heroBuffInvincibleBeforePause_ = player->isBuffInvincible;
        heroInvincibleBeforePause_ = player->isInvincible;
    }
    if (player) player->isBuffInvincible = true;
    for (auto& enemy : enemys)
        if (enemy) FreezeUnit(*enemy, true);
    // Of the protected units, just those driven by enemy AI are frozen; the rest are left as they
    // are.
    for (auto& unit : protectedObjects)
        if (unit && unit->hasEnemyAI) FreezeUnit(*unit, true);
    PauseParticles(true);
    if (pauseTweens) {
        std::vector<int> paused = eng::Tween::PauseRunning();
        // Appends because a second pause may catch tweens started since the first. Overwriting the
        // list would leave the earlier ones paused for good.
        pausedTweens_.insert(pausedTweens_.end(), paused.begin(), paused.end());
    }
    if (player) player->isInvincible = true;
    isPauseBattle_ = true;
}

void BattleManager::ResumeBattle() {
    // Resuming a battle that is not paused would clear a running invincibility and wake
    // tweens that other code paused.
    if (!isPauseBattle_) return;
    // an invincibility that ran out during the pause (its buff gone, no skill holding the hero)
    // is not given back: nothing would take it away again, and the hero could not be hurt
    if (player)
        player->isBuffInvincible = heroBuffInvincibleBeforePause_ &&
                                   (player->isUsingSkill || player->buffDetector()->Find(BuffType::Invincible));
    // Goes by the lists as they are now, so a unit that joined during the pause is set to the
    // thawed state too.
    for (auto& enemy : enemys)
        if (enemy) FreezeUnit(*enemy, false);
    for (auto& unit : protectedObjects)
        if (unit && unit->hasEnemyAI) FreezeUnit(*unit, false);
    PauseParticles(false);
    // Wakes just the tweens that PauseBattle stopped, so those paused by other code stay paused.
    for (int id : pausedTweens_) eng::Tween::Resume(id);
    pausedTweens_.clear();
    // Unlike the buff flag, this one is given back exactly as it was saved.
    if (player) player->isInvincible = heroInvincibleBeforePause_;
    isPauseBattle_ = false;
}

// The kill event comes before the boss event, and both are sent at once, ahead of the delayed
// check. A null unit sends neither but still starts the check.
void BattleManager::NotifyEnemyDead(DetectorHandler* dying) {
    if (dying) {
        events_.enemyKilled.Invoke(*dying);
        if (dying->roleType() == RoleType::Enemy_Boss) events_.bossDefeated.Invoke(*dying);
    }
    // Deaths close together share one check, so the room's end fires once.
    if (pendingDeadCheck_ != 0) eng::Tween::Cancel(pendingDeadCheck_);
    // Each death restarts the half second: deaths at 0.0 and 0.3 lead to a single check at 0.8.
    pendingDeadCheck_ = eng::Tween::DelayedCall(gameObject(), 0.5f, [this] {
        // Cleared before the check runs, so a death caused by the handler can schedule a new check
        // without cancelling one that has already fired.
        pendingDeadCheck_ = 0;
        RunAllDeadCheck();
    }).id();
}

void BattleManager::RunAllDeadCheck() {
    // A single living enemy ends the check. Empty handles are passed over, and an empty list
    // counts as all dead.
    for (auto& enemy : enemys)
        if (enemy && !enemy->IsDead()) return;
    // The lock-on is dropped before the handler runs, so the handler does not start with a dead
    // enemy still targeted.
    if (EnemyTargetHandler::instance) EnemyTargetHandler::instance->target = nullptr;
    // The handler stays set after the call, so enemies added and killed later can trigger it
    // again.
    if (onAllEnemyDeadHandler) onAllEnemyDeadHandler();
}

void BattleManager::GameOver(int) {
    eng::Tween::DelayedCall(gameObject(), 2.0f, [this] {
        BattleScreens& screens = BattleScreens::Get();
        // Read when the delay ends, not when the hero falls. While the count is below one, the
        // game-over screen is shown; after that a death goes straight to the mode's own result.
        if (screens.GameOverCount() < 1) {
            screens.ShowGameOver();
            return;
        }
        switch (CurrentGameMode) {
            case MultiPlayMode::Maze: ShowMazeResult(false); break;
            case MultiPlayMode::UnlimitedTower: ShowUnlimitedTowerResult(); break;
            case MultiPlayMode::FishGame: ShowFishGameResult(); break;
            // a death in time attack ends it with no time left, on its own result
            case MultiPlayMode::TimeAttack: ShoTimeAttackResult(0); break;
            default: ShowResult(); break;
        }
    });
}

// ReadLootContext passes this on to the loot rules. A mode not listed here drops items, so a new
// mode without loot has to be added.
bool BattleManager::IsDropItemMissionMode() const {
    switch (CurrentGameMode) {
        case MultiPlayMode::TimeAttack:
        case MultiPlayMode::HitBox:
        case MultiPlayMode::UnlimitedTower:
        case MultiPlayMode::FishGame: return false;
        default: return true;
    }
}

void BattleManager::ResetMissionData() {
    missionId = 0;
    missionFloorNumber = 0;
    missionSessionId = 0;
}

// Forgets the enemies without destroying or hiding them. Until new ones are added, RunAllDeadCheck
// would find nobody alive.
void BattleManager::ReSetPlayerList() { enemys.clear(); }

// Hides the enemies but neither kills them nor takes them off the list, so those not dead still
// hold back RunAllDeadCheck.
void BattleManager::DisableAllEnemy() {
    for (auto& enemy : enemys)
        if (enemy) enemy->gameObject()->SetActive(false);
}

void PlayerMaster::Awake() { instance = this; }

// Leaves the pointer alone when another PlayerMaster has already taken over.
void PlayerMaster::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Hands the hero to the current hub, and does nothing when there is none. It has to come after the
// hub's Awake and before KickStart, which prepares the hero's statistics.
void PlayerMaster::AssignPlayer() {
    if (BattleManager::instance) BattleManager::instance->player = masterPlayer;
}

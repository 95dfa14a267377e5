/*
 * Moves the game from one scene to the next and makes a battle map ready to play. TeleportFloor
 * raises the loading floor and, after a short delay, starts ChangeScene, which tears the old
 * battle down, loads the scene without activating it, then lets it activate. For a scene other
 * than MenuUI it calls InitAll, which replaces the running routine with InitMap; that works
 * through its numbered steps and ends in FinishMap. The routines share state: isMapInited is
 * cleared by each teleport so that InitMap may run, targetScene_ names the map to wait for, and
 * the hero body's kept switches last from the teardown to their release.
 */
#include "battle/session/MapManager.h"

#include "battle/session/MapLoadingHooks.h"

#include <charconv>

#include "battle/combat/ProjectileDetector.h"
#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleEvents.h"
#include "battle/session/BattleManager.h"
#include "battle/effects/FollowCameraMode.h"
#include "battle/session/BattleContext.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/BodyNode.h"
#include "battle/session/HeroTemplates.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/UILoadingManager.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "data/content/GameEquip.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/SoundHandler.h"
#include "platform/core/StaticReset.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"
#include "data/rules/FormulaManager.h"
#include "data/rules/QV_Formula.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/rules/RuneHelper.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/profile/HalvoUtils.h"
#include "data/profile/QV_PlayerPref.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/StaticHelper.h"

MapManager* MapManager::instance = nullptr;
bool MapManager::meshBatchingDone = false;

namespace {

// Statics outlive the objects they describe, so these two are put back to their starting values on
// a static reset; otherwise the pointer could still name a manager that has gone.
const bool kReset = eng::StaticReset::Add([] {
    MapManager::instance = nullptr;
    MapManager::meshBatchingDone = false;
});

constexpr int kNaturalInstincts = 91;
constexpr int kRandomMagic = 95;
constexpr int kElementSkills[] = {12, 13, 14, 15};  // Bolt, Freeze, PoisonTouch, Blaze

// Null without a hub or a hero. The routines call this again after each wait instead of keeping
// the pointer, since the hero may go while they are suspended.
DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

eng::Rigidbody* HeroBody() {
    DetectorHandler* hero = Hero();
    return hero ? hero->GetComponent<eng::Rigidbody>() : nullptr;
}

// With no battle context the pets are searched for in the world, and those already marked for
// destruction are left out, so an old pet on its way out does not count as one the hero has.
std::vector<DetectorHandler*> Pets() {
    if (BattleContext* battle = BattleContext::Current()) return battle->Pets();
    std::vector<DetectorHandler*> pets;
    for (QV_PetHandler* pet : eng::World::Get().FindObjectsOfType<QV_PetHandler>(false))
        if (!pet->IsDestroyPending()) pets.push_back(pet);
    return pets;
}

// The element add-ons of one equipped weapon that its rarity unlocks, within [low, high].
void GrantAddOns(EquipSlot slot, int low, int high) {
    // The cast gives null both for an empty slot and for an item that is not a weapon, and nothing
    // is granted then. With the range 81 to 84 and a weapon of rarity 3, an add-on of kind 82
    // unlocked at 2 is granted; one of kind 82 unlocked at 4, or of kind 86, is passed over.
    auto weapon = std::dynamic_pointer_cast<GameWeapon>(HalvoUtils::GetCurrentEq(slot));
    if (!weapon) return;
    for (const AddonEffectClass& addOn : weapon->getAddOnEffect()) {
        const int kind = static_cast<int>(addOn.qv_EffectType);
        if (static_cast<int>(weapon->getItemRarity()) >= addOn.unLockRare && kind >= low && kind <= high)
            BattleSkillManager::AddSkill(kind);
    }
}

}  // namespace

void MapManager::Awake() { instance = this; }

// Cancels the tweens tied to this object, among them TeleportFloor's delayed call. The static is
// cleared only while it still points here, so an older manager going away does not wipe out a
// newer one's entry.
void MapManager::OnDestroy() {
    eng::Tween::Cancel(gameObject());
    if (instance == this) instance = nullptr;
}

std::string MapManager::getSceneName() const { return eng::SceneManager::GetActiveScene().name; }

bool MapManager::IsEqualScene(const std::string& sceneName) {
    return eng::SceneManager::GetActiveScene().name == sceneName;
}

// The whole name has to read as a number. "000001" equals 1, as leading zeros are accepted, while
// "12a" equals nothing, because parsing stops before the end of the name.
bool MapManager::IsEqualScene(int sceneId) {
    const std::string name = eng::SceneManager::GetActiveScene().name;
    int value = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    return error == std::errc() && end == name.data() + name.size() && !name.empty() && value == sceneId;
}

const char* MapManager::MusicOfFloor(int floor) {
    switch (floor) {
        case 3: case 4: case 9: return "BGM/FirstJourney";
        case 5: case 6: case 11: case 14: return "BGM/Halloween";
        case 7: case 10: case 13: return "BGM/ForestJungle";
        case 8: case 12: case 15: return "BGM/CrystalCave";
        default: return "BGM/Overworld";
    }
}

// Numbers are written without leading zeros, so 1 becomes "1" and not MenuUI's "000001"; the way
// home has to use the overload taking a name. Only this overload clears runLeft, so going home by
// name leaves the mark standing.
void MapManager::TeleportFloor(int mapId) {
    runLeft = false;
    TeleportFloor(std::to_string(mapId));
}

void MapManager::TeleportFloor(const std::string& sceneName) {
    if (UILoadingManager::instance) UILoadingManager::instance->EnableLoadingFloor();
    // The delayed call and the action handed to ChangeScene both run later, so they hold a handle
    // that can be tested instead of a bare this.
    eng::Handle<MapManager> self = this;
    eng::Tween::DelayedCall(gameObject(), 0.2f, [self, sceneName] {
        if (!self) return;
        isMapInited = false;
        self->targetScene_ = sceneName;
        self->mapReady_ = false;
        self->StartCoroutine(self->ChangeScene(sceneName, [self](bool isIntro) {
            if (self) self->InitAll(isIntro);
        }, false));
    });
}

// The flag is not used. The ChangeScene that calls this is among the routines stopped, so InitMap
// has to be started after the stop, or it would be stopped as well.
void MapManager::InitAll(bool) {
    StopAllCoroutines();
    StartCoroutine(InitMap());
}

// Both results are cleared first, so a map lacking one of the groups leaves null rather than the
// last map's node. The first match by name wins, and the walk ends early once both are found.
void MapManager::SetupButton() {
    enemyGroup = nullptr;
    mapGroup = nullptr;
    if (!MapGroupRef::instance) return;
    // itself first, then depth first, inactive objects included
    std::vector<eng::Transform*> pending{MapGroupRef::instance->transform()};
    while (!pending.empty() && (!enemyGroup || !mapGroup)) {
        eng::Transform* t = pending.back();
        pending.pop_back();
        if (!enemyGroup && t->gameObject()->name() == "Enemy_Group") enemyGroup = t;
        if (!mapGroup && t->gameObject()->name() == "Map_Group") mapGroup = t;
        const auto& children = t->children();
        // Pushed in reverse because the stack gives back the last one first: for children A and B,
        // B goes in before A, so A and all below it are visited before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
}

namespace {

using BodyGetter = bool (eng::Rigidbody::*)() const;
using BodySetter = void (eng::Rigidbody::*)(bool);

// Sets a switch of the hero's body for the load, keeping the body's own value the first time.
void HoldSwitch(std::optional<bool>& kept, BodyGetter get, BodySetter set, bool held) {
    eng::Rigidbody* body = HeroBody();
    if (!body) return;
    // A load holds the body twice, in TearDownBattle and again in InitMap. If the body starts with
    // kinematic false, the first hold keeps false and sets true; the second finds true but must
    // not keep it, or the release would leave the hero kinematic for good.
    if (!kept) kept = (body->*get)();
    (body->*set)(held);
}

// The fallback serves when nothing was kept, as when no body existed at the time of the hold. The
// kept value is dropped even if there is no body now, so the next load reads a fresh one.
void ReleaseSwitch(std::optional<bool>& kept, BodySetter set, bool fallback) {
    if (eng::Rigidbody* body = HeroBody()) (body->*set)(kept.value_or(fallback));
    kept.reset();
}

}  // namespace

void MapManager::HoldHeroBody() {
    HoldSwitch(heroWasKinematic_, &eng::Rigidbody::isKinematic, &eng::Rigidbody::set_isKinematic, true);
}
void MapManager::ReleaseHeroBody() { ReleaseSwitch(heroWasKinematic_, &eng::Rigidbody::set_isKinematic, false); }
void MapManager::HoldHeroGravity() {
    HoldSwitch(heroHadGravity_, &eng::Rigidbody::useGravity, &eng::Rigidbody::set_useGravity, false);
}
void MapManager::ReleaseHeroGravity() { ReleaseSwitch(heroHadGravity_, &eng::Rigidbody::set_useGravity, true); }

// Runs while the old map still stands. Enemies left over must be hung under the floor model before
// the map group is destroyed, because that is how they are removed; the hub's lists are emptied
// after that.
void MapManager::TearDownBattle() {
    StaticBattleSkill::MakeFakeSkillList();
    MapLoadingHooks::clearPickupsAfterChangeScene.Invoke();
    BattleSkillManager::ClearBattleSkill();
    BattleBase::setRewardGold(0);
    BattleBase::setCurrentBattleXP(0);
    BattleScreens::Get().DisableBattleMainUI();
    if (auto* hub = BattleManager::instance) {
        // the mode of the next scene brings its own game-over handler
        hub->onGameOver = nullptr;
        // the hub outlives its battles: the last run's result page is none of the next run's,
        // and the experience meter stays still while it thinks one is up
        hub->lastResultPage = BattleResultPage::None;
        hub->ResumeBattle();
        // enemies left over go with the map
        for (auto& enemy : hub->enemys)
            if (enemy && floorModel) enemy->transform()->SetParent(floorModel->transform(), true);
        hub->enemys.clear();
        hub->protectedObjects.clear();
        hub->breakableItems.clear();
    }
    // Done before the map is destroyed: a kinematic body is not moved by gravity, so the hero does
    // not drop when the ground under it goes.
    HoldHeroBody();
    if (mapGroup) {
        eng::Object::Destroy(mapGroup->gameObject());
        mapGroup = nullptr;
    }
}

// The name and the action are taken by value, since the routine lives on past the call that
// started it and references to the caller's temporaries would dangle at the first wait.
eng::Routine MapManager::ChangeScene(std::string sceneName, MapGenerateAction action, bool isIntro) {
    TearDownBattle();
    co_await eng::WaitForSeconds(0.5f);

    MapLoadingHooks::clearQualityControl.Invoke();
    std::shared_ptr<eng::AsyncOperation> load = eng::SceneManager::LoadSceneAsync(sceneName);
    if (load->failed()) {
        eng::Log::ErrorF("Scene {0} does not exist; the loader goes home instead", sceneName);
        // A scene that fails to load sends the player home. If home itself is what failed, another
        // teleport would fail the same way over and over, so only the loading floor is lowered.
        if (sceneName != MenuUI)
            TeleportFloor(MenuUI);
        else if (UILoadingManager::instance)
            UILoadingManager::instance->DisableLoadingFloor();
        co_return;
    }
    // The load runs in the background but may not switch scenes yet. The loop below ends only once
    // progress reaches 0.8, so the load has to be able to get that far while held.
    load->allowSceneActivation = false;
    while (load->progress() < 0.8f) co_await eng::NextFrame();
    co_await eng::NextFrame();
    co_await eng::WaitForSeconds(0.5f);

    // the event systems are sorted out once the new scene stands
    eng::Handle<MapManager> self = this;
    // The listener needs its own id to take itself off, but the id exists only after
    // AddSceneLoaded returns. Both sides share this int: it is filled in after the call and read
    // when the scene loads. Removing itself first makes the listener serve this one load only.
    auto watch = std::make_shared<int>(0);
    *watch = eng::SceneManager::AddSceneLoaded([self, watch](const eng::Scene&) {
        eng::SceneManager::RemoveSceneLoaded(*watch);
        if (self) self->KeepOneEventSystem();
    });
    // Must come after the listener is installed, or the scene could finish loading with nobody
    // watching.
    load->allowSceneActivation = true;
    if (sceneName != MenuUI) {
        // this stops the routine at its next wait, which is why nothing below waits
        if (action) action(isIntro);
    } else {
        meshBatchingDone = false;
        if (auto* hub = BattleManager::instance) hub->CurrentGameMode = MultiPlayMode::None;
        if (BattleEvents* events = BattleEvents::Current()) events->battleUIGroupShown.Invoke(false);
        if (UILoadingManager::instance) UILoadingManager::instance->DisableLoadingFloor();
    }
    SoundHandler::ClearSoundDict();
}

// Sorts the event systems by whether they belong to the active scene. If it has one of its own,
// all the others are destroyed; if it has none and three came from before, the first is kept and
// the other two go. Systems already marked for destruction are not counted, so one of those is
// never the one kept.
void MapManager::KeepOneEventSystem() {
    const std::string scene = eng::SceneManager::GetActiveScene().name;
    std::vector<eng::EventSystem*> own, others;
    for (eng::EventSystem* system : eng::World::Get().FindObjectsOfType<eng::EventSystem>(true)) {
        if (system->IsDestroyPending()) continue;
        (system->gameObject()->sceneName() == scene ? own : others).push_back(system);
    }
    size_t keep = 0;
    if (own.empty() && !others.empty()) {
        eng::Log::WarningF("Scene {0} carries no event system; the one kept from before serves it", scene);
        keep = 1;
    }
    for (size_t i = keep; i < others.size(); ++i) eng::Object::Destroy(others[i]);
}

namespace {
// Works on whatever nodes the rig holds at the moment, so InitMap repeats it after each step that
// may change the weapon in hand.
void SetHeroWeaponLayers(DetectorHandler& hero) {
    auto* rig = hero.GetComponent<BodyNode>();
    if (!rig) return;
    if (rig->weaponRight) FormulaManager::SetLayer(rig->weaponRight->gameObject(), "Weapon");
    if (rig->weaponLeft) FormulaManager::SetLayer(rig->weaponLeft->gameObject(), "Weapon");
}
}  // namespace

// Both the active scene and the scene of the map root are compared, because the two may not change
// at the same moment. On the way from "3" to "4", a root still belonging to "3" is refused even if
// "4" is already active.
bool MapManager::MapOfTargetSceneIsUp() const {
    if (!MapGroupRef::instance || MapGroupRef::instance->IsDestroyPending()) return false;
    const std::string active = eng::SceneManager::GetActiveScene().name;
    // a map opened without a scene change is taken as it is
    if (targetScene_.empty()) return true;
    return active == targetScene_ && MapGroupRef::instance->gameObject()->sceneName() == targetScene_;
}

// The order matters: the two HasSkill checks look at what has been granted so far, so the hero's
// defaults come first. A draw for 91 that happens to give 95 is seen by the second check and
// brings an element as well.
void MapManager::GrantStartingBattleSkills() {
    if (GameItemPtr hero = HalvoUtils::GetCurrentEq(EquipSlot::Hero))
        for (int skill : QV_Formula::Hero_DefaultSkillId(hero.get())) BattleSkillManager::AddSkill(skill);
    if (BattleSkillManager::HasSkill(kNaturalInstincts)) {
        std::vector<int> table = StaticBattleSkill::Pool().keys();
        // The result is used directly as an index, which relies on the upper bound being left out:
        // a table of 40 must give 0 to 39. The check for an empty table keeps the draw from having
        // no valid index.
        if (!table.empty()) BattleSkillManager::AddSkill(table[eng::Random::Range(0, static_cast<int>(table.size()))]);
    }
    if (BattleSkillManager::HasSkill(kRandomMagic))
        BattleSkillManager::AddSkill(kElementSkills[eng::Random::Range(0, static_cast<int>(std::size(kElementSkills)))]);
    GrantAddOns(EquipSlot::Weapon, 81, 84);
    GrantAddOns(EquipSlot::Staff, 85, 88);
}

// Without a hero no shots are stocked and the effects are prepared as for Punch; without an effect
// manager that part is skipped. InitMap calls this after ClearAllPSEffect, so that what is stocked
// here is not cleared again.
void MapManager::BuildAheadForFirstHits(DetectorHandler* hero) {
    if (hero) ProjectileDetector::StockShots(*hero);
    if (PSEffectManager* effects = PSEffectManager::instance) {
        // a first effect far below the map warms the effect pool
        effects->BloodEffect(static_cast<int>(WeaponType::Punch), {0, -5000, 0}, false, 0);
        effects->StockFirstHits(static_cast<int>(hero ? hero->currentWeaponType() : WeaponType::Punch));
    }
    SoundHandler::LoadHitSounds();
}

// Leaves early in two cases: the map was already initialised since the last teleport, or its root
// never came up. mapReady_ stays false in between and turns true only in FinishMap.
eng::Routine MapManager::InitMap() {
    // 1: the run's values, the music, the hero brought back and made ready
    if (isMapInited) co_return;
    isMapInited = true;
    mapReady_ = false;
    if (BattleManager* hub = BattleManager::instance) hub->pets.clear();
    // Counted from the start of the initialisation, not from step 12 where it is used. The fixed
    // waits take at least 0.75 s, so at most about 2.25 of the 3 s are left for the batching; if
    // the map root alone took 4 s to come up, step 12 does not wait at all.
    const float batchingDeadline = eng::Time::time() + kBatchingDeadline;
    BattleBase::InitValue();
    if (auto* hub = BattleManager::instance) hub->breakableItems.clear();
    HoldHeroBody();
    onLoading = true;
    SoundHandler::PlayBackgroundMusic(MusicOfFloor(BattleManager::missionFloorNumber), 0.3f);
    // every rule of this battle reads the runes worn now
    RuneHelper::InstallRuneEffectToPlayer();
    HoldHeroGravity();
    if (DetectorHandler* hero = Hero()) {
        hero->RespawnCharacter(true);
        BattleScreens::Get().ResetGameOverCount();
        hero->gameObject()->SetActive(true);
        if (auto* rig = hero->GetComponent<BodyNode>()) {
            // the hand nodes are found before they are mounted, on the first map too
            rig->Setup();
            rig->InitHandNode();
        }
        FormulaManager::SetLayer(hero->gameObject(), "Player");
        SetHeroWeaponLayers(*hero);
    } else {
        BattleScreens::Get().ResetGameOverCount();
    }
    co_await eng::WaitForSeconds(0.2f);

    // 2
    if (DetectorHandler* hero = Hero()) {
        hero->InitPlayerWeaponAndEquipment();
        // the weapon the run's gear gives is the one in hand, its hit node on the weapons' layer
        if (auto* rig = hero->GetComponent<BodyNode>()) rig->WieldUnitWeapon();
        SetHeroWeaponLayers(*hero);
    }
    BattleScreens::Get().InitPlayerInterface();
    // the interface may have put another weapon in hand
    if (DetectorHandler* hero = Hero()) SetHeroWeaponLayers(*hero);
    if (DetectorHandler* hero = Hero()) hero->isInvincible = false;
    co_await eng::WaitForSeconds(0.1f);

    // 3
    if (PSEffectManager::instance) PSEffectManager::instance->ClearAllPSEffect();
    co_await eng::WaitForSeconds(0.1f);

    // 4: the new map announces itself; one that never does is given up
    float waited = 0;
    // The time is counted in steps of 0.05 s, not read from the clock: about 200 rounds make up
    // the 10 s. A wait that runs longer than asked stretches the real limit.
    while (!MapOfTargetSceneIsUp()) {
        if (waited >= kMapGroupTimeout) {
            eng::Log::ErrorF("Scene {0} has no map root after {1} s; the loader goes home",
                             targetScene_.empty() ? getSceneName() : targetScene_, kMapGroupTimeout);
            onLoading = false;
            TeleportFloor(MenuUI);
            co_return;
        }
        co_await eng::WaitForSeconds(0.05f);
        waited += 0.05f;
    }
    SetupButton();
    // Cleared before the lookup so that a map group without children leaves no floor model from
    // the last map. The first child is taken as the floor, and TearDownBattle later hangs leftover
    // enemies under it.
    floorModel = nullptr;
    if (mapGroup && mapGroup->childCount() > 0) {
        floorModel = mapGroup->GetChild(0)->gameObject();
        floorModel->SetActive(true);
    }
    if (UserWarrior* warrior = SaveDataManager::GetProfile() ? StaticHelper::GetCurrentWarrior() : nullptr) {
        warrior->setWarriorLastPosition(1);
        if (DetectorHandler* hero = Hero()) warrior->setWarriorCurrentHp(hero->currentHp);
    }
    co_await eng::WaitForSeconds(0.05f);

    // 5
    co_await eng::WaitForSeconds(0.05f);

    // 6: what the first hits take is built ahead
    ReleaseHeroGravity();
    BuildAheadForFirstHits(Hero());
    co_await eng::WaitForSeconds(0.05f);

    // 7: placed by the mode, at full hit points
    if (BattleBase::instance) BattleBase::instance->AwakeMission();
    if (DetectorHandler* hero = Hero()) {
        if (auto* rig = hero->GetComponent<BodyNode>()) rig->Setup();
        hero->currentHp = hero->MaxHp();
        hero->RefreshHpBar();
        BattleSkillManager::staticMaxHp = hero->MaxHp();
    }
    co_await eng::WaitForSeconds(0.1f);

    // 8
    BattleScreens::Get().EnableBattleMainUI();
    BattleScreens::Get().ResumeAllMainUI();
    onLoading = false;
    if (DetectorHandler* hero = Hero()) hero->gameObject()->SetActive(false);
    // Gravity was handed back in step 6, but a kinematic body ignores it, so the hero stayed where
    // the mode placed it in step 7. By now the hero is inactive, and remains so until FinishMap.
    ReleaseHeroBody();
    if (auto* hub = BattleManager::instance) hub->CanInactive = true;
    co_await eng::WaitForSeconds(0.1f);

    // 9: buffs and skills cleared, the pet made
    if (DetectorHandler* hero = Hero()) {
        hero->buffDetector()->RemoveAllBuff();
        hero->buffData = ExtraAbilitiesData{};
    }
    // Has to come before step 11, or it would wipe out the skills restored or granted there.
    BattleSkillManager::ClearBattleSkill();
    const int currentPet = SaveDataManager::GetProfile() ? SaveDataManager::GetProfile()->currentPet : 0;
    bool madePet = false;
    // A currentPet of 0 means no pet, and a pet already present is not doubled. A missing template
    // is logged and the battle goes on without one.
    if (Pets().empty() && currentPet != 0) {
        const std::string path = hero_templates::PetTemplate(currentPet);
        eng::Prefab pet = path.empty() ? eng::Prefab() : eng::Resources::LoadTemplate(path);
        if (pet) {
            pet.Instantiate();
            madePet = true;
        } else {
            eng::Log::ErrorF("Pet {0} has no battle template; the run goes on without a pet", currentPet);
        }
    }
    co_await eng::NextFrame();

    // 10
    if (madePet) {
        // The list was empty before the pet was made, so the front entry is taken as the new one.
        // The frame waited above gives it time to appear there.
        std::vector<DetectorHandler*> pets = Pets();
        if (!pets.empty()) {
            if (auto* pet = dynamic_cast<QV_PetHandler*>(pets.front())) {
                pet->TeleportToPlayer();
                pet->SetData(currentPet);
            }
        }
        co_await eng::NextFrame();
    }

    // 11: the saved run or the starting skills, then the first stage
    if (isResumeMission) {
        CheckResumeMissionData();
    } else {
        GrantStartingBattleSkills();
    }
    if (BattleBase::instance) BattleBase::instance->PrepareMission();

    // 12
    while (!meshBatchingDone && eng::Time::time() <= batchingDeadline) co_await eng::NextFrame();
    FinishMap();
}

// The camera mode is applied first, then distance and angle, and the snap comes last so that it
// works with the final values.
void MapManager::FinishMap() {
    if (UILoadingManager::instance) UILoadingManager::instance->DisableLoadingFloor();
    // the camera follows the profile's mode only in a battle, where a hub stands
    if (BattleManager::instance) ApplyProfileCameraMode();
    if (v3rdPersonCamera* camera = v3rdPersonCamera::instance()) {
        camera->defaultDistance = QV_PlayerPref::GetCamDistOn();
        camera->mouseY = QV_PlayerPref::GetCamRotOn();
        // With the follow camera off, the two saved values just read are replaced by fixed ones.
        if (!QV_PlayerPref::GetFollowCamOn()) {
            camera->defaultDistance = 32;
            camera->mouseY = 65;
        }
        camera->SnapToTarget();
    }
    if (DetectorHandler* hero = Hero()) {
        hero->gameObject()->SetActive(true);
        if (auto* animator = hero->GetComponent<AnimatorHandler>()) animator->Play("Roll");
    }
    // Set last, so whoever sees mapReady() return true finds the loading floor told to go, the
    // camera placed and the hero active.
    mapReady_ = true;
}

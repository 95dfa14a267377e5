/*
 * Carries the player from one stage to the next through a portal. ShowTeleport arms the portal,
 * and the player's touch leads either to a result page or to StartTeleportStage, which pauses the
 * battle, sets the labels, fades to white and then asks the mode handler for the next stage.
 * FinishTeleport is the second half: it clears the teleport flags, fades back, places the camera
 * point and the pet, and schedules the battle's resumption. The portals keep a shared list of the
 * enabled ones, which Enabled filters and sorts.
 */
#include "battle/session/QV_TeleportMaster.h"

#include <algorithm>
#include <cmath>

#include "battle/effects/PortalSwirl.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "platform/core/StaticReset.h"
#include "platform/tween/Tween.h"
#include "data/rules/BattleRulesView.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/text/GameLanguageManager.h"

QV_TeleportMaster* QV_TeleportMaster::instance = nullptr;
bool QV_TeleportMaster::isTeleporting = false;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_TeleportMaster::instance = nullptr;
    QV_TeleportMaster::isTeleporting = false;
});

// Without a profile the step is 0, which StartTeleportStage treats like any other step that is not
// negative.
int IntroStep() {
    UserProfile* profile = SaveDataManager::GetProfile();
    return profile ? profile->userIntroStep : 0;
}
}  // namespace

void QV_TeleportMaster::Awake() { instance = this; }

void QV_TeleportMaster::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Stores the gold, level, experience and skills as they stand now, but only once canSave is set.
// When there is no battle level to read, the earlier saveStartLv stays.
void QV_TeleportMaster::TakeStageStartSnapshot() {
    auto* hub = BattleManager::instance;
    if (!hub || !hub->canSave) return;
    hub->saveStartCoin = static_cast<int>(BattleBase::RewardGold());
    if (std::optional<int> level = BattleScreens::Get().BattleLevel()) hub->saveStartLv = *level;
    hub->saveStartExp = BattleBase::CurrentBattleXP();
    hub->saveStartSkills = BattleSkillManager::listOfSkill;
}

void QV_TeleportMaster::StartTeleportStage() {
    isTeleporting = true;
    auto* hub = BattleManager::instance;
    if (hub) hub->PauseBattle(true);
    std::string title = GameLanguageManager::GetStringById(2105);
    std::string stage = std::to_string(BattleManager::missionSessionId);
    MultiPlayMode mode = hub ? hub->CurrentGameMode : MultiPlayMode::None;
    // These two modes show the bare stage number, such as "title: 3". The others add a total: 10
    // in TimeAttack and for a negative intro step, otherwise the area's stage count. Without a
    // battle manager the mode is None and the last branch applies.
    if (mode == MultiPlayMode::UnlimitedTower || mode == MultiPlayMode::FishGame) {
        stageProgress = title + ": " + stage;
    } else if (mode == MultiPlayMode::TimeAttack) {
        stageProgress = title + ": " + stage + "/10";
    } else {
        if (stageGroup) stageGroup->SetActive(true);
        stageProgress = IntroStep() >= 0 ? title + ": " + stage + "/" + std::to_string(BattleBase::AreaMaxStage())
                                         : title + ": " + stage + "/10";
    }
    stageNumber = stage;
    TakeStageStartSnapshot();
    if (whiteGroup) {
        whiteGroup->gameObject()->SetActive(true);
        // Alpha is set to zero first, so the group fades in from clear whatever value it was left
        // with.
        whiteGroup->SetAlpha(0);
        // The fade takes as long as the delay below, so the next stage is prepared when the screen
        // has turned white. Change the two times together.
        eng::Tween::Fade(whiteGroup.get(), 1.0f, 0.4f);
    }
    // not bound to this object: a popup pausing the battle mid-fade must not lose the stage
    eng::Tween::DelayedCall(0.4f, [] {
        if (BattleBase::instance) BattleBase::instance->PrepareMission();
    });
}

void QV_TeleportMaster::FinishTeleport() {
    isTeleporting = false;
    BattleBase::isOpenedDoor = false;
    if (whiteGroup) {
        // The callback gets its own copy of the handle, so it does not depend on this object when
        // the fade ends.
        eng::Handle<eng::CanvasGroup> group = whiteGroup;
        eng::Tween::Fade(whiteGroup.get(), 0.0f, 0.3f).OnComplete([group] {
            if (group) group->gameObject()->SetActive(false);
        });
    }
    // bound to this object, so a pause or a skill choice that cancels its tweens also keeps the
    // battle paused; an open popup resumes the battle itself when it closes
    if (!BattleScreens::Get().ExpMeterPaused()) {
        // The wait is 0.1 seconds longer than the fade, so play goes on after the white has
        // cleared. The screens are checked when the wait ends, because one may have opened
        // meanwhile.
        eng::Tween::DelayedCall(gameObject(), 0.4f, [] {
            const BattleScreens& screens = BattleScreens::Get();
            if (screens.GameOverShowing() || QV_RandomGameSkill::showing || screens.EncounterPopupShowing() ||
                screens.LuckyWheelShowing() || screens.TutorialShowing() || screens.InGameMenuShowing())
                return;
            if (BattleManager::instance) BattleManager::instance->ResumeBattle();
        });
    }
    TakeStageStartSnapshot();
    auto* hub = BattleManager::instance;
    // Set after the snapshot call above, so if it was still false that call stored nothing, and
    // the next stage change takes the first snapshot.
    if (hub) hub->canSave = true;
    DetectorHandler* hero = hub ? hub->player.get() : nullptr;
    if (hero) {
        if (v3rdPersonCamera* camera = v3rdPersonCamera::instance())
            if (eng::Transform* point = camera->targetPoint()) point->SetPosition(hero->transform()->position());
        // Only the first pet is brought along; its attack cooldown starts anew with the move.
        if (!hub->pets.empty() && hub->pets.front()) hub->pets.front()->TeleportToPlayer();
    }
    ProjectileMover::ClearAllBullet();
    // Called ahead of the test below, so it runs even when there is no mode handler. A reported
    // reset means no bonuses for this stage.
    const bool heroWasReset = BattleScreens::Get().TakePauseReset();
    if (BattleBase::instance && !heroWasReset) ApplyNoGetHitBonuses(*BattleBase::instance);
}

void QV_TeleportMaster::ApplyNoGetHitBonuses(BattleBase& mode) {
    DetectorHandler* hero = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    if (!hero) return;
    // The undo runs seconds later, when the hero may be gone, so it keeps a handle and not the
    // bare pointer.
    eng::Handle<DetectorHandler> heroHandle = hero;
    // Each bonus goes through its own stat and is taken back by the amount given; the undo
    // belongs to this battle's mode handler, so it never reaches into the next battle.
    auto grant = [&](bool flag, RuneAffectType kind, std::function<void(DetectorHandler*, float)> add) {
        if (!flag) return;
        float value = BattleRulesView::RuneValue(kind);
        add(hero, value);
        // Captures the amount by value, so exactly what was given is taken back after 5 seconds. A
        // critical chance rune of 0.2, for example, adds 20 points and later adds -20.
        eng::Tween::DelayedCall(mode.gameObject(), 5.0f, [heroHandle, value, add] { add(heroHandle.get(), -value); });
    };
    grant(mode.isNoGetHitAttack, RuneAffectType::NoGetHitAddAttackInStart3Sec,
          [](DetectorHandler* h, float v) { BattleSkillManager::AddAttack(h, v); });
    grant(mode.isNoGetHitAttackSpeed, RuneAffectType::NoGetHitAddAttackSpeedInStart3Sec,
          [](DetectorHandler* h, float v) { BattleSkillManager::AddAttackSpeed(h, v); });
    // the rune gives fractions; the critical values are percent points
    grant(mode.isNoGetHitCriticalChance, RuneAffectType::NoGetHitAddCriticalChanceInStart3Sec,
          [](DetectorHandler*, float v) { BattleSkillManager::AddCritical(v * 100.0f, 0); });
    grant(mode.isNoGetHitCriticalDamage, RuneAffectType::NoGetHitAddCriticalDamageInStart3Sec,
          [](DetectorHandler*, float v) { BattleSkillManager::AddCritical(0, v * 100.0f); });
}

// A static inside the function is built on first use, so the list exists by the time the first
// portal enters it.
std::vector<QV_Teleport*>& QV_Teleport::EnabledList() {
    static std::vector<QV_Teleport*> enabled;
    return enabled;
}

// Returns a fresh list, so callers may keep or change it. The sort is needed because a portal
// switched off and on again rejoins at the end: first and second become second and first.
std::vector<QV_Teleport*> QV_Teleport::Enabled() {
    std::vector<QV_Teleport*> out;
    for (QV_Teleport* teleport : EnabledList())
        if (!teleport->IsDestroyPending()) out.push_back(teleport);
    // objects are numbered as they are made
    std::sort(out.begin(), out.end(), [](const QV_Teleport* a, const QV_Teleport* b) {
        return a->gameObject()->GetInstanceID() < b->gameObject()->GetInstanceID();
    });
    return out;
}

void QV_Teleport::OnEnable() { EnabledList().push_back(this); }

void QV_Teleport::OnDisable() { std::erase(EnabledList(), this); }

// The lock, the blocker and the trigger change together here and in HideTeleport, so an open
// portal is one that can be entered.
void QV_Teleport::ShowTeleport() {
    locker = false;
    if (blocker) blocker->SetActive(false);
    if (triggerBox) triggerBox->set_enabled(true);
    PortalSwirl::Open(*gameObject());
}

void QV_Teleport::HideTeleport() {
    locker = true;
    if (blocker) blocker->SetActive(true);
    if (triggerBox) triggerBox->set_enabled(false);
    PortalSwirl::Close(*gameObject());
}

void QV_Teleport::OnTriggerEnter(eng::Collider* other) {
    if (other == nullptr || locker || other->gameObject()->tag() != "Player") return;
    // Locked before anything else happens, so a second touch cannot start another stage change;
    // only ShowTeleport unlocks it here.
    locker = true;
    int last = BattleBase::AreaMaxStage();
    int stage = BattleManager::missionSessionId;
    auto* hub = BattleManager::instance;
    MultiPlayMode mode = hub ? hub->CurrentGameMode : MultiPlayMode::None;
    // The run is over when the stage number has passed the area's last: with 20 stages, 20 still
    // leads on and 21 gives the result. UnlimitedTower has no last stage.
    bool over = mode != MultiPlayMode::UnlimitedTower && last < stage;
    if (over) {
        if (!hub) return;
        if (mode == MultiPlayMode::FishGame)
            hub->ShowFishGameResult();
        else
            hub->ShowResult();
        return;
    }
    if (QV_TeleportMaster::instance) QV_TeleportMaster::instance->StartTeleportStage();
}

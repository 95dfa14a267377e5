/*
 * Runs a battle pet as a small state machine. On each unpaused frame of a living pet, Update
 * advances the two cooldown counters, carries out the current status, then lets Think pick the
 * next frame's status by the pet's style. AttackAction and SkillAction set their own counter back
 * to zero, which is what spaces attacks and skills out. Movement goes through aIPath and the look
 * through animator flags, while the heal or taunt itself waits for the message registered in
 * Awake.
 */
#include "battle/session/QV_PetHandler.h"

#include <algorithm>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleContext.h"
#include "data/content/StaticPetInfoData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/Collider.h"
#include "data/rules/FormulaManager.h"
#include "data/profile/SaveDataManager.h"
#include "data/profile/UserProfile.h"

using eng::Transform;
using eng::Vector3;

namespace {
// Null for an id the table lacks; otherwise a pointer to the table's own row, not a copy.
const PetInfoClass* PetRow(int petId) {
    const auto& table = StaticPetInfoData::petAbilityUpgrade();
    auto it = table.find(petId);
    return it == table.end() ? nullptr : &it->second;
}

float DistanceBetween(const Transform* a, const Transform* b) {
    return Vector3::Distance(a->position(), b->position());
}
}  // namespace

void QV_PetHandler::Awake() {
    status = PetStatus::Idle;
    RegisterMessage("InAnimation_SkillFunction", [this](const eng::MessageArg&) { InAnimation_SkillFunction(); });
    if (!myAnimator) myAnimator = gameObject()->GetComponentInChildren<AnimatorHandler>(true);
    if (!aIPath) aIPath = gameObject()->GetComponent<eng::AIPath>();
    if (BattleContext* battle = BattleContext::Current()) battle->AddPet(this);
}

Transform* QV_PetHandler::Hero() const { return BattleContext::CurrentHeroTransform(); }

// Works on the row of myId, so the result follows the id set last; without a row it is 0.
int QV_PetHandler::CalHp(int level) const {
    const PetInfoClass* row = PetRow(myId);
    return row ? row->HpAtLevel(level) : 0;
}

int QV_PetHandler::CalAtk(int level) const {
    const PetInfoClass* row = PetRow(myId);
    return row ? row->AttackAtLevel(level) : 0;
}

bool QV_PetHandler::SetData(int petId) {
    if (!PetRow(petId)) {
        eng::Log::ErrorF("Pet {0} is not in the pet table; its statistics are left as they are", petId);
        return false;
    }
    // The id goes in before the statistics because CalHp and CalAtk find their row through myId.
    myId = petId;
    // A pet the profile has no level for fights at level 0; the profile is not changed.
    int level = 0;
    if (UserProfile* profile = SaveDataManager::GetProfile()) {
        auto it = profile->myPet.find(petId);
        if (it != profile->myPet.end()) level = it->second;
    }
    _baseHp = CalHp(level);
    currentHp = static_cast<float>(_baseHp);
    extraAtk = extraShootAtk = static_cast<float>(CalAtk(level));
    return true;
}

void QV_PetHandler::TeleportToPlayer() {
    // Two units along x is within kNearHero (3), so a pet that follows the hero already counts as
    // near when it lands.
    if (Transform* hero = Hero()) transform()->SetPosition(hero->position() + Vector3(2.0f, 0.0f, 0.0f));
    attackCD_Count = 0.0f;
}

void QV_PetHandler::MovePosition(Vector3 position, float) {
    eng::Seeker* seeker = aIPath ? aIPath->seeker() : nullptr;
    if (!seeker) return;
    float now = eng::Time::time();
    bool moved = Vector3::Distance(position, lastPathEnd_) > kRepathDistance;
    // The distance runs from the end of the last request, so slow drift adds up. A target 0.3 away
    // after 0.2 seconds is skipped; one 0.6 away, or still 0.3 away after 0.5 seconds, gets a
    // path. The starting time of -1 lets the first request through.
    if (!moved && lastPathTime_ >= 0.0f && now - lastPathTime_ < kRepathSeconds) return;
    lastPathEnd_ = position;
    lastPathTime_ = now;
    // The path may be ready after the pet is gone, so the callback holds a handle and tests it
    // instead of capturing this.
    eng::Handle<QV_PetHandler> self = this;
    seeker->StartPath(transform()->position(), position, [self](const eng::NavPath&) {
        if (self) self->OnPathComplete();
    });
}

void QV_PetHandler::SetCollidersEnabled(bool on) {
    for (eng::Collider* collider : gameObject()->GetComponents<eng::Collider>()) collider->set_enabled(on);
}

void QV_PetHandler::SetPetDead() {
    // Update returns early for a dead pet, so the speed and the flags have to be settled here; its
    // actions no longer run to do it.
    SetMaxSpeed(0.0f);
    isDead = true;
    if (myAnimator) {
        myAnimator->SetAnimatorParameter("Dead", true);
        for (const char* flag : {"Idle", "Run", "Shoot", "Skill"}) myAnimator->SetAnimatorParameter(flag, false);
    }
    SetCollidersEnabled(false);
}

void QV_PetHandler::Revive() {
    if (!IsDead()) return;
    if (myAnimator) {
        myAnimator->SetAnimatorParameter("Revive", true);
        myAnimator->SetAnimatorParameter("Dead", false);
    }
    isDead = false;
    SetCollidersEnabled(true);
    // Hit points are refilled along with clearing the flag, because Update marks a pet at zero or
    // below as dead again.
    currentHp = MaxHp();
}

void QV_PetHandler::InAnimation_SkillFunction() {
    if (style == PetStyle::Healer) {
        Transform* hero = Hero();
        auto* unit = hero ? hero->gameObject()->GetComponent<DetectorHandler>() : nullptr;
        // The heal is a twentieth of the hero's maximum, capped at that maximum: with 195 of 200
        // left, 195 + 10 becomes 200.
        if (unit) unit->currentHp = std::min(unit->MaxHp(), unit->currentHp + unit->MaxHp() * kHealShare);
    } else if (style == PetStyle::Tank) {
        if (BattleContext* battle = BattleContext::Current()) battle->TauntEnemies(this, kTauntSeconds);
    }
}

void QV_PetHandler::SetMaxSpeed(float speed) {
    if (aIPath) aIPath->maxSpeed = speed;
}

void QV_PetHandler::SetFlags(bool idle, bool run, bool skill) {
    if (!myAnimator) return;
    myAnimator->SetAnimatorParameter("Idle", idle);
    myAnimator->SetAnimatorParameter("Run", run);
    myAnimator->SetAnimatorParameter("Skill", skill);
}

void QV_PetHandler::Update() {
    if (isDead || currentHp <= 0.0f) {
        isDead = true;
        return;
    }
    // The pause check comes before the counters grow, so no cooldown runs down while the battle
    // stands still.
    if (BattleContext::CurrentIsPauseBattle()) {
        SetMaxSpeed(0.0f);
        return;
    }
    float dt = eng::Time::deltaTime();
    skillCD_Count += dt;
    attackCD_Count += dt;
    switch (status) {
        case PetStatus::Idle: IdleAction(); break;
        case PetStatus::Moving: MoveAction(); break;
        case PetStatus::Attack: AttackAction(); break;
        case PetStatus::Skill: SkillAction(); break;
        default: break;
    }
    // Thinking comes after acting, so a status chosen here is carried out on the next unpaused
    // frame.
    Think();
}

void QV_PetHandler::IdleAction() {
    SetFlags(true, false, false);
    SetMaxSpeed(0.0f);
}

void QV_PetHandler::MoveAction() {
    // The same near distance holds for whichever target is followed, an enemy as well as the hero.
    if (!myFollowTarget || DistanceBetween(transform(), myFollowTarget.get()) <= kNearHero) {
        status = PetStatus::Idle;
        return;
    }
    SetFlags(false, true, false);
    SetMaxSpeed(petSpeed);
    MovePosition(myFollowTarget->position(), petSpeed);
}

void QV_PetHandler::AttackAction() {
    // Think runs later in this same frame and finds the counter at zero, so with a positive
    // attackCD it leaves Attack at once and one attack is made per cooldown.
    attackCD_Count = 0.0f;
    SetMaxSpeed(0.0f);
    SetFlags(false, false, false);
    if (myAnimator) myAnimator->SetAnimatorParameter("Shoot", true);
    if (myAttackTarget)
        transform()->SetRotation(
            FormulaManager::getLookAtTargetRotation(myAttackTarget->position(), transform()->position()));
}

void QV_PetHandler::SkillAction() {
    SetFlags(false, false, true);
    skillCD_Count = 0.0f;
    SetMaxSpeed(0.0f);
    // Only the animation flag is raised here; the effect comes from InAnimation_SkillFunction.
    // Going back to Idle keeps the skill from starting again next frame.
    status = PetStatus::Idle;
}

DetectorHandler* QV_PetHandler::NearestEnemy() const {
    DetectorHandler* best = nullptr;
    float bestDistance = 0.0f;
    for (DetectorHandler* enemy : BattleContext::CurrentEnemies()) {
        if (!enemy || enemy->IsDead()) continue;
        float d = DistanceBetween(transform(), enemy->transform());
        // The strict comparison keeps the first of two equally near enemies in the list.
        if (!best || d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

// Keeps a target that is already set and falls back to the hero only when there is none. With
// neither, the status stays as it was.
void QV_PetHandler::FollowOrRest() {
    if (!myFollowTarget) myFollowTarget = Hero();
    if (!myFollowTarget) return;
    status = DistanceBetween(transform(), myFollowTarget.get()) > kNearHero ? PetStatus::Moving : PetStatus::Idle;
}

void QV_PetHandler::RuleA(bool rangedAlwaysMoves) {
    if (attackCD_Count < attackCD) {
        myFollowTarget = Hero();
        status = PetStatus::Moving;
        return;
    }
    DetectorHandler* enemy = NearestEnemy();
    if (enemy) {
        myAttackTarget = enemy->transform();
        if (DistanceBetween(transform(), enemy->transform()) <= attackDist) {
            status = PetStatus::Attack;
            return;
        }
        myFollowTarget = enemy->transform();
        // The flag matters only when attackDist is below kNearHero. With attackDist 2 and an enemy
        // 2.5 away, true gives Moving, while false goes on to FollowOrRest, which gives Idle as
        // 2.5 is not above 3.
        if (rangedAlwaysMoves) {
            status = PetStatus::Moving;
            return;
        }
    } else {
        myFollowTarget = Hero();
    }
    FollowOrRest();
}

void QV_PetHandler::RuleC() {
    // A ready skill goes before a ready attack. RuleA is reached only once the attack has cooled
    // down, so its own cooldown branch is not taken from here.
    if (skillCD_Count >= skillCD) {
        status = PetStatus::Skill;
        return;
    }
    if (attackCD_Count < attackCD) {
        myFollowTarget = Hero();
        status = PetStatus::Idle;
        return;
    }
    RuleA(true);
}

void QV_PetHandler::RuleD() {
    if (skillCD_Count >= skillCD) {
        status = PetStatus::Skill;
        return;
    }
    FollowOrRest();
}

void QV_PetHandler::Think() {
    if (status == PetStatus::Attacking || status == PetStatus::Skilling) return;
    switch (style) {
        case PetStyle::Throw:
        case PetStyle::StraightBullet:
        case PetStyle::Ricochet: RuleA(false); break;
        case PetStyle::Laser:
        case PetStyle::FireLauncher: RuleA(true); break;
        case PetStyle::Tank: RuleC(); break;
        case PetStyle::Healer: RuleD(); break;
    }
}

// The skill actions of the mini-boss controller: each is called by an animation event at the
// moment of a move, with the event's name, slot or duration as argument.
#include <cmath>
#include <memory>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/destroyMe.h"
#include "battle/enemies/EnemyAIMiniBossHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

using eng::Quaternion;
using eng::Vector3;

namespace {

// Makes the object of the template and hands back its component T; an object of the wrong kind
// is removed again, so a content mistake leaves nothing behind.
template <class T>
T* InstantiateWith(const std::string& path) {
    // A missing template, a failed creation and a missing component all come back as null, so
    // callers need a single check.
    eng::Prefab prefab = eng::Resources::LoadTemplate(path);
    if (!prefab) return nullptr;
    eng::GameObject* go = prefab.Instantiate();
    if (!go) return nullptr;
    T* component = go->GetComponent<T>();
    if (!component) eng::Object::DestroyImmediate(go);
    return component;
}

// One jump in flight: where it started and lands, when it started and how long it takes.
struct JumpRecord {
    // The tween callbacks can outlive the enemy, so each tests this handle before moving anything.
    eng::Handle<EnemyAIMiniBossHandler> handler;
    Vector3 _startPoint;
    Vector3 _endPosition;
    float _timeStamp = 0;
    float _timeToTravel = 0;
    // Once set, neither the frame step nor the stop callback moves the enemy any more.
    bool landed = false;

    float Fraction() const {
        // A jump of zero or negative length counts as finished, which also avoids the division.
        // Otherwise a jump of 0.8 seconds begun at time 10 stands at 0.25 at time 10.2.
        if (_timeToTravel <= 0) return 1.0f;
        return std::clamp((eng::Time::time() - _timeStamp) / _timeToTravel, 0.0f, 1.0f);
    }
};

}  // namespace

int EnemyAIMiniBossHandler::SummonRoom() {
    BattleManager* hub = BattleManager::instance;
    if (!hub) return 0;
    // only living enemies count: the list keeps empty places of enemies already gone
    int living = 0;
    for (const auto& unit : hub->enemys)
        if (unit && !unit->IsDead()) ++living;
    // The cap is tested before a summon, hence the extra one: 25 living enemies leave room for 1,
    // 26 leave none, and higher counts are held at 0.
    return std::max(0, kSummonCap + 1 - living);
}

Vector3 EnemyAIMiniBossHandler::JumpPoint(Vector3 start, Vector3 end, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Vector3 glide = start + (end - start) * t;
    // The sine is 0 at both ends and 1 halfway, so the arc adds height only in flight. From
    // (0,0,0) to (10,0,0) at t = 0.5 the point is (5,7,0).
    return glide + Vector3(0, kJumpArcHeight * std::sin(static_cast<float>(M_PI) * t), 0);
}

// ---------------------------------------------------------------- projectiles and circles

void EnemyAIMiniBossHandler::CreateSubBall(const std::string& name, bool randomOffset) {
    Vector3 there;
    // Without a follow target nothing is created, so no ball is left lying at its template
    // position.
    if (!FollowPosition(there)) return;
    auto* ball = InstantiateWith<SubBallDetector>("Summon/" + name);
    if (!ball) return;
    float dx = 0, dz = 0;
    if (randomOffset) {
        // The integer draws shift the ball by whole units on x and z, separately for each axis.
        dx = static_cast<float>(eng::Random::Range(-4, 4));
        dz = static_cast<float>(eng::Random::Range(-4, 4));
    }
    ball->transform()->SetPosition(there + Vector3(dx, 0.25f, dz));
    ball->owner = detectorHandler();
}

void EnemyAIMiniBossHandler::xCreateSubBallDetectorOnTargetRandom(const std::string& BallName) {
    CreateSubBall(BallName, true);
}

void EnemyAIMiniBossHandler::xCreateSubBallDetectorOnTarget(const std::string& BallName) {
    CreateSubBall(BallName, false);
}

void EnemyAIMiniBossHandler::xCreateCircleOnTarget(const std::string& RFW_Name) {
    Vector3 there;
    if (!FollowPosition(there)) return;
    auto* circle = InstantiateWith<destroyMe>("Prefabs/Effects/" + RFW_Name);
    // The circle is lifted a quarter unit above the target's position and, unlike the balls, is
    // given no owner.
    if (circle) circle->transform()->SetPosition(there + Vector3(0, 0.25f, 0));
}

// ---------------------------------------------------------------- summons

void EnemyAIMiniBossHandler::xSpawnEnemy(int num) {
    // num is one slot across summonPrefabNumber, summonSpawnPoint and summonAbilityScaler. The id,
    // the room, the place and the spawner are all checked before CreateEnemy, so a refused summon
    // leaves nothing half made.
    if (num < 0 || num >= static_cast<int>(summonPrefabNumber.size())) return;
    int enemyId = summonPrefabNumber[num];
    BattleManager* hub = BattleManager::instance;
    if (!hub || SummonRoom() < 1) return;
    BattleEnemySpawningHandler* spawner = BattleEnemySpawningHandler::instance;
    if (num >= static_cast<int>(summonSpawnPoint.size()) || !summonSpawnPoint[num]) return;
    if (!spawner || spawner->spawningPoints.empty() || !spawner->spawningPoints[0]) return;
    auto* point = spawner->spawningPoints[0]->gameObject()->GetComponent<BattleEnemySpawningPoint>();
    DetectorHandler* summoned =
        spawner->CreateEnemy(enemyId, summonSpawnPoint[num].get(), point, true, nullptr, true, hub->enemys);
    if (!summoned) return;
    summoned->isSummon = true;
    // A slot without a scaler keeps the summoned enemy at its normal strength, still marked as a
    // summon.
    if (num >= static_cast<int>(summonAbilityScaler.size())) return;
    float s = summonAbilityScaler[num];
    // Full and current hit points are scaled by the same factor, so a summon that arrives at full
    // health stays at full health; a scaler of 0.5 halves both, along with its two attack values.
    summoned->_baseHp = summoned->MaxHp() * s;
    summoned->currentHp *= s;
    summoned->_baseAttack *= s;
    summoned->_baseShootAttack *= s;
}

void EnemyAIMiniBossHandler::xSpawnSummon(const std::string& _summonPrefabName) {
    eng::Prefab prefab = eng::Resources::LoadTemplate("Summon/" + _summonPrefabName);
    // The event names the template, and the object is placed at the world origin without rotation.
    if (prefab) prefab.Instantiate(Vector3(), Quaternion::identity());
}

void EnemyAIMiniBossHandler::xSpawnPrefab(int num) {
    // Only -1 asks for a random point; other negative numbers fail the range check below. An empty
    // list or an empty slot creates nothing.
    if (num == -1) num = eng::Random::Range(0, static_cast<int>(summonSpawnPoint.size()));
    if (num < 0 || num >= static_cast<int>(summonSpawnPoint.size()) || !summonSpawnPoint[num]) return;
    eng::Prefab prefab = eng::Resources::LoadTemplate("Summon/" + summonPrefabName);
    if (!prefab) return;
    eng::Transform* at = summonSpawnPoint[num].get();
    prefab.Instantiate(at->position(), at->rotation());
}

// ---------------------------------------------------------------- jumps

void EnemyAIMiniBossHandler::JumpToTarget(float jumpSec) { Jump(jumpSec, false); }

void EnemyAIMiniBossHandler::JumpToTarget2(float jumpSec) { Jump(jumpSec, true); }

void EnemyAIMiniBossHandler::Jump(float jumpSec, bool ontoPlayer) {
    // A target is required even though the landing point is the player's position whenever there
    // is a player; the target's own place is used only without one.
    if (!target) return;
    // a new jump takes over from one still in flight, so two never pull at the enemy at once
    if (jumpTween_ != 0) {
        // The cancel has to come before the start point is read below: stopping the old jump puts
        // the enemy on its ground line, and the new arc should begin there, not in mid-air.
        int previous = jumpTween_;
        jumpTween_ = 0;
        eng::Tween::Cancel(previous);
    }
    maxSpeed = 0;
    auto record = std::make_shared<JumpRecord>();
    record->handler = this;
    record->_timeToTravel = jumpSec;
    record->_timeStamp = eng::Time::time();
    record->_startPoint = transform()->position();
    DetectorHandler* player = BattleManager::instance ? BattleManager::instance->player.get() : nullptr;
    Vector3 landing = player ? player->transform()->position() : target->position();
    if (!ontoPlayer) {
        // The landing point lies 2 units from the player on the enemy's side: from (10,0,0) toward
        // a player at the origin it is (2,0,0). An enemy only 1 unit away is carried back to 2.
        // Standing exactly on the player gives no direction, so the point itself is used.
        Vector3 away = record->_startPoint - landing;
        if (away.sqrMagnitude() > 1e-8f) landing = landing + away.normalized() * kJumpShortOfPlayer;
    }
    record->_endPosition = landing;
    // The lambda shares ownership of the record, which therefore lives as long as the tween's
    // callbacks do.
    auto place = [record] {
        if (record->handler && !record->landed)
            record->handler->transform()->SetPosition(
                JumpPoint(record->_startPoint, record->_endPosition, record->Fraction()));
    };
    place();
    // The tweened value is ignored; the tween only supplies a call per frame, and the position
    // comes from the record's own clock. A negative duration is raised to 0.
    eng::TweenHandle tween = eng::Tween::Value(0.0f, 3.0f, std::max(jumpSec, 0.0f), [place](float) { place(); });
    tween.SetLink(gameObject());
    tween.OnComplete([record] {
        // Sets the exact landing point, since the last frame step may fall short of it. Marking
        // the jump as landed then keeps the stop callback from moving the enemy again.
        if (record->handler) record->handler->transform()->SetPosition(record->_endPosition);
        record->landed = true;
    });
    // Stopped before its end (a knock-back cancels the enemy's tweens): the enemy comes down on
    // the ground line below where it was instead of hanging in the air.
    tween.OnKill([record] {
        if (record->landed || !record->handler) return;
        record->landed = true;
        // Same glide as JumpPoint but without the arc: a jump stopped halfway at (5,7,0) comes
        // down to (5,0,0).
        float t = record->Fraction();
        record->handler->transform()->SetPosition(record->_startPoint +
                                                  (record->_endPosition - record->_startPoint) * t);
    });
    jumpTween_ = tween.id();
}

// ---------------------------------------------------------------- teleports and the rest

void EnemyAIMiniBossHandler::TeleportToMiddle() { transform()->SetPosition({0, 1, 0}); }

void EnemyAIMiniBossHandler::TeleportToPlayerBehind() {
    if (!target) return;
    // Behind is measured from where the target faces: one at the origin looking along +z gets the
    // enemy at (0,0,-2). The enemy's own rotation is not changed.
    transform()->SetPosition(target->position() - target->forward() * kTeleportBehind);
}

void EnemyAIMiniBossHandler::MakePlayerLostTarget() {
    // Both steps are needed: the flag marks this enemy as not targetable, and clearing the
    // handler's target drops a lock that is already held. The flag stays off until other code
    // raises it.
    if (DetectorHandler* unit = detectorHandler()) unit->canTarget = false;
    if (EnemyTargetHandler::instance) EnemyTargetHandler::instance->target = nullptr;
}

void EnemyAIMiniBossHandler::BoomerSelfDestruct() {
    DetectorHandler* unit = detectorHandler();
    if (!unit) return;
    DamageInfo info;
    // Twice the full hit points, rounded to a whole number, so 120 gives 240, more than a unit at
    // full health has left.
    info.damage = static_cast<int>(std::lround(2.0 * unit->MaxHp()));
    info.type = DamageType::Normal;
    unit->GetHit(nullptr, transform()->position() + Vector3(0, 1, 0), info, true);
}

// The volleys of the shooter: how one volley of each pattern is laid out in space and time.
#include <cmath>

#include "data/types/MultiPlayMode.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/WeaponSeams.h"
#include "battle/session/BattleContext.h"
#include "battle/skills/BattleSkillManager.h"
#include "platform/tween/Tween.h"
#include "data/rules/BattleRulesView.h"

using eng::Quaternion;
using eng::Vector3;

namespace {
constexpr float kSpreadLobReach = 1.3f;
constexpr float kScatter = 2.5f;
constexpr float kScatterSeconds = 0.05f;
constexpr float kRingSeconds = 0.4f;
constexpr float kRowSpacing = 0.5f;
constexpr float kSubBallHeight = 0.2f;
constexpr float kSubBallOnTargetHeight = 0.1f;
constexpr float kCircleHeight = 0.25f;
constexpr float kNovaDamageRatio = 0.3f;

// Battle skills that add rows to the hero's volley.
constexpr MainSkillType kFrontArrow = static_cast<MainSkillType>(6);
constexpr MainSkillType kDiagonalArrows = static_cast<MainSkillType>(9);
constexpr MainSkillType kSideArrows = static_cast<MainSkillType>(10);
constexpr MainSkillType kRearArrow = static_cast<MainSkillType>(11);

Vector3 AtGround(Vector3 v) { return {v.x, 0, v.z}; }

// A level bullet keeps the height it leaves at, and a big body's gun stands above a hero's head:
// a boss's level rings and fans would pass over a standing hero and never land. They leave at
// most at a soldier's gun height above the shooter's feet.
constexpr float kLevelShotTop = 1.2f;

// Only an enemy's bullet is lowered, and none is raised. For an enemy standing at height 0, a
// bullet leaving at 2.0 drops to 1.2, while one at 0.9 stays where it is.
void KeepLevelShotLow(ProjectileMover& bullet, const DetectorHandler* owner) {
    if (owner == nullptr || !owner->IsGameEnemy()) return;
    eng::Transform* t = bullet.transform();
    const Vector3 at = t->position();
    const float top = owner->transform()->position().y + kLevelShotTop;
    if (at.y > top) t->SetPosition({at.x, top, at.z});
}
}  // namespace

// A step without delay runs inside the call, so the first shot of a burst leaves together with
// `Shoot`. Later steps wait on a tween, and the handle is tested because the detector may be
// destroyed in the meantime. Steps capture a raw `this` and rely on that test.
void ProjectileDetector::After(float seconds, std::function<void()> step) {
    if (seconds <= 0) {
        step();
        return;
    }
    eng::Handle<ProjectileDetector> self = this;
    eng::Tween::DelayedCall(gameObject(), seconds, [self, step = std::move(step)] {
        if (self) step();
    });
}

// Fires one volley of the current pattern. Bursts, flowers and delayed sub-balls are only
// scheduled here and go on after the call returns, so the fields they read later must still hold
// then.
void ProjectileDetector::Shoot() {
    switch (shootType) {
        case ShootType::Single:
        case ShootType::Pet_Rico: SingleShot(); break;
        case ShootType::Two: Fan({20, -20}); break;
        case ShootType::Three: Fan({0, 20, -20}); break;
        case ShootType::Five: Fan({0, 20, 40, -20, -40}); break;
        case ShootType::Multiple:
        case ShootType::Multiple_x3: {
            const int shots = shootType == ShootType::Multiple ? 6 : 3;
            // Six shots leave at 0, 0.05, 0.1, 0.15, 0.2 and 0.25 s, and each one picks its own
            // landing point when it leaves.
            for (int i = 0; i < shots; ++i) After(kScatterSeconds * static_cast<float>(i), [this] { ScatteredLob(); });
            break;
        }
        case ShootType::Flower: Flower(20, false); break;
        case ShootType::SmallFlower: Flower(10, false); break;
        case ShootType::returnSmallFlower: Flower(10, true); break;
        // the reversed counterpart of the flower, rings of 20 curling the other way
        case ShootType::returnFlower: Flower(20, true); break;
        case ShootType::Round: Ring(10, 36, 1); break;
        case ShootType::Nova: Ring(8, 45, kNovaDamageRatio); break;
        case ShootType::Roundx5: Ring(5, 72, 1); break;
        case ShootType::SubBall_targetLine: CreateSubBallLine(ballNum); break;
        case ShootType::SubBall_targetCicle: CreateSubBall_Circle(ballNum); break;
        case ShootType::SubBall_targetRandom: CreateSubBall_TargetRandom(ballNum); break;
        case ShootType::SubBall_Self: CreateSubBall_SelfPos(ballNum); break;
        case ShootType::SubBall_target: CreateSubBall_Target(ballNum); break;
        case ShootType::SubBall_SelfCirle: CreateSubBall_SelfCircle(ballNum); break;
        case ShootType::Player:
        case ShootType::PlayerSwordWind: HeroVolley(false); break;
        case ShootType::CopyMan:
        case ShootType::CopyManSwordWind: HeroVolley(true); break;
    }
    // The cross hair marks where the target stands at the call, and it is placed even if the
    // pattern made no bullet.
    if (hasCrossHair && target)
        crossHair = eng::Resources::Instantiate(kCrossHairTemplate, target->position(), Quaternion::identity());
}

Vector3 ProjectileDetector::AheadLanding(const eng::Transform& bullet) const {
    // Half of `customDistance` along the bullet's heading, put at height 0: with 8, a level bullet
    // lands 4 units ahead. The heading counts, so turning the bullet before the call moves the
    // landing point.
    return AtGround(bullet.position() + bullet.forward() * customDistance * 0.5f);
}

void ProjectileDetector::LandingCircle(Vector3 at, const char* path) {
    eng::GameObject* marker = eng::Resources::Instantiate(path, at, Quaternion::identity());
    if (marker == nullptr) return;
    // `circleScaler` multiplies the template's own scale, so a marker's original proportions
    // survive.
    marker->transform()->SetLocalScale(marker->transform()->localScale() * circleScaler);
}

void ProjectileDetector::SingleShot() {
    ProjectileMover* bullet = GetProjectile();
    if (bullet == nullptr) return;
    const float up = UpAngle();
    if (isTrap || (owner && !IsHero(owner.get()))) {
        Vector3 e = bullet->transform()->eulerAngles();
        bullet->transform()->SetEulerAngles({e.x - up, e.y, e.z});
    }
    // Set before the early returns below, so straight bullets get the follow flag as well as
    // lobbed ones.
    bullet->isSuperFollow = superFollowTarget;
    if (!isThrowAndDrop) return;
    eng::Transform* bt = bullet->transform();
    Vector3 landing;
    if (isCustomDistance) {
        landing = AheadLanding(*bt);
    } else if (notFollowTarget) {
        if (!owner) return;
        landing = AtGround(AiSavedPosition(*owner));
    } else if (!target) {
        return;
    } else if (IsMerryXMas()) {
        landing = target->position();
    } else {
        // One unit past the target, on the line from the shooter. With the shooter at x 0 and the
        // target at x 5 the direction back is -1, so the landing is at x 6.
        landing = target->position() - (transform()->position() - target->position()).normalized();
    }
    if (needCreateCircle)
        LandingCircle({landing.x, kCircleHeight, landing.z}, IsMerryXMas() ? kCircleTemplate3S : kCircleTemplate);
    AssignBaseOneDistance(bullet, landing);
}

// The order of the yaws matters: `ShootFor235` takes the first bullet of three or more as the
// centre one, so 0 has to come first in those lists.
void ProjectileDetector::Fan(std::initializer_list<float> yaws) {
    std::vector<ProjectileMover*> bullets;
    for (float yaw : yaws) {
        ProjectileMover* bullet = GetProjectile();
        if (bullet == nullptr) return;
        bullet->AssignAngle(yaw, UpAngle());
        // Lobs are left alone because they come down on a landing point anyway; only level bullets
        // could pass overhead.
        if (!isThrowAndDrop) KeepLevelShotLow(*bullet, owner.get());
        bullets.push_back(bullet);
    }
    ShootFor235(bullets);
}

void ProjectileDetector::ShootFor235(const std::vector<ProjectileMover*>& bullets) {
    if (!isThrowAndDrop) return;
    const size_t n = bullets.size();
    for (size_t i = 0; i < n; ++i) {
        eng::Transform* bt = bullets[i]->transform();
        // A pair has no centre bullet, since both of its yaws point to the sides.
        const bool centre = i == 0 && n >= 3;
        Vector3 landing;
        if (isCustomDistance) {
            landing = AheadLanding(*bt);
        } else {
            Vector3 aim;
            if (notFollowTarget) {
                if (!owner) return;
                aim = AiSavedPosition(*owner);
            } else {
                if (!target) return;
                aim = target->position();
            }
            // Side bullets land further out than the aim point. For a target 10 units away the
            // reach is 13, measured along the bullet's pitched heading and then flattened, so a
            // steeper bullet lands somewhat nearer.
            const float reach = kSpreadLobReach * Vector3::Distance(aim, transform()->position());
            landing = centre ? aim : AtGround(bt->position() + bt->forward() * reach);
        }
        if (needCreateCircle) LandingCircle({landing.x, landing.y + kCircleHeight, landing.z}, kCircleTemplate);
        AssignBaseOneDistance(bullets[i], landing);
    }
}

void ProjectileDetector::ScatteredLob() {
    ProjectileMover* bullet = GetProjectile();
    if (bullet == nullptr) return;
    eng::Transform* bt = bullet->transform();
    Vector3 landing;
    if (isCustomDistance) {
        landing = AheadLanding(*bt);
    } else if (notFollowTarget) {
        if (!owner) return;
        landing = AiSavedPosition(*owner);
    } else {
        if (!target) return;
        landing = AtGround(target->position());
    }
    // The landing is moved by up to 2.5 units on each axis, a square of 5 by 5 around the aim. It
    // is fixed before the bullet is turned below, so the random yaw changes the way the bullet
    // leaves but not where it lands.
    landing.x += eng::Random::Range(-kScatter, kScatter);
    landing.z += eng::Random::Range(-kScatter, kScatter);
    bullet->AssignAngle(static_cast<float>(eng::Random::Range(-10, 10)), UpAngle());
    AssignBaseOneDistance(bullet, landing);
}

// Count times step must make 360 for a closed ring: 10 by 36, 8 by 45 and 5 by 72 all do. A ratio
// of 1 leaves the bullet's damage as `GetProjectile` made it; the Nova ring passes 0.3.
void ProjectileDetector::Ring(int count, float stepDegrees, float damageRatio) {
    for (int i = 0; i < count; ++i) {
        ProjectileMover* bullet = GetProjectile();
        if (bullet == nullptr) return;
        bullet->AssignAngle(stepDegrees * static_cast<float>(i), 0);
        KeepLevelShotLow(*bullet, owner.get());
        if (damageRatio != 1) AssignDamage(bullet, damageRatio);
    }
}

void ProjectileDetector::Flower(int count, bool reversed) {
    for (int layer = 0; layer < flowerLayer; ++layer) {
        // Rings follow each other 0.4 s apart: three layers leave at 0, 0.4 and 0.8 s. The
        // arguments are captured by value because the later rings outlive this call.
        After(kRingSeconds * static_cast<float>(layer), [this, count, reversed] {
            if (reversed)
                returnFlowerShoot(count);
            else
                FlowerShoot(count);
        });
    }
}

void ProjectileDetector::CurlingRing(int count, float turn) {
    for (int i = 0; i < count; ++i) {
        ProjectileMover* bullet = GetProjectile();
        if (bullet == nullptr) return;
        // The step follows from the count: 18 degrees for 20 bullets, 36 for 10. The sign of
        // `turn` alone tells a flower from its reversed counterpart.
        bullet->AssignAngle(360.0f / static_cast<float>(count) * static_cast<float>(i), 0);
        KeepLevelShotLow(*bullet, owner.get());
        bullet->rotation = turn;
    }
}

void ProjectileDetector::FlowerShoot(int count) { CurlingRing(count, rotationSpeed); }

void ProjectileDetector::returnFlowerShoot(int count) { CurlingRing(count, -rotationSpeed); }

void ProjectileDetector::HeroVolley(bool copyMan) {
    // the run's taken skills by kind, one entry per take, unless the volley is the invader's
    std::vector<MainSkillType> skills;
    if (copyMan) {
        // a copy-hero given skills of its own keeps them; the others carry the invader's draw
        skills = copyManSkills;
        if (skills.empty() && WeaponSeams::copyManSkills) skills = WeaponSeams::copyManSkills();
    } else {
        for (const BattleSkill& skill : BattleSkillManager::listOfSkill) skills.push_back(skill.mainSkillType);
    }
    auto countOf = [&](MainSkillType kind) {
        return static_cast<int>(std::count(skills.begin(), skills.end(), kind));
    };
    // The front row has one bullet even without skills, while the other rows start empty. A
    // diagonal or side skill counts twice, once for each side: two front takes and one diagonal
    // take give 3 + 1 + 1 = 5 bullets.
    const int front = 1 + countOf(kFrontArrow);
    const int diagonal = countOf(kDiagonalArrows);
    const int side = countOf(kSideArrows);
    const int rear = countOf(kRearArrow);
    PlayerShoot(front, 0);
    PlayerShoot(diagonal, 45);
    PlayerShoot(diagonal, -45);
    PlayerShoot(side, 90);
    PlayerShoot(side, -90);
    PlayerShoot(rear, 179);
}

void ProjectileDetector::PlayerShoot(int count, float yaw) {
    // The detector itself is turned, not the single bullets, so each row needs its own call, and
    // the rotation stays until the next call replaces it.
    transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    for (int i = 0; i < count; ++i) {
        Vector3 at = transform()->position();
        if (shootPt) {
            // Centres the row on `OriPos` with half a unit between bullets: three sit at -0.5, 0
            // and 0.5, two at -0.25 and 0.25. Starting from the stored position each time keeps
            // the point from drifting volley by volley.
            shootPt->SetLocalPosition({OriPos.x + static_cast<float>(1 - count) * 0.25f + static_cast<float>(i) * kRowSpacing,
                                       OriPos.y, OriPos.z});
            at = shootPt->position();
        }
        ProjectileMover* bullet = GetProjectile(at);
        if (bullet == nullptr) return;
        // Keeps the yaw alone, so the hero's bullets leave level whatever pitch or roll they were
        // made with.
        bullet->transform()->SetEulerAngles({0, bullet->transform()->eulerAngles().y, 0});
        // Only the first bullet of a row carries the effect, however many skills have widened the
        // row.
        bullet->hasEffect = i == 0;
        if (isThrowAndDrop && target) AssignBaseOneDistance(bullet, target->position());
    }
}

eng::Prefab ProjectileDetector::GetSubBall() {
    if (subBalls.empty()) return {};
    if (subBalls.size() == 1) return subBalls.front();
    // The upper bound is exclusive, so the size itself can be passed and the last entry can still
    // be drawn.
    return subBalls[eng::Random::Range(0, static_cast<int>(subBalls.size()))];
}

void ProjectileDetector::MakeSubBall(Vector3 position) {
    eng::Prefab ball = GetSubBall();
    if (!ball) return;
    eng::GameObject* made = ball.Instantiate(position, Quaternion::identity());
    made->transform()->SetLocalScale({bullterScaler, bullterScaler, bullterScaler});
    // The ball's detector learns its owner here; a template without that component is still
    // placed, just without an owner.
    if (auto* sub = made->GetComponent<SubBallDetector>()) sub->owner = owner;
}

// Places `count` balls `delayTime` apart. `where` is asked when a ball is due, not in advance, so
// it can read a moving target. An empty answer skips that ball and leaves the rest of the series
// running.
void ProjectileDetector::SubBalls(int count, std::function<std::optional<Vector3>(int)> where) {
    if (subBalls.empty()) return;
    for (int i = 0; i < count; ++i) {
        After(delayTime * static_cast<float>(i), [this, i, where] {
            if (std::optional<Vector3> at = where(i)) MakeSubBall(*at);
        });
    }
}

void ProjectileDetector::CreateSubBallLine(int count) {
    SubBalls(count, [this, count](int i) -> std::optional<Vector3> {
        if (!target) return std::nullopt;
        // Spreads the line evenly about the target along the world's x axis: three balls with a
        // `ballSpace` of 2 sit at -2, 0 and 2. The target is read anew for each ball, so a delayed
        // line shifts with it.
        const float offset = -ballSpace * static_cast<float>(count - 1) / 2 + ballSpace * static_cast<float>(i);
        const Vector3 t = target->position();
        return Vector3{t.x + offset, kSubBallHeight, t.z};
    });
}

namespace {
Vector3 OnCircle(Vector3 centre, float radius, int i, int n) {
    // Four points start on the +x side and continue to +z, -x and -z. `n` is the count of the
    // calling loop, so it is at least 1 whenever this runs.
    const float angle = 2 * eng::Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    return {centre.x + radius * std::cos(angle), kSubBallHeight, centre.z + radius * std::sin(angle)};
}
}  // namespace

void ProjectileDetector::CreateSubBall_Circle(int count) {
    if (!target) return;
    // The centre is taken once, before any delay, so the circle keeps its shape even if the target
    // walks off or vanishes while the balls appear.
    const Vector3 centre = target->position();
    SubBalls(count, [this, centre, count](int i) -> std::optional<Vector3> {
        return OnCircle(centre, ballSpace, i, count);
    });
}

void ProjectileDetector::CreateSubBall_SelfCircle(int count) {
    if (!owner) return;
    // The owner's position is frozen in the same way, so a moving owner leaves the circle behind.
    const Vector3 centre = owner->transform()->position();
    SubBalls(count, [this, centre, count](int i) -> std::optional<Vector3> {
        return OnCircle(centre, ballSpace, i, count);
    });
}

void ProjectileDetector::CreateSubBall_TargetRandom(int count) {
    SubBalls(count, [this](int) -> std::optional<Vector3> {
        if (!target) return std::nullopt;
        const Vector3 t = target->position();
        // Whole steps from -6 to 5, as the upper bound is exclusive. Each ball draws around the
        // place where the target stands at that moment.
        const int a = eng::Random::Range(-6, 6);
        const int b = eng::Random::Range(-6, 6);
        return Vector3{t.x + static_cast<float>(a), kSubBallHeight, t.z + static_cast<float>(b)};
    });
}

void ProjectileDetector::CreateSubBall_Target(int count) {
    // With a delay between the balls, a moving target is followed by a trail of them; with none
    // they all land on one spot.
    SubBalls(count, [this](int) -> std::optional<Vector3> {
        if (!target) return std::nullopt;
        const Vector3 t = target->position();
        return Vector3{t.x, kSubBallOnTargetHeight, t.z};
    });
}

void ProjectileDetector::CreateSubBall_SelfPos(int count) {
    // The detector's own height is used here, unlike the fixed low height of the balls placed
    // around a target or in a circle.
    SubBalls(count, [this](int) -> std::optional<Vector3> { return transform()->position(); });
}

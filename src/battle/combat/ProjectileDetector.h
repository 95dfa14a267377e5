#pragma once
// The gun of a fighter, a trap, a bullet or an effect: a component on its own object that fires
// one volley of its pattern every time the object is switched on. It keeps its aim on a target,
// makes the bullets from its templates with its owner's damage, speed, tag and layer, lays the
// volley out (ShootType), and can lob bullets along an arc to a landing point.
#include <functional>
#include <optional>
#include <vector>

#include "data/types/MainSkillType.h"
#include "platform/Engine.h"

class DetectorHandler;
class ProjectileMover;

enum class ShootType {
    Single = 1,
    Two = 2,
    Three = 3,
    Five = 4,
    Multiple = 5,
    Flower = 6,
    Round = 7,
    Nova = 8,
    SmallFlower = 9,
    Roundx5 = 10,
    returnFlower = 11,
    returnSmallFlower = 12,
    Multiple_x3 = 13,
    Pet_Rico = 14,
    SubBall_targetLine = 51,
    SubBall_targetCicle = 52,
    SubBall_targetRandom = 53,
    SubBall_Self = 54,
    SubBall_target = 55,
    SubBall_SelfCirle = 56,
    CopyManSwordWind = 97,
    CopyMan = 98,
    Player = 99,
    PlayerSwordWind = 100,
};

class ProjectileDetector : public eng::Behaviour {
public:
    static constexpr const char* kCrossHairTemplate = "Prefabs/Effect/Ground_CrossHair";
    static constexpr const char* kCircleTemplate = "Prefabs/Effects/RFW_Circle_1x1";
    static constexpr const char* kCircleTemplate3S = "Prefabs/Effects/RFW_Circle_1x1_3S";

    eng::Handle<DetectorHandler> owner;
    bool isPet = false;
    bool isTrap = false;
    bool isTargetPlayerLeg = false;
    eng::Handle<eng::Transform> shootPt;
    std::vector<eng::Prefab> Templates;
    bool isThrowAndDrop = false;
    bool isCosinCurve = false;
    bool needCreateCircle = false;
    float circleScaler = 1;
    float initThrowAngle = 0;
    bool isCustomDistance = false;
    float customDistance = 0;
    int TemplateIndex = 0;
    float bullterScaler = 1;
    float speedOfShoot = 15;
    ShootType shootType = ShootType::Single;
    float rotationSpeed = 0.5f;
    int flowerLayer = 3;
    bool hasCrossHair = false;
    bool notFollowTarget = false;
    bool superFollowTarget = false;
    bool isBounceWall = false;
    std::vector<eng::Prefab> subBalls;
    int ballNum = 0;
    float delayTime = 0;
    float ballSpace = 0;
    eng::Handle<eng::Transform> target;
    eng::Vector3 direction;
    eng::Quaternion rotation;
    eng::Handle<eng::GameObject> crossHair;
    float delayToDisable = 0;
    eng::Vector3 OriPos;
    // The skills of the invading copy-hero this shooter fires for; its volley counts these
    // instead of the run's. None until an invader is given its skills.
    std::vector<MainSkillType> copyManSkills;

    // One volley of the current pattern, then the cross-hair.
    void Shoot();
    // One bullet at the position (the shooter's own when omitted), or null when the template
    // index names no bullet template. A shooter not switched on yet still makes its bullets as
    // the unit it is mounted on.
    ProjectileMover* GetProjectile(eng::Vector3 position);
    ProjectileMover* GetProjectile();
    void AssignDamage(ProjectileMover* bullet, float ratio);
    // Lobs the bullet along an arc to the landing point; it explodes on landing.
    void AssignBaseOneDistance(ProjectileMover* bullet, eng::Vector3 landingPoint);
    void RotateToMouseDirection(eng::GameObject* obj, eng::Vector3 destination);
    void OnHitAnything();

    // The speed a bullet of this shooter flies at: enemy bullets are slowed by the hero's skill
    // and rune.
    float BulletSpeed() const;
    // The lob's travel time to a landing point from the shooter at a bullet speed.
    float LobSeconds(float bulletSpeed, eng::Vector3 landingPoint) const;
    static bool IsHero(const DetectorHandler* unit);
    // Bullets kept built ahead for each of a fighter's shooters, with the effects they start and
    // end with: the hero's own gun keeps a room's worth of them in flight, any other shooter a few
    // volleys.
    static constexpr int kHeroShotsAhead = 100;
    static constexpr int kShotsAhead = 12;
    // Builds ahead what the unit's shooters (switched on or not) will make, as its room is set
    // up, so that its first volleys run no template.
    static void StockShots(DetectorHandler& unit);
    // The Christmas mode lobs to the target itself and takes a fixed time.
    static bool IsMerryXMas();

    // patterns
    void ShootFor235(const std::vector<ProjectileMover*>& bullets);
    void PlayerShoot(int count, float yaw);
    void FlowerShoot(int count);
    void returnFlowerShoot(int count);
    void CreateSubBallLine(int count);
    void CreateSubBall_Circle(int count);
    void CreateSubBall_TargetRandom(int count);
    void CreateSubBall_SelfPos(int count);
    void CreateSubBall_Target(int count);
    void CreateSubBall_SelfCircle(int count);
    eng::Prefab GetSubBall();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindOwner();
    // The aim of a shooter whose owner is not the hero.
    eng::Transform* EnemyAim(bool withLeg);
    void SingleShot();
    void Fan(std::initializer_list<float> yaws);
    void Ring(int count, float stepDegrees, float damageRatio);
    void Flower(int count, bool reversed);
    void ScatteredLob();
    void HeroVolley(bool copyMan);
    // The hero's lock-on target, or none.
    static DetectorHandler* LockOnTarget();
    // Where the owner's enemy controller is heading (the Christmas mode aims there), or none.
    static eng::Transform* AiMoveTarget(DetectorHandler& owner);
    // The point the owner's enemy controller saved to lob at without following its target; the
    // owner's own position when it has no controller.
    static eng::Vector3 AiSavedPosition(DetectorHandler& owner);
    float UpAngle() const { return isThrowAndDrop ? initThrowAngle : 0.0f; }
    void LandingCircle(eng::Vector3 at, const char* path);
    // A fixed-distance lob lands half the distance ahead of the bullet, on the ground.
    eng::Vector3 AheadLanding(const eng::Transform& bullet) const;
    void CurlingRing(int count, float turn);
    // Runs now for a zero delay, else as a delayed call bound to the shooter's object.
    void After(float seconds, std::function<void()> step);
    // A sub-ball at the position, owned like the shooter's bullets.
    void MakeSubBall(eng::Vector3 position);
    // Sub-ball i of count is made after i x delayTime at the position `where` gives then, if any.
    void SubBalls(int count, std::function<std::optional<eng::Vector3>(int)> where);
};

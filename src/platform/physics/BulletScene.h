#pragma once
// The physics world on Bullet: one collision object per static or trigger collider, one rigid
// body (with a compound of its solid colliders) per Rigidbody, kept in line with the
// transforms before each step and each query. Internal to the physics module.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsTypes.h"

namespace eng {
class World;
class Collider;
class Rigidbody;
class GameObject;
}  // namespace eng

namespace eng::detail {

struct BodyProxy;
struct ColliderProxy;
class BulletScene;

// What the pair filter needs to know of one Bullet object, kept on its proxy: Bullet asks for
// every pair its broadphase meets, sweeps and queries included.
struct PairSide {
    const BodyProxy* body = nullptr;  // the body it belongs to (itself for a body)
    const ColliderProxy* alone = nullptr;
    bool isBody = false;
    bool dynamic = false;
    bool trigger = false;
    bool detect = true;
    uint32_t layers = 0;
    uint32_t touches = 0;  // the layers its layers touch, by the layer matrix
};

// What a Bullet shape was made for: the collider's kind and world dimensions.
struct ShapeKey {
    ColliderShapeType type = ColliderShapeType::Box;
    float a = -1, b = -1, c = -1;  // box half extents; sphere radius; capsule radius, half segment
    int direction = 1;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderProxy {
    PairSide side;  // of its own object, while it has one
    Collider* collider = nullptr;
    GameObject* owner = nullptr;  // the collider's object, read on every sync
    BulletScene* scene = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey key;
    // a static collider or a trigger stands alone; a solid collider of a body is a part of the
    // body's compound instead
    std::unique_ptr<btCollisionObject> object;
    BodyProxy* body = nullptr;
    int partIndex = -1;
    btTransform pose = btTransform::getIdentity();  // world pose alone, pose in the body as a part
    uint64_t stamp = 0;  // of its transform chain when last placed
    uint64_t chain = 0;  // of the chain's links alone, poses aside
    int layer = 0;
    bool trigger = false;
    bool linked = false;  // in Bullet, alone or as a part
    bool dirty = true;
    bool moved = false;  // a static collider that has moved stays awake, so its contacts refresh
    int index = -1;      // in the scene's list
};

struct BodyProxy {
    PairSide side;
    Rigidbody* rb = nullptr;
    GameObject* owner = nullptr;  // the body's object, read on every sync
    BulletScene* scene = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderProxy*> parts;  // in compound child order
    uint32_t partLayers = 0;            // bit per layer of its parts
    bool partsDirty = true;
    bool kinematic = false;             // as the Bullet body was last set up
    uint64_t stamp = 0;                 // of its transform chain when last placed or written
    Vector3 stepVelocity;               // linear velocity as the step began
    btTransform stepPose = btTransform::getIdentity();
    bool movePosition = false, moveRotation = false;
    Vector3 moveTarget;
    Quaternion moveRotationTarget;
    float sweepBeyond = 0.0f;  // continuous detection: sweep motions longer than this
    int index = -1;
};

// The contact points of a touching pair, oriented toward the pair's first collider.
struct ContactSet {
    struct Point {
        Vector3 onFirst, onSecond, normal;  // normal: from the second toward the first
        float separation = 0;
    };
    static constexpr size_t kMaxPoints = 8;
    // Held inline: every touch of every step makes a set, and every event delivered copies one.
    // A touch mostly has one point: only the points held are set or copied, the rest of the
    // room stays as it is.
    class Points {
        union Slot {
            Slot() {}
            Point point;
        };

    public:
        class Iterator {
        public:
            explicit Iterator(const Slot* at) : at_(at) {}
            const Point& operator*() const { return at_->point; }
            const Point* operator->() const { return &at_->point; }
            Iterator& operator++() {
                ++at_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            const Slot* at_;
        };

        Points() = default;
        Points(const Points& other) { *this = other; }
        Points& operator=(const Points& other) {
            count_ = other.count_;
            for (size_t i = 0; i < count_; ++i) items_[i].point = other.items_[i].point;
            return *this;
        }
        void push_back(const Point& p) {
            if (count_ < kMaxPoints) items_[count_++].point = p;
        }
        size_t size() const { return count_; }
        Iterator begin() const { return Iterator(items_.data()); }
        Iterator end() const { return Iterator(items_.data() + count_); }

    private:
        std::array<Slot, kMaxPoints> items_;
        size_t count_ = 0;
    };
    Points points;
    Vector3 velocity[2];  // of each side's body as the step began

    void Merge(const ContactSet& other);
    ContactSet Flipped() const;
};

class BulletScene {
public:
    explicit BulletScene(World& world);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // membership (from the components' OnEnable / OnDisable)
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // settings of a registered body, applied at once
    void ApplyBodySetup(Rigidbody& body);  // kinematic, mass, gravity, constraints, detection
    // Constraints alone: the body stays in the broadphase with its pairs and contacts, since a
    // bullet freezes on every hit and a pile of them would otherwise re-pair pair by pair.
    void ApplyConstraints(Rigidbody& body);
    void SetVelocity(Rigidbody& body, Vector3 linear, Vector3 angular);
    Vector3 LinearVelocity(const Rigidbody& body) const;
    Vector3 AngularVelocity(const Rigidbody& body) const;
    void AddForce(Rigidbody& body, Vector3 force, ForceMode mode);
    void AddTorque(Rigidbody& body, Vector3 torque, ForceMode mode);
    void Teleport(Rigidbody& body, Vector3 position, Quaternion rotation);
    void MoveTo(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
    void Wake(Rigidbody& body);
    void Sleep(Rigidbody& body);
    bool IsSleeping(const Rigidbody& body) const;
    Vector3 Position(const Rigidbody& body) const;
    Quaternion Rotation(const Rigidbody& body) const;

    // the frame
    void Step(float dt);
    // Brings Bullet in line with the transforms and the components' settings.
    void Sync();

    // settings
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = true;

    // queries
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                      QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                       QueryTriggerInteraction triggers);
    std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                         int mask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int mask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int mask,
                                      QueryTriggerInteraction triggers);

    std::vector<Collider*> colliders() const;
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int contactPairCount() const { return tracker_.pairCount(); }
    bool Touching(const Collider& a, const Collider& b) const { return tracker_.Touching(&a, &b); }

    // used by the Bullet callbacks
    using Side = PairSide;
    static bool DescribeObject(const btCollisionObject* object, Side& side);
    bool CanPair(const Side& a, const Side& b) const;
    static ColliderProxy* ProxyAt(const btCollisionObject* object, int partIndex);
    bool Accepts(const ColliderProxy& proxy, int mask, bool hitTriggers) const;
    bool HitTriggers(QueryTriggerInteraction triggers) const;
    // Whether part `partIndex` of `body` already sank into `other` where the last step began,
    // by the contacts that step found between them.
    bool StartedInside(const btCollisionObject& body, int partIndex, const btCollisionObject& other) const;

private:
    using Tracker = ContactTracker<Collider, ContactSet>;

    void SyncBody(BodyProxy& body);
    void SyncCollider(ColliderProxy& proxy);
    void Link(ColliderProxy& proxy, BodyProxy* body);
    void Unlink(ColliderProxy& proxy);
    void RebuildBody(BodyProxy& body);
    void SetupBody(BodyProxy& body);
    void SetTeleport(BodyProxy& body, const btTransform& pose);
    void Refilter(btCollisionObject& object);
    // Brings a proxy's pair side in line with its settings, before Bullet asks about it.
    // Its layers and the layers they touch also go to the object's broadphase handle, as the
    // filter group and mask, so that the filter turns most pairs away without leaving it.
    void Describe(ColliderProxy& proxy) const;
    void Describe(BodyProxy& body) const;
    void RefilterBody(BodyProxy& body);
    void Sweep(BodyProxy& body);
    void WriteBack(BodyProxy& body);
    void CollectContacts();
    void Deliver(PairEvent event, const Tracker::Pair& pair, int side);
    BodyProxy* FindBody(const Collider& collider) const;
    std::vector<Collider*> Overlap(const btCollisionShape& shape, const btTransform& pose, int mask,
                                   QueryTriggerInteraction triggers);
    RaycastHit MakeHit(ColliderProxy& proxy, Vector3 point, Vector3 normal, float distance) const;

    World& world_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    std::unique_ptr<btHashedOverlappingPairCache> pairs_;  // the broadphase's, before it
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btSphereShape placeholder_;  // the shape of a body without solid colliders (it touches nothing)

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::unordered_map<const GameObject*, BodyProxy*> bodyByObject_;
    Tracker tracker_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    LayerMatrix layers_;
    mutable btManifoldArray startManifolds_;
    bool topologyDirty_ = true;
    bool filterDirty_ = false;
    float lastStep_ = 0.02f;
};

}  // namespace eng::detail

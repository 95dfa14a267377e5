/*
 * Bridges game colliders and rigidbodies to a Bullet dynamics world. Components register through
 * AddCollider and AddBody; Sync then brings Bullet in line with the transforms, turning solid
 * colliders under a body into parts of its compound shape, and triggers and bodiless colliders
 * into objects of their own. Step runs Sync, advances Bullet once, sweeps fast bodies, writes
 * poses back to the transforms and finally hands contacts to the tracker, whose events come out
 * through Deliver. Stamps of the transform chain tell outside edits from the scene's own writes,
 * so code here that moves a body's transform must retake its stamp. Layer and trigger rules live
 * in a Side record per object, which Describe must refresh before Bullet's filters read it.
 */
#include "platform/physics/BulletScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace eng::detail {

namespace {

// Shapes this close count as touching, so that a body resting on a floor does not flicker
// between touching and not from one step to the next.
constexpr float kContactOffset = 0.01f;
// Degenerate sizes would make Bullet's shapes collapse; colliders keep at least this.
constexpr float kMinExtent = 1e-4f;
// Bullet takes a mass of zero to mean a static body, so a dynamic body keeps at least this much.
constexpr float kMinMass = 1e-7f;
// Rays and sweeps are cut at this length (an unlimited cast is common in game code).
constexpr float kMaxQueryDistance = 1e5f;
// A sweep that starts inside a collider does not report it, as the engine does.
constexpr float kSweepStartSlack = 1e-6f;
// Speeds under which a body may fall asleep (metres and radians per second).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// User index values that say what an object's user pointer points to: a ColliderProxy or a
// BodyProxy. DescribeObject and ProxyAt cast by them, so the index and the pointer must be set
// together. An object with neither value, such as the probe in Overlap, has no record.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ToEng(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion ToEng(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform Pose(Vector3 p, Quaternion q) { return btTransform(ToBt(q), ToBt(p)); }

// A value that changes whenever the transform or any of its parents changes, or the chain
// itself does, so that unchanged objects cost a few reads per step.
uint64_t ChainStamp(const Transform* t, uint64_t* chain = nullptr) {
    // Both hashes depend on the order of the links. The main one also mixes in each transform's
    // version, while the second takes addresses alone, so SyncCollider can tell a collider that
    // merely moved from one whose parents changed and needs its body looked up again.
    uint64_t h = 1469598103934665603ull;
    uint64_t links = h;  // the chain alone, whatever its poses
    for (; t; t = t->parent()) {
        const auto at = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
        h = (h ^ at) * 1099511628211ull;
        h = (h ^ t->version()) * 1099511628211ull;
        links = (links ^ at) * 1099511628211ull;
    }
    if (chain) *chain = links;
    return h;
}

// Positions are compared by squared distance, which saves a square root. For rotations the
// absolute value of the dot product counts, because q and -q describe the same rotation; a dot of
// -1 is therefore as good as 1.
bool SamePose(const btTransform& a, const btTransform& b) {
    const float kNear = 1e-6f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kNear * kNear) return false;
    return std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

// Reduces a shape to the numbers Bullet needs, so that SyncCollider can compare keys and build a
// new shape just when they differ. Boxes are kept as half extents: a size of (1, 2, 0) becomes
// 0.5, 1 and kMinExtent.
ShapeKey KeyOf(const ColliderShape& s) {
    ShapeKey key;
    key.type = s.type;
    switch (s.type) {
    case ColliderShapeType::Box:
        key.a = std::max(s.size.x * 0.5f, kMinExtent);
        key.b = std::max(s.size.y * 0.5f, kMinExtent);
        key.c = std::max(s.size.z * 0.5f, kMinExtent);
        break;
    case ColliderShapeType::Sphere:
        key.a = std::max(s.radius, kMinExtent);
        break;
    case ColliderShapeType::Capsule:
        key.a = std::max(s.radius, kMinExtent);
        // Half the length of the straight part, without the round caps. Radius 0.5 and height 2
        // give 1 - 0.5 = 0.5; radius 0.5 and height 0.6 would give -0.2, which is raised to 0 and
        // leaves a ball.
        key.b = std::max(s.height * 0.5f - key.a, 0.0f);
        key.direction = s.direction;
        break;
    }
    return key;
}

// Bullet's capsules take the full distance between the centres of their caps, hence the doubling
// of key.b. Each shape made here is convex, and Sweep relies on that when it casts a part's shape
// to btConvexShape; a concave type added here would break that cast.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
    switch (key.type) {
    case ColliderShapeType::Box:
        return std::make_unique<btBoxShape>(btVector3(key.a, key.b, key.c));
    case ColliderShapeType::Sphere:
        return std::make_unique<btSphereShape>(key.a);
    case ColliderShapeType::Capsule:
        if (key.direction == 0) return std::make_unique<btCapsuleShapeX>(key.a, key.b * 2.0f);
        if (key.direction == 2) return std::make_unique<btCapsuleShapeZ>(key.a, key.b * 2.0f);
        return std::make_unique<btCapsuleShape>(key.a, key.b * 2.0f);
    }
    return nullptr;
}

// Bullet damps by (1 - d)^dt per step; the engine's drag takes dt × drag of the velocity.
float DampingFor(float drag, float dt) {
    // With drag 2 and a step of 0.02, keep is 0.96 and the result is 1 - 0.96^50, about 0.87.
    // Bullet then multiplies the velocity by (1 - 0.87)^0.02, which is 0.96 again. A drag that
    // would take the whole velocity or more in one step gives 1, a full stop, instead of raising a
    // negative number to a power.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    float keep = 1.0f - dt * drag;
    if (keep <= 0.0f) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / dt);
}

// Bullet multiplies impulses by this factor axis by axis: 0 holds an axis, 1 leaves it free. Code
// that sets velocities directly has to multiply by it too, as SetVelocity and Step do.
btVector3 LinearFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
    return {HasConstraint(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraint(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// The owner is the user pointer that SyncCollider puts on each collider's shape. Compounds, the
// placeholder and the shapes of queries carry none, so the result is null for them and callers
// must check it.
const ColliderProxy* ShapeOwner(const btCollisionShape* shape) {
    return shape ? static_cast<const ColliderProxy*>(shape->getUserPointer()) : nullptr;
}

// Parts of one body may sit on different layers: Bullet asks about each pair of parts.
bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const ColliderProxy* pa = ShapeOwner(a);
    const ColliderProxy* pb = ShapeOwner(b);
    // A body's broadphase record joins the layers of all its parts, so two bodies may be paired
    // although some of their parts ignore each other. Those part pairs are turned away here, one
    // by one.
    if (!pa || !pb) return true;  // a query's probe
    return pa->scene->LayersCollide(pa->layer, pb->layer);
}

// Bullet calls this just for objects flagged CF_CUSTOM_MATERIAL_CALLBACK, which Link and SetupBody
// set. For a compound the wrapper holds the child shape, so each part of a body brings its own
// material to the contact.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    const ColliderProxy* a = ShapeOwner(w0->getCollisionShape());
    const ColliderProxy* b = ShapeOwner(w1->getCollisionShape());
    if (a && b) {
        const PhysicsMaterial& ma = a->collider->material();
        const PhysicsMaterial& mb = b->collider->material();
        point.m_combinedFriction = PhysicsMaterial::CombineFriction(ma, mb);
        point.m_combinedRestitution = PhysicsMaterial::CombineBounciness(ma, mb);
    }
    return true;
}

// Whether the layers of two broadphase handles touch (see BulletScene::Describe).
bool LayersMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    // Tests the first object's layers against the second's mask and not the reverse, so it relies
    // on the layer matrix being symmetric. The casts undo FilterBits, which stores the bits in
    // signed ints.
    return (static_cast<uint32_t>(a.m_collisionFilterGroup) & static_cast<uint32_t>(b.m_collisionFilterMask)) != 0;
}

// Bullet's pair cache asks this when two bounding boxes begin to overlap, and keeps the answer for
// as long as the pair lasts. A change of layers or settings therefore reaches existing pairs
// through Refilter and not by itself.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletScene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // the layers, read from the handles Bullet already holds: most pairs end here
        if (!LayersMeet(*p0, *p1)) return false;
        BulletScene::Side a, b;
        if (!BulletScene::DescribeObject(static_cast<const btCollisionObject*>(p0->m_clientObject), a) ||
            !BulletScene::DescribeObject(static_cast<const btCollisionObject*>(p1->m_clientObject), b)) {
            // An object without a record is not subject to the scene's rules, so the pair is let
            // through.
            return true;
        }
        return scene_.CanPair(a, b);
    }

private:
    const BulletScene& scene_;
};

// Bullet's pair cache, turning away on the handles' layer bits the leaf pairs that the tree walk
// meets by the thousand when a volley sits together (bullets ignore each other), before the
// filter's own call. Every other pair goes through the filter and the cache as before, in the
// same order.
class LayeredPairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override {
        // Null is also what the base class returns for a pair its filter refuses, so the
        // broadphase sees no difference.
        if (!LayersMeet(*p0, *p1)) return nullptr;
        return btHashedOverlappingPairCache::addOverlappingPair(p0, p1);
    }
};

// Shared broadphase test of the queries: mask and trigger choice, per object.
bool QueryMayHit(const btBroadphaseProxy* proxy, int mask, bool hitTriggers) {
    // The bits on the handle come first because they need no look at the object. For a body they
    // join the layers of all parts, so passing here means only that some part may match; the
    // collectors ask Accepts again for the very part that was hit.
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & static_cast<uint32_t>(mask)) == 0) return false;
    BulletScene::Side side;
    if (!BulletScene::DescribeObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), side)) return false;
    if ((side.layers & static_cast<uint32_t>(mask)) == 0) return false;
    // A body's record is never marked as a trigger, since triggers are not parts of the compound
    // but objects of their own.
    return hitTriggers || !side.trigger;
}

// When Bullet tests a compound it reports the child's index in m_triangleIndex. Without that
// information the result is -1, and ProxyAt falls back to the body's sole part if it has just one.
int PartIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Gathers ray hits for Raycast and RaycastAll. With `all` set each accepted hit is stored and the
// closest fraction stays untouched, so the ray keeps its full length; otherwise hits holds at most
// one entry, the nearest so far, and the shortened fraction lets Bullet skip whatever lies behind
// it.
struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderProxy* proxy;
        float fraction;
        btVector3 normal;
    };
    RayCollector(const BulletScene& s, int m, bool t, bool a) : scene(s), mask(m), triggers(t), all(a) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMayHit(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* proxy = BulletScene::ProxyAt(r.m_collisionObject, PartIndexOf(r.m_localShapeInfo));
        // A refused hit must return the fraction unchanged: returning the hit's own would shorten
        // the ray, and an ignored collider would hide the ones behind it.
        if (!proxy || !scene.Accepts(*proxy, mask, triggers)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_collisionObject = r.m_collisionObject;
        if (all) {
            hits.push_back({proxy, r.m_hitFraction, normal});
        } else if (hits.empty() || r.m_hitFraction < hits[0].fraction) {
            hits.assign(1, {proxy, r.m_hitFraction, normal});
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }
    const BulletScene& scene;
    int mask;
    bool triggers;
    bool all;
    std::vector<Hit> hits;
};

// Keeps the nearest accepted hit of a sweep; a null proxy after the test means nothing was hit.
// The refusals come before any write, so a filtered or starting overlap neither shortens the sweep
// nor leaves half a result. Of two hits at the same fraction the first one reported stays.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const BulletScene& s, int m, bool t) : scene(s), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMayHit(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        ColliderProxy* found = BulletScene::ProxyAt(r.m_hitCollisionObject, PartIndexOf(r.m_localShapeInfo));
        if (!found || !scene.Accepts(*found, mask, triggers)) return m_closestHitFraction;
        if (r.m_hitFraction <= kSweepStartSlack) return m_closestHitFraction;
        if (proxy && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        const btTransform& t = r.m_hitCollisionObject->getWorldTransform();
        proxy = found;
        normal = normalInWorldSpace ? r.m_hitNormalLocal : t.getBasis() * r.m_hitNormalLocal;
        point = normalInWorldSpace ? r.m_hitPointLocal : t * r.m_hitPointLocal;
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    const BulletScene& scene;
    int mask;
    bool triggers;
    ColliderProxy* proxy = nullptr;
    btVector3 normal, point;
};

// Gathers the colliders that a probe shape touches, each once, in the order Bullet first reports
// them. One collider can yield several contact points, hence the set beside the list.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const BulletScene& s, int m, bool t, const btCollisionObject* p)
        : scene(s), mask(m), triggers(t), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMayHit(proxy, mask, triggers); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points of shapes that are near but still apart; those have a
        // positive distance and do not count as overlap.
        if (point.getDistance() > 0.0f) return 0;
        // Bullet may put the probe on either side of the contact. The other side's wrapper holds
        // the child shape in the case of a compound, so its owner is the exact part without any
        // index lookup.
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == probe ? w1 : w0;
        auto* proxy = const_cast<ColliderProxy*>(ShapeOwner(other->getCollisionShape()));
        if (!proxy || !scene.Accepts(*proxy, mask, triggers)) return 0;
        if (seen.insert(proxy).second) found.push_back(proxy->collider);
        return 0;
    }
    const BulletScene& scene;
    int mask;
    bool triggers;
    const btCollisionObject* probe;
    std::unordered_set<const ColliderProxy*> seen;
    std::vector<Collider*> found;
};

// The first solid surface a moving part would pass through; surfaces it moves along or away
// from do not stop it (a ball rolling on a floor keeps rolling).
struct SweepStopper final : btCollisionWorld::ConvexResultCallback {
    SweepStopper(const BulletScene& s, const btCollisionObject* m, const ColliderProxy& p, btVector3 mo)
        : scene(s), me(m), part(p), motion(mo) {
        // Looked up once here and not for each candidate. If the body has no record, described
        // stays false and needsCollision turns everything away.
        described = BulletScene::DescribeObject(me, mine);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        BulletScene::Side b;
        if (other == me || !described) return false;
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mine.touches) == 0) return false;
        if (!BulletScene::DescribeObject(other, b)) return false;
        // a sweep that starts inside a shape passes through no surface of it, and finding that
        // out costs a penetration search per step: the step's own contact deals with that pair
        return !b.trigger && scene.CanPair(mine, b) && !scene.StartedInside(*me, part.partIndex, *other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const ColliderProxy* other = BulletScene::ProxyAt(r.m_hitCollisionObject, PartIndexOf(r.m_localShapeInfo));
        // The layers are compared part by part here, because needsCollision could only judge the
        // bodies as wholes.
        if (!other || other->trigger || !scene.LayersCollide(part.layer, other->layer)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The normal points out of the surface, so a negative product means the part moves into
        // it. A ball rolling along (1, 0, 0) on a floor with normal (0, 1, 0) gives 0 and goes on;
        // one falling along (0, -1, 0) gives -1 and is stopped.
        if (normal.dot(motion) >= 0.0f) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    const BulletScene& scene;
    const btCollisionObject* me;
    const ColliderProxy& part;
    btVector3 motion;
    BulletScene::Side mine;  // the sweeping body, the same for every candidate
    bool described = false;
};

// Removes an item in constant time by moving the last one into its place: taking A out of [A, B,
// C] leaves [C, B] with C's index set to 0. Each item's index must equal its place in the list; a
// mismatch leaves the list as it is. The item is destroyed here, so the caller's reference is dead
// afterwards, and the order of the list is not kept.
template <class T>
void SwapErase(std::vector<std::unique_ptr<T>>& list, T& item) {
    int at = item.index;
    if (at < 0 || at >= static_cast<int>(list.size()) || list[at].get() != &item) return;
    if (at != static_cast<int>(list.size()) - 1) {
        std::swap(list[at], list.back());
        list[at]->index = at;
    }
    list.pop_back();
}

}  // namespace

// ---- contact sets ----

void ContactSet::Merge(const ContactSet& other) {
    // Points beyond kMaxPoints are dropped, and the velocities stay those of this set.
    for (const Point& p : other.points) {
        if (points.size() >= kMaxPoints) break;
        points.push_back(p);
    }
}

// The same contact seen from the other collider: the surface points and the velocities trade
// places and the normal turns round, while the separation is the same from both sides.
ContactSet ContactSet::Flipped() const {
    ContactSet out;
    for (const Point& p : points) out.points.push_back({p.onSecond, p.onFirst, -p.normal, p.separation});
    out.velocity[0] = velocity[1];
    out.velocity[1] = velocity[0];
    return out;
}

// ---- the scene ----

BulletScene::BulletScene(World& world)
    : world_(world),
      dispatcher_(&config_),
      pairs_(std::make_unique<LayeredPairCache>()),
      broadphase_(pairs_.get()),
      dynamics_(&dispatcher_, &broadphase_, &solver_, &config_),
      placeholder_(0.05f) {
    // Installed while the world is still empty, because the pair cache consults the filter when
    // pairs form and would not ask again about earlier ones.
    filter_ = std::make_unique<PairFilter>(*this);
    dynamics_.getPairCache()->setOverlapFilterCallback(filter_.get());
    // static colliders are refreshed when they move, not every step
    dynamics_.setForceUpdateAllAabbs(false);
    dynamics_.setGravity(ToBt(gravity_));
    // overlap is always undone by position correction alone: at small steps the velocity-based
    // correction throws bodies off walls they merely touch
    dynamics_.getSolverInfo().m_splitImpulse = 1;
    // Bullet leaves to split impulses only the contacts whose signed distance lies below this
    // threshold. No real distance comes near 1e30, so none fall to the velocity-based correction.
    dynamics_.getSolverInfo().m_splitImpulsePenetrationThreshold = 1e30f;
    // stateless hooks: they find everything through the shapes' owners
    gContactAddedCallback = &CombineMaterials;
    // These hooks are globals of Bullet and so shared by all scenes. Each call finds its own scene
    // through the part's proxy, which is why proxies carry a scene pointer.
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
}

BulletScene::~BulletScene() {
    // components unregister before the world's systems go; whatever is left is dropped quietly
    tracker_.Clear();
    // Bullet keeps raw pointers to the objects it was given, so they leave the world before their
    // owners free them. A body without a broadphase handle is not in the world and needs no
    // removal.
    for (auto& c : colliders_) {
        if (c->object) dynamics_.removeCollisionObject(c->object.get());
    }
    for (auto& b : bodies_) {
        if (b->body->getBroadphaseHandle()) dynamics_.removeRigidBody(b->body.get());
    }
}

// Copies the record out of whichever proxy the object belongs to. On false, `side` is left as it
// was and must not be read.
bool BulletScene::DescribeObject(const btCollisionObject* object, Side& side) {
    if (!object) return false;
    if (object->getUserIndex() == kColliderObject) {
        side = static_cast<const ColliderProxy*>(object->getUserPointer())->side;
        return true;
    }
    if (object->getUserIndex() == kBodyObject) {
        side = static_cast<const BodyProxy*>(object->getUserPointer())->side;
        return true;
    }
    return false;
}

namespace {
// Bullet stores filter bits as signed ints. Layer 31 alone becomes a negative number, but no bit
// is lost, and the readers cast back to unsigned before they test.
int FilterBits(uint32_t bits) { return static_cast<int>(bits); }

// Updates the bits of an object already in the broadphase. One that is not there yet gets them
// when Link or SetupBody adds it. Pairs that exist already are not judged again by this; that
// takes a Refilter.
void Hand(const PairSide& side, btCollisionObject* object) {
    if (btBroadphaseProxy* handle = object ? object->getBroadphaseHandle() : nullptr) {
        handle->m_collisionFilterGroup = FilterBits(side.layers);
        handle->m_collisionFilterMask = FilterBits(side.touches);
    }
}
}  // namespace

// Rebuilds the collider's record from its body, trigger flag and layer, so those fields must be
// set first. The layer becomes a single bit, so layer 3 gives 8. A collider without a body has no
// detection setting and always counts as detecting.
void BulletScene::Describe(ColliderProxy& proxy) const {
    Side& side = proxy.side;
    side = Side{};
    side.alone = &proxy;
    side.body = proxy.body;
    side.trigger = proxy.trigger;
    side.layers = 1u << proxy.layer;
    side.detect = !proxy.body || proxy.body->rb->detectCollisions_;
    side.touches = layers_.Touched(side.layers);
    Hand(side, proxy.object.get());
}

// Needs bp.kinematic from SetupBody and bp.partLayers from RebuildBody to be current. A body
// without parts has no layer bits, so queries pass it over.
void BulletScene::Describe(BodyProxy& bp) const {
    Side& side = bp.side;
    side = Side{};
    side.body = &bp;
    side.isBody = true;
    side.dynamic = !bp.kinematic;
    side.layers = bp.partLayers;
    side.detect = bp.rb->detectCollisions_;
    side.touches = layers_.Touched(side.layers);
    Hand(side, bp.body.get());
}

// Which pairs Bullet looks at. Two static colliders never meet; nor two solid colliders that
// nothing can move; triggers meet anything as long as a body is involved.
bool BulletScene::CanPair(const Side& a, const Side& b) const {
    // Colliders of one body never meet each other. The null check matters: two colliders without a
    // body are not one body, and the next line refuses them for its own reason.
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    if (!a.detect || !b.detect) return false;
    if ((a.touches & b.layers) == 0) return false;
    // A kinematic platform and a kinematic lift, both solid, are refused since neither can be
    // pushed; the same platform and a trigger are paired, because a trigger event needs movement
    // but no push.
    return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

// Translates what Bullet hit into a collider's proxy. For a body the index is the child's place in
// the compound, which equals its place in parts once RebuildBody has run. With no usable index a
// body of one part still has a clear answer; with several parts the result is null.
ColliderProxy* BulletScene::ProxyAt(const btCollisionObject* object, int partIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
    if (partIndex >= 0 && partIndex < static_cast<int>(body->parts.size())) return body->parts[partIndex];
    return body->parts.size() == 1 ? body->parts[0] : nullptr;
}

bool BulletScene::HitTriggers(QueryTriggerInteraction triggers) const {
    if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

bool BulletScene::Accepts(const ColliderProxy& proxy, int mask, bool hitTriggers) const {
    // The mask holds one bit per layer: mask 5 accepts layers 0 and 2, and for layer 1 the shift
    // gives 2, whose lowest bit is 0. The cast to unsigned makes -1 a mask of all layers.
    if (((static_cast<uint32_t>(mask) >> proxy.layer) & 1u) == 0) return false;
    return hitTriggers || !proxy.trigger;
}

// ---- membership ----

void BulletScene::AddCollider(Collider& collider) {
    // Registers the collider without touching Bullet; its shape and object are made by the next
    // Sync. Adding it twice changes nothing.
    if (collider.proxy_) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = &collider;
    proxy->owner = collider.gameObject();
    proxy->scene = this;
    proxy->index = static_cast<int>(colliders_.size());
    collider.proxy_ = proxy.get();
    colliders_.push_back(std::move(proxy));
}

void BulletScene::RemoveCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    // Unlink goes first, so that Bullet holds neither the object nor the shape when SwapErase
    // frees the proxy. The tracker comes last because its events may run game code, which then
    // finds the scene's lists already in order.
    Unlink(*proxy);
    collider.proxy_ = nullptr;
    SwapErase(colliders_, *proxy);
    tracker_.Remove(&collider, [this](PairEvent e, const Tracker::Pair& p, int side) { Deliver(e, p, side); });
}

void BulletScene::AddBody(Rigidbody& rb) {
    if (rb.proxy_) return;
    // The refused component keeps a null proxy, so its velocity and pose are answered from its own
    // fields and transform, and forces on it do nothing.
    if (bodyByObject_.count(rb.gameObject())) {
        Log::ErrorF("'{0}' has a second Rigidbody; only the first one moves it", rb.name());
        return;
    }
    auto proxy = std::make_unique<BodyProxy>();
    BodyProxy& bp = *proxy;
    bp.rb = &rb;
    bp.owner = rb.gameObject();
    bp.scene = this;
    bp.index = static_cast<int>(bodies_.size());
    // Mass and inertia here are provisional; SetupBody replaces them. The missing motion state is
    // deliberate in effect: poses are copied by SyncBody and WriteBack instead.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &placeholder_, btVector3(1, 1, 1));
    bp.body = std::make_unique<btRigidBody>(info);
    bp.body->setUserPointer(&bp);
    bp.body->setUserIndex(kBodyObject);
    Transform* t = rb.transform();
    btTransform pose = Pose(t->position(), t->rotation());
    bp.body->setWorldTransform(pose);
    bp.body->setInterpolationWorldTransform(pose);
    bp.stamp = ChainStamp(t);
    rb.proxy_ = &bp;
    bodyByObject_[rb.gameObject()] = &bp;
    bodies_.push_back(std::move(proxy));
    // Puts the body in the world with the placeholder shape; its colliders join as parts at the
    // next Sync. The velocity must follow, since SetVelocity depends on the kinematic flag and the
    // axis factors that SetupBody sets on the way.
    RebuildBody(bp);
    SetVelocity(rb, rb.velocity_, rb.angularVelocity_);
    // only the colliders at and under the body's object may now belong to it; the rest keep
    // their bodies, so a bullet made or gone does not send every collider of the room through
    // a full sync
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->proxy_) c->proxy_->dirty = true;
}

void BulletScene::RemoveBody(Rigidbody& rb) {
    BodyProxy* bp = rb.proxy_;
    if (!bp) return;
    // Saved while the proxy still exists: afterwards LinearVelocity and AngularVelocity answer
    // from these fields, and a later AddBody starts the body with them.
    rb.velocity_ = LinearVelocity(rb);
    rb.angularVelocity_ = AngularVelocity(rb);
    // its colliders stand alone (static) from the next sync
    for (ColliderProxy* part : bp->parts) {
        part->body = nullptr;
        part->partIndex = -1;
        part->linked = false;
        part->dirty = true;
    }
    bp->parts.clear();
    for (auto& c : colliders_) {
        if (c->body == bp) {
            Unlink(*c);
            c->dirty = true;
        }
    }
    if (bp->body->getBroadphaseHandle()) dynamics_.removeRigidBody(bp->body.get());
    // Erased only if the entry is this body's own, so that another body registered for the object
    // would keep its place.
    if (auto it = bodyByObject_.find(rb.gameObject()); it != bodyByObject_.end() && it->second == bp) {
        bodyByObject_.erase(it);
    }
    rb.proxy_ = nullptr;
    // its colliders were marked above, and they are the only ones whose body changes
    SwapErase(bodies_, *bp);
}

BodyProxy* BulletScene::FindBody(const Collider& collider) const {
    // The nearest body wins: the search begins at the collider's own object and climbs, so a body
    // on a child hides one on its parent.
    for (const Transform* t = collider.transform(); t; t = t->parent()) {
        auto it = bodyByObject_.find(t->gameObject());
        if (it != bodyByObject_.end()) return it->second;
    }
    return nullptr;
}

// ---- keeping Bullet in line with the transforms ----

void BulletScene::Sync() {
    // The order matters. Bodies go first because pending moves change their transforms, and the
    // pose of a part is measured from its body. Colliders then only mark a body whose parts
    // changed, so that it is rebuilt once however many did. Pairs are filtered last, when every
    // object is in its final state.
    for (auto& body : bodies_) SyncBody(*body);
    for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
    for (auto& body : bodies_) {
        if (body->partsDirty) RebuildBody(*body);
    }
    if (filterDirty_) {
        filterDirty_ = false;
        for (auto& c : colliders_) {
            if (c->object) Refilter(*c->object);
        }
        for (auto& body : bodies_) Refilter(*body->body);
    }
    topologyDirty_ = false;
}

void BulletScene::SetTeleport(BodyProxy& bp, const btTransform& pose) {
    bp.body->setWorldTransform(pose);
    // the interpolation pose too, so that a kinematic body gets no velocity from a jump
    bp.body->setInterpolationWorldTransform(pose);
    // A sleeping body would stay hanging at its new place, with nothing to make it fall or
    // collide.
    if (!bp.kinematic) bp.body->activate(true);
}

void BulletScene::SyncBody(BodyProxy& bp) {
    Transform* t = bp.owner->transform();
    // A move requested through MoveTo takes precedence over edits of the transform. When just the
    // position or just the rotation was asked for, the other half comes from the transform as it
    // stands.
    if (bp.movePosition || bp.moveRotation) {
        Vector3 p = bp.movePosition ? bp.moveTarget : t->position();
        Quaternion q = bp.moveRotation ? bp.moveRotationTarget : t->rotation();
        bp.movePosition = bp.moveRotation = false;
        t->SetPositionAndRotation(p, q);
        btTransform pose = Pose(p, q);
        if (bp.kinematic) {
            // the interpolation pose stays where the body was: Bullet gives it the velocity of
            // the move, and it pushes what it meets
            bp.body->setWorldTransform(pose);
        } else {
            SetTeleport(bp, pose);
        }
        if (bp.body->getBroadphaseHandle()) dynamics_.updateSingleAabb(bp.body.get());
        // Taken after the transform was written, so that the next Sync does not mistake the
        // scene's own move for one from outside and teleport the body.
        bp.stamp = ChainStamp(t);
        return;
    }
    uint64_t stamp = ChainStamp(t);
    if (stamp == bp.stamp) return;
    bp.stamp = stamp;
    btTransform pose = Pose(t->position(), t->rotation());
    // The stamp also changes when a parent is swapped or moved without effect on the world pose.
    // The comparison is with the pose Bullet holds, so shifts too small to matter add up until
    // they count.
    if (SamePose(pose, bp.body->getWorldTransform())) return;
    SetTeleport(bp, pose);
    if (bp.body->getBroadphaseHandle()) dynamics_.updateSingleAabb(bp.body.get());
}

void BulletScene::SyncCollider(ColliderProxy& proxy) {
    Collider& c = *proxy.collider;
    Transform* t = proxy.owner->transform();
    uint64_t chain = 0;
    uint64_t stamp = ChainStamp(t, &chain);
    int layer = proxy.owner->layer();
    // The usual way out for a collider at rest. The layer is compared on its own because it is not
    // part of the transform's stamp.
    if (!topologyDirty_ && !proxy.dirty && stamp == proxy.stamp && layer == proxy.layer) return;
    bool layerChanged = layer != proxy.layer;
    // the body a collider belongs to changes with its chain of parents, or when a body comes or
    // goes, which marks the colliders concerned; a collider that only moved keeps its body
    const bool sameChain = !topologyDirty_ && !proxy.dirty && proxy.linked && chain == proxy.chain;
    proxy.stamp = stamp;
    proxy.chain = chain;
    proxy.layer = layer;
    proxy.dirty = false;
    // Done at once and after proxy.layer was set, so that the filters read the new layer even if
    // nothing else about the collider changes.
    if (proxy.object && layerChanged) Describe(proxy);

    BodyProxy* body = sameChain ? proxy.body : FindBody(c);
    ColliderShape shape = c.worldShape();
    ShapeKey key = KeyOf(shape);
    bool trigger = c.isTrigger();
    // Only solid colliders become child shapes of the body. A trigger under a body keeps an object
    // of its own, since it must report contacts without taking part in the body's collisions.
    bool part = body && !trigger;
    btTransform world = Pose(shape.center, shape.rotation);
    btTransform pose = world;
    if (part) {
        Transform* bt = body->owner->transform();
        // A part's pose is relative to its body: with the body unrotated at (10, 0, 0), a shape
        // centred at (10, 1, 0) is stored as (0, 1, 0). Other colliders keep their world pose.
        // SyncBody has already brought the body's transform up to date.
        pose = Pose(bt->position(), bt->rotation()).inverse() * world;
    }

    if (!proxy.linked || body != proxy.body || trigger != proxy.trigger || !(key == proxy.key) || !proxy.shape) {
        // Bullet and the body's compound point at the old shape, so they must let go of it before
        // a new one replaces and frees it. If the key is unchanged the shape is reused and only
        // the linking is done afresh.
        Unlink(proxy);
        if (!(key == proxy.key) || !proxy.shape) {
            proxy.shape = MakeShape(key);
            // ShapeOwner finds the collider through this pointer; without it contacts would get no
            // materials, no layer test and no overlap results.
            proxy.shape->setUserPointer(&proxy);
            proxy.key = key;
        }
        proxy.trigger = trigger;
        proxy.pose = pose;
        Link(proxy, body);
        return;
    }
    if (layerChanged) {
        if (proxy.object) {
            Refilter(*proxy.object);
        } else if (body) {
            body->partsDirty = true;  // its layer bits change
        }
    }
    // Parts riding along with their body usually leave here: the body's movement changes their
    // stamp, but not their pose relative to it.
    if (SamePose(pose, proxy.pose)) return;
    proxy.pose = pose;
    if (proxy.object) {
        proxy.object->setWorldTransform(pose);
        // The first move of a static collider ends its sleep for good, so that Bullet keeps
        // looking at its contacts. The flag is remembered because Link must choose the same state
        // if the collider is linked again.
        if (!proxy.body && !proxy.moved) {
            proxy.moved = true;
            proxy.object->forceActivationState(DISABLE_DEACTIVATION);
        }
        // While a body is marked for rebuilding, its part indices may be out of date, and
        // RebuildBody will read the new pose anyway. That is why the branch below leaves such a
        // body alone.
        dynamics_.updateSingleAabb(proxy.object.get());
    } else if (body && proxy.partIndex >= 0 && !body->partsDirty) {
        body->compound->updateChildTransform(proxy.partIndex, pose, true);
        if (body->body->getBroadphaseHandle()) dynamics_.updateSingleAabb(body->body.get());
    }
}

void BulletScene::Link(ColliderProxy& proxy, BodyProxy* body) {
    proxy.body = body;
    proxy.linked = true;
    // A solid part gets no Bullet object here. It is only listed, and its index stays -1 until
    // RebuildBody builds the compound and numbers the parts.
    if (body && !proxy.trigger) {
        proxy.partIndex = -1;
        body->parts.push_back(&proxy);
        body->partsDirty = true;
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(proxy.shape.get());
    object->setUserPointer(&proxy);
    object->setUserIndex(kColliderObject);
    // The material flag makes Bullet call CombineMaterials. A trigger's contacts are still found,
    // which the tracker needs, but the solver does not act on them. Under a body the object counts
    // as kinematic, because it moves with the body; otherwise it is static.
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (proxy.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object->setCollisionFlags(flags);
    object->setWorldTransform(proxy.pose);
    // The record must be ready before the object is added, as Bullet may ask the pair filter about
    // it during the add. proxy.object is still empty at this point, so the bits travel as
    // arguments and not through Hand.
    Describe(proxy);
    dynamics_.addCollisionObject(object.get(), FilterBits(proxy.side.layers), FilterBits(proxy.side.touches));
    // a static collider sleeps until it first moves, so that Bullet does not revisit it
    object->forceActivationState(body || proxy.moved ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    proxy.object = std::move(object);
}

void BulletScene::Unlink(ColliderProxy& proxy) {
    if (proxy.object) {
        // Out of the world first, then freed, since Bullet holds a plain pointer to it. For a
        // trigger under a body the search below finds nothing in parts, and the compound is left
        // as it is.
        dynamics_.removeCollisionObject(proxy.object.get());
        proxy.object.reset();
    }
    if (BodyProxy* body = proxy.body) {
        auto it = std::find(body->parts.begin(), body->parts.end(), &proxy);
        if (it != body->parts.end()) {
            body->parts.erase(it);
            // at once, so that the compound never holds a shape about to be freed
            RebuildBody(*body);
        }
    }
    proxy.body = nullptr;
    proxy.partIndex = -1;
    proxy.linked = false;
}

// Makes a new compound from the parts, numbers them in list order and joins their layer bits. The
// body leaves the world before its shape changes, so no pair or contact computed for the old shape
// survives; SetupBody puts it back. Part poses must be current, as SyncCollider leaves them.
void BulletScene::RebuildBody(BodyProxy& bp) {
    btRigidBody* body = bp.body.get();
    if (body->getBroadphaseHandle()) dynamics_.removeRigidBody(body);
    std::unique_ptr<btCompoundShape> compound;
    uint32_t layers = 0;
    if (!bp.parts.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(bp.parts.size()));
        for (size_t i = 0; i < bp.parts.size(); ++i) {
            bp.parts[i]->partIndex = static_cast<int>(i);
            compound->addChildShape(bp.parts[i]->pose, bp.parts[i]->shape.get());
            layers |= 1u << bp.parts[i]->layer;
        }
        body->setCollisionShape(compound.get());
    } else {
        body->setCollisionShape(&placeholder_);
    }
    bp.compound = std::move(compound);  // the old compound goes only once the body has let go of it
    bp.partLayers = layers;
    bp.partsDirty = false;
    SetupBody(bp);
}

void BulletScene::SetupBody(BodyProxy& bp) {
    Rigidbody& rb = *bp.rb;
    btRigidBody* body = bp.body.get();
    // kinematic and mass changes move the body between Bullet's lists: out and in again
    if (body->getBroadphaseHandle()) dynamics_.removeRigidBody(body);
    bp.kinematic = rb.isKinematic_;
    // Both motion flags are cleared first and the right one is set below, so that a body changing
    // between kinematic and dynamic keeps nothing of its former kind.
    int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (bp.kinematic) {
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);  // after: zero mass marks it static
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        float mass = std::max(rb.mass_, kMinMass);
        btVector3 inertia;
        if (bp.parts.empty()) {
            // The inertia of a solid ball is 0.4 × mass × radius²; with a radius of 0.5 that comes
            // to 0.1 × mass.
            float i = 0.1f * mass;  // a ball of half a metre: a body without colliders still turns sanely
            inertia = btVector3(i, i, i);
        } else {
            body->getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        body->setCollisionFlags(flags);
        body->setMassProps(mass, inertia);
        // A body that was kinematic still has deactivation disabled. Bullet's ordinary state
        // change leaves that state alone, so it has to be forced, or the body could never fall
        // asleep.
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    body->updateInertiaTensor();
    body->setLinearFactor(LinearFactor(rb.constraints_));
    body->setAngularFactor(AngularFactor(rb.constraints_));
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    bool gravity = rb.useGravity_ && !bp.kinematic;
    // Without this flag Bullet would give the body the world's gravity when it is added, and again
    // whenever the world's gravity is set.
    body->setFlags(gravity ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet sweeps only convex bodies, and ours are compounds: the scene sweeps them itself
    bp.sweepBeyond = 0.0f;
    if (rb.detectionMode_ == CollisionDetectionMode::Continuous && !bp.parts.empty()) {
        // Finds the thinnest half extent among the parts and takes half of it as the distance per
        // step beyond which the body is swept. A ball of radius 0.5 is swept past 0.25, a box 0.1
        // thick past 0.025. Zero means that the body is not swept at all.
        float smallest = kMaxQueryDistance;
        for (const ColliderProxy* part : bp.parts) {
            btVector3 mn, mx;
            part->shape->getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 half = (mx - mn) * 0.5f;
            smallest = std::min({smallest, half.x(), half.y(), half.z()});
        }
        bp.sweepBeyond = std::max(smallest * 0.5f, kMinExtent);
    }
    // Describe overwrites the setting, so the old value is read first. The walk over all colliders
    // is then made only when detection was really switched.
    const bool detectWas = bp.side.detect;
    Describe(bp);
    // the body's triggers stand alone in Bullet but answer for its setting
    if (bp.side.detect != detectWas) {
        for (auto& c : colliders_)
            if (c->body == &bp && c->object) Describe(*c);
    }
    dynamics_.addRigidBody(body, FilterBits(bp.side.layers), FilterBits(bp.side.touches));
    // Bullet stores gravity as a force, multiplied by the mass of the moment, so this has to come
    // after setMassProps.
    body->setGravity(gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void BulletScene::Refilter(btCollisionObject& object) {
    btBroadphaseProxy* handle = object.getBroadphaseHandle();
    if (!handle) return;
    // The filter is asked only when a pair forms. Dropping the object's pairs, and their contacts
    // with them, makes the forced update below form them anew under the current rules.
    broadphase_.getOverlappingPairCache()->removeOverlappingPairsContainingProxy(handle, &dispatcher_);
    dynamics_.updateSingleAabb(&object);
    // asks the filter again about everything the object overlaps
    broadphase_.setAabbForceUpdate(handle, handle->m_aabbMin, handle->m_aabbMax, &dispatcher_);
}

void BulletScene::RefilterBody(BodyProxy& bp) {
    // A body's triggers are separate objects in the broadphase, so their pairs must be judged
    // again one object at a time.
    Refilter(*bp.body);
    for (auto& c : colliders_) {
        if (c->body == &bp && c->object) Refilter(*c->object);
    }
}

// ---- body settings ----

void BulletScene::ApplyBodySetup(Rigidbody& rb) {
    BodyProxy* bp = rb.proxy_;
    if (!bp) return;
    // SetupBody takes the body out of the world and adds it again, but its triggers stay in
    // throughout, and their old pairs follow the old settings until they are filtered again.
    SetupBody(*bp);
    RefilterBody(*bp);
}

void BulletScene::ApplyConstraints(Rigidbody& rb) {
    BodyProxy* bp = rb.proxy_;
    if (!bp) return;
    // The factors can change while the body is in the world, so no rebuild is needed. A velocity
    // already present on a newly frozen axis is removed at the start of the next Step.
    bp->body->setLinearFactor(LinearFactor(rb.constraints_));
    bp->body->setAngularFactor(AngularFactor(rb.constraints_));
}

void BulletScene::SetVelocity(Rigidbody& rb, Vector3 linear, Vector3 angular) {
    BodyProxy* bp = rb.proxy_;
    // A kinematic body's velocity comes from its movement, so a value set here is ignored.
    if (!bp || bp->kinematic) return;
    btRigidBody& body = *bp->body;
    body.setLinearVelocity(ToBt(linear) * body.getLinearFactor());
    body.setAngularVelocity(ToBt(angular) * body.getAngularFactor());
    // A velocity of zero does not wake the body, so stopping one that sleeps leaves it asleep.
    if (linear.sqrMagnitude() > 0.0f || angular.sqrMagnitude() > 0.0f) body.activate(true);
}

Vector3 BulletScene::LinearVelocity(const Rigidbody& rb) const {
    // Bullet's live value for a registered body; otherwise the value stored in the component,
    // which RemoveBody fills in.
    return rb.proxy_ ? ToEng(rb.proxy_->body->getLinearVelocity()) : rb.velocity_;
}

Vector3 BulletScene::AngularVelocity(const Rigidbody& rb) const {
    return rb.proxy_ ? ToEng(rb.proxy_->body->getAngularVelocity()) : rb.angularVelocity_;
}

// Force and Acceleration are gathered by Bullet and act over the next step, while Impulse and
// VelocityChange alter the velocity at once. Kinematic bodies are turned away early, also because
// their inverse mass is zero and Acceleration divides by it: with mass 2 an acceleration of 3
// becomes a force of 6.
void BulletScene::AddForce(Rigidbody& rb, Vector3 force, ForceMode mode) {
    BodyProxy* bp = rb.proxy_;
    if (!bp || bp->kinematic) return;
    btRigidBody& body = *bp->body;
    btVector3 f = ToBt(force);
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    case ForceMode::Acceleration: body.applyCentralForce(f / body.getInvMass()); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor()); break;
    }
    body.activate(true);
}

void BulletScene::AddTorque(Rigidbody& rb, Vector3 torque, ForceMode mode) {
    BodyProxy* bp = rb.proxy_;
    if (!bp || bp->kinematic) return;
    btRigidBody& body = *bp->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    // what the acceleration adds over one step
    case ForceMode::Acceleration: body.setAngularVelocity(body.getAngularVelocity() + t * lastStep_ * body.getAngularFactor()); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor()); break;
    }
    body.activate(true);
}

void BulletScene::Teleport(Rigidbody& rb, Vector3 position, Quaternion rotation) {
    Transform* t = rb.transform();
    // The transform is moved even when the body is not registered. For a registered one Bullet
    // follows at once, and the stamp is taken last so that the next Sync sees nothing left to do.
    t->SetPositionAndRotation(position, rotation);
    BodyProxy* bp = rb.proxy_;
    if (!bp) return;
    SetTeleport(*bp, Pose(position, rotation));
    if (bp->body->getBroadphaseHandle()) dynamics_.updateSingleAabb(bp->body.get());
    bp->stamp = ChainStamp(t);
}

// Only notes the request; SyncBody carries it out at the next Sync. A null argument leaves that
// half of the pose as it was requested or as it stands, and a second call before the Sync replaces
// the first target.
void BulletScene::MoveTo(Rigidbody& rb, const Vector3* position, const Quaternion* rotation) {
    BodyProxy* bp = rb.proxy_;
    if (!bp) return;
    if (position) {
        bp->movePosition = true;
        bp->moveTarget = *position;
    }
    if (rotation) {
        bp->moveRotation = true;
        bp->moveRotationTarget = *rotation;
    }
}

void BulletScene::Wake(Rigidbody& rb) {
    if (rb.proxy_ && !rb.proxy_->kinematic) rb.proxy_->body->activate(true);
}

void BulletScene::Sleep(Rigidbody& rb) {
    BodyProxy* bp = rb.proxy_;
    if (!bp || bp->kinematic) return;
    // The velocities are cleared so that the body does not resume its old movement when something
    // wakes it.
    bp->body->setLinearVelocity(btVector3(0, 0, 0));
    bp->body->setAngularVelocity(btVector3(0, 0, 0));
    bp->body->setActivationState(ISLAND_SLEEPING);
}

bool BulletScene::IsSleeping(const Rigidbody& rb) const {
    return rb.proxy_ && rb.proxy_->body->getActivationState() == ISLAND_SLEEPING;
}

Vector3 BulletScene::Position(const Rigidbody& rb) const {
    // Bullet's pose, which can differ from the transform between an edit of the transform and the
    // next Sync.
    return rb.proxy_ ? ToEng(rb.proxy_->body->getWorldTransform().getOrigin()) : rb.transform()->position();
}

Quaternion BulletScene::Rotation(const Rigidbody& rb) const {
    return rb.proxy_ ? ToEng(rb.proxy_->body->getWorldTransform().getRotation()) : rb.transform()->rotation();
}

// ---- settings ----

void BulletScene::SetGravity(Vector3 gravity) {
    // Kept for SetupBody, which gives it to bodies each time they enter the world.
    gravity_ = gravity;
    dynamics_.setGravity(ToBt(gravity));
    // Bullet passes it on to awake bodies only
    for (auto& bp : bodies_) {
        if (bp->kinematic || !bp->rb->useGravity_) continue;
        bp->body->setGravity(ToBt(gravity));
        bp->body->activate(true);
    }
}

void BulletScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!layers_.SetIgnore(a, b, ignore, "Physics.IgnoreLayerCollision")) return;
    // Judging all pairs again is costly, so it waits for the next Sync; any number of layer
    // changes before that share one pass.
    filterDirty_ = true;
    // the filter reads the matrix through the objects' records: they follow it at once
    for (auto& c : colliders_)
        if (c->object) Describe(*c);
    for (auto& body : bodies_) Describe(*body);
}

bool BulletScene::GetIgnoreLayerCollision(int a, int b) const { return layers_.Ignored(a, b); }

// ---- the step ----

void BulletScene::Step(float dt) {
    // With no time to pass nothing happens at all: no Sync, no events, and lastStep_ keeps its
    // value.
    if (dt <= 0.0f) return;
    Sync();
    for (auto& bp : bodies_) {
        btRigidBody& body = *bp->body;
        if (bp->kinematic) continue;
        const Rigidbody& rb = *bp->rb;
        // a frozen axis is held even against a velocity set directly
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
        float maxW = std::max(rb.maxAngularVelocity_, 0.0f);
        // Shortens the spin to the limit and keeps its axis: a length of 14 with a limit of 7 is
        // scaled by 0.5. The comparison is strict, so even with a limit of 0 the division never
        // meets a zero length.
        if (w.length2() > maxW * maxW) w *= maxW / w.length();
        body.setAngularVelocity(w);
        body.setDamping(DampingFor(rb.drag_, dt), DampingFor(rb.angularDrag_, dt));
        // Recorded before the solver runs, so that collision events report the speed at which
        // bodies met and not what was left afterwards. The pose is the starting point for Sweep
        // and for holding frozen axes in WriteBack.
        bp->stepVelocity = ToEng(body.getLinearVelocity());
        bp->stepPose = body.getWorldTransform();
    }
    lastStep_ = dt;
    // With no sub-steps allowed, Bullet makes exactly one step of length dt and does not split or
    // save up time.
    dynamics_.stepSimulation(dt, 0, dt);
    for (auto& bp : bodies_) {
        if (bp->kinematic) {
            // Bullet works out a kinematic body's velocity from its movement during the step, so
            // it can be read only now.
            bp->stepVelocity = ToEng(bp->body->getLinearVelocity());
        } else {
            if (bp->sweepBeyond > 0.0f) Sweep(*bp);
            WriteBack(*bp);
        }
    }
    // Last, because this is where game code may run: by now each body is at its final place and
    // its transform is written.
    CollectContacts();
}

bool BulletScene::StartedInside(const btCollisionObject& body, int partIndex, const btCollisionObject& other) const {
    // Bullet's pair lookup is not const, though it changes nothing
    auto* mine = const_cast<btBroadphaseProxy*>(body.getBroadphaseHandle());
    auto* theirs = const_cast<btBroadphaseProxy*>(other.getBroadphaseHandle());
    if (!mine || !theirs) return false;
    btBroadphasePair* pair = const_cast<btDiscreteDynamicsWorld&>(dynamics_).getPairCache()->findPair(mine, theirs);
    // Bullet creates the algorithm when it first processes a pair; before that there are no
    // contacts to look at, and the pair counts as not overlapping.
    if (!pair || !pair->m_algorithm) return false;
    // asked for every candidate of every sweep: the list keeps its room
    btManifoldArray& manifolds = startManifolds_;
    manifolds.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) {
        const btPersistentManifold* m = manifolds[i];
        // The body can be on either side of a manifold, and the part index must be read from the
        // same side. Contacts were found at the step's starting poses, before the bodies moved, so
        // a negative distance means that the two overlapped at the start.
        const bool first = m->getBody0() == &body;
        if (!first && m->getBody1() != &body) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() < 0.0f && (first ? pt.m_index0 : pt.m_index1) == partIndex) return true;
        }
    }
    return false;
}

// Continuous detection: each solid part is swept from the step's start to its end; the body
// stops at the first surface it would have passed through, and the next step's contact stops it.
void BulletScene::Sweep(BodyProxy& bp) {
    btRigidBody& body = *bp.body;
    if (!body.isActive()) return;
    btTransform after = body.getWorldTransform();
    btVector3 motion = after.getOrigin() - bp.stepPose.getOrigin();
    // Too short a movement to jump over a surface: the ordinary contacts of the next step will
    // catch it.
    if (motion.length2() <= bp.sweepBeyond * bp.sweepBeyond) return;
    // The start uses the final rotation, so the sweep is a pure shift; turning during the step is
    // not taken into account.
    btTransform before(after.getBasis(), bp.stepPose.getOrigin());
    float first = 1.0f;
    for (const ColliderProxy* part : bp.parts) {
        SweepStopper cb(*this, &body, *part, motion);
        dynamics_.convexSweepTest(static_cast<const btConvexShape*>(part->shape.get()), before * part->pose,
                                  after * part->pose, cb, 0.0f);
        // The part that is stopped earliest decides for the whole body.
        first = std::min(first, static_cast<float>(cb.m_closestHitFraction));
    }
    if (first >= 1.0f) return;
    // Only the distance is cut, the rotation stays. From a height of 3 with a motion of -2 and a
    // first hit at 0.4, the body ends at 2.2. Its velocity is left alone.
    after.setOrigin(bp.stepPose.getOrigin() + motion * first);
    body.setWorldTransform(after);
    body.setInterpolationWorldTransform(after);
    dynamics_.updateSingleAabb(&body);
}

void BulletScene::WriteBack(BodyProxy& bp) {
    btRigidBody& body = *bp.body;
    // A sleeping body did not move, so its transform and stamp are still right.
    if (!body.isActive()) return;
    btTransform pose = body.getWorldTransform();
    RigidbodyConstraints c = bp.rb->constraints_;
    bool held = false;
    btVector3 origin = pose.getOrigin();
    const btVector3& before = bp.stepPose.getOrigin();
    const RigidbodyConstraints axes[3] = {RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                                          RigidbodyConstraints::FreezePositionZ};
    for (int i = 0; i < 3; ++i) {
        if (HasConstraint(c, axes[i]) && origin[i] != before[i]) {
            origin[i] = before[i];
            held = true;
        }
    }
    pose.setOrigin(origin);
    if (HasConstraint(c, RigidbodyConstraints::FreezeRotation) && !SamePose(btTransform(pose.getBasis()), btTransform(bp.stepPose.getBasis()))) {
        pose.setBasis(bp.stepPose.getBasis());
        held = true;
    }
    if (held) {
        // the solver's position correction is not scaled by the factors; undo it on held axes
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
    }
    Transform* t = bp.owner->transform();
    t->SetPositionAndRotation(ToEng(pose.getOrigin()), ToEng(pose.getRotation()));
    // Without a new stamp the next Sync would take this write for an outside edit of the
    // transform.
    bp.stamp = ChainStamp(t);
}

void BulletScene::CollectContacts() {
    tracker_.BeginStep();
    int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kContactOffset) continue;
            // For a compound the index names the child shape, so the contact is credited to the
            // very part that touched.
            ColliderProxy* a = ProxyAt(o0, pt.m_index0);
            ColliderProxy* b = ProxyAt(o1, pt.m_index1);
            if (!a || !b || a == b) continue;
            // the same rules as the pair filter, asked again: layers or settings may have
            // changed since Bullet paired the two
            if (a->body && a->body == b->body) continue;
            if (!LayersCollide(a->layer, b->layer)) continue;
            if ((a->body && !a->body->rb->detectCollisions_) || (b->body && !b->body->rb->detectCollisions_)) continue;
            PairKind kind;
            if (a->trigger || b->trigger) {
                if (!a->body && !b->body) continue;
                kind = PairKind::Trigger;
            } else {
                bool dynamic = (a->body && !a->body->kinematic) || (b->body && !b->body->kinematic);
                if (!dynamic) continue;
                kind = PairKind::Collision;
            }
            ContactSet contact;
            contact.points.push_back({ToEng(pt.getPositionWorldOnA()), ToEng(pt.getPositionWorldOnB()),
                                      ToEng(pt.m_normalWorldOnB), pt.getDistance()});
            // A collider without a body stands still, so its velocity is zero.
            contact.velocity[0] = a->body ? a->body->stepVelocity : Vector3();
            contact.velocity[1] = b->body ? b->body->stepVelocity : Vector3();
            tracker_.Touch(a->collider, b->collider, kind, contact);
        }
    }
    // Events go out only after the loop over Bullet's manifolds has ended, because a callback may
    // remove colliders and so change the list being walked.
    tracker_.FinishStep([this](PairEvent e, const Tracker::Pair& p, int side) { Deliver(e, p, side); },
                        [this] { return world_.HasTriggerStayListeners(); });
}

// Tells one collider of a pair about an event; `side` selects the receiver and 1 - side is the
// other collider. Its own object is told first, then the object of its body if that differs.
void BulletScene::Deliver(PairEvent event, const Tracker::Pair& pair, int side) {
    Collider* self = pair.side[side];
    Collider* other = pair.side[1 - side];
    // the collider's object, and its body's object when that is another one; both are checked
    // for life right before their call, since an earlier call may have destroyed them
    Handle<GameObject> receivers[2] = {self->gameObject(), nullptr};
    // the registered bodies are the enabled ones, so the scene's own map answers what
    // attachedRigidbody() would, without gathering components at every level
    const BodyProxy* selfBody = FindBody(*self);
    if (selfBody && selfBody->rb->gameObject() != self->gameObject()) receivers[1] = selfBody->rb->gameObject();
    if (pair.kind == PairKind::Trigger) {
        for (auto& r : receivers) {
            if (!r) continue;
            if (event == PairEvent::Enter) world_.SendTriggerEnter(*r, other);
            if (event == PairEvent::Stay) world_.SendTriggerStay(*r, other);
            if (event == PairEvent::Exit) world_.SendTriggerExit(*r, other);
        }
        return;
    }
    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.transform = other->transform();
    const BodyProxy* otherBody = FindBody(*other);
    collision.rigidbody = otherBody ? otherBody->rb : nullptr;
    // The other's velocity as seen from the receiver: if it moves at (2, 0, 0) towards a wall at
    // rest, the result is (-2, 0, 0).
    collision.relativeVelocity = pair.contact.velocity[1 - side] - pair.contact.velocity[side];
    if (event == PairEvent::Enter) {
        for (const ContactSet::Point& p : pair.contact.points) {
            ContactPoint cp;
            // The receiver gets the point on the other collider's surface and a normal that points
            // towards itself. Bullet's normal runs from the second collider to the first, so it is
            // turned round for side 1.
            cp.point = side == 0 ? p.onSecond : p.onFirst;
            cp.normal = side == 0 ? p.normal : -p.normal;
            cp.separation = p.separation;
            cp.thisCollider = self;
            cp.otherCollider = other;
            collision.contacts.push_back(cp);
        }
        // Deepest contact first, as overlap gives a negative separation. The stable sort keeps
        // equal ones in the order they were found.
        std::stable_sort(collision.contacts.begin(), collision.contacts.end(),
                         [](const ContactPoint& a, const ContactPoint& b) { return a.separation < b.separation; });
    }
    for (auto& r : receivers) {
        if (!r) continue;
        if (event == PairEvent::Enter) world_.SendCollisionEnter(*r, collision);
        if (event == PairEvent::Exit) world_.SendCollisionExit(*r, collision);
    }
}

// ---- queries ----

RaycastHit BulletScene::MakeHit(ColliderProxy& proxy, Vector3 point, Vector3 normal, float distance) const {
    RaycastHit hit;
    hit.point = point;
    hit.normal = normal.normalized();
    hit.distance = distance;
    hit.collider = proxy.collider;
    hit.rigidbody = proxy.body ? proxy.body->rb : nullptr;
    // The transform is that of the body when there is one, so a hit on a child collider names the
    // moving object; hit.collider still names the exact part.
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : proxy.collider->transform();
    return hit;
}

namespace {
// Checks and normalises a cast; on false the outputs are not set. The tests are written as negated
// comparisons so that NaN fails them too. A direction of (0, 0, 5) with unlimited distance gives
// (0, 0, 1) and kMaxQueryDistance.
bool CastLength(Vector3 direction, float maxDistance, Vector3& unit, float& length) {
    float magnitude = direction.magnitude();
    if (!(magnitude > 1e-12f) || !(maxDistance > 0.0f)) return false;
    unit = direction / magnitude;
    length = std::min(maxDistance, kMaxQueryDistance);
    return true;
}
}  // namespace

std::optional<RaycastHit> BulletScene::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                               QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length;
    if (!CastLength(direction, maxDistance, unit, length)) return std::nullopt;
    // Lets the query see transforms changed since the latest step. With the setting off, it sees
    // Bullet's state as of the last Sync.
    if (autoSyncTransforms) Sync();
    RayCollector cb(*this, mask, HitTriggers(triggers), false);
    dynamics_.rayTest(ToBt(origin), ToBt(origin + unit * length), cb);
    if (cb.hits.empty()) return std::nullopt;
    const auto& h = cb.hits[0];
    // The fraction refers to the shortened cast: 0.25 of a length of 20 is a distance of 5.
    float distance = h.fraction * length;
    return MakeHit(*h.proxy, origin + unit * distance, ToEng(h.normal), distance);
}

std::vector<RaycastHit> BulletScene::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                                                QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> out;
    Vector3 unit;
    float length;
    if (!CastLength(direction, maxDistance, unit, length)) return out;
    if (autoSyncTransforms) Sync();
    RayCollector cb(*this, mask, HitTriggers(triggers), true);
    dynamics_.rayTest(ToBt(origin), ToBt(origin + unit * length), cb);
    // Bullet reports hits in the order it walks its tree, which says nothing about distance.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
    for (const auto& h : cb.hits) {
        float distance = h.fraction * length;
        out.push_back(MakeHit(*h.proxy, origin + unit * distance, ToEng(h.normal), distance));
    }
    return out;
}

std::optional<RaycastHit> BulletScene::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                  int mask, QueryTriggerInteraction triggers) {
    Vector3 unit;
    float length;
    if (!CastLength(direction, maxDistance, unit, length)) return std::nullopt;
    if (autoSyncTransforms) Sync();
    btSphereShape sphere(std::max(radius, kMinExtent));
    SweepCollector cb(*this, mask, HitTriggers(triggers));
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + unit * length));
    dynamics_.convexSweepTest(&sphere, from, to, cb, 0.0f);
    if (!cb.proxy) return std::nullopt;
    // The distance is how far the sphere's centre travelled, while the point lies on the surface
    // that was touched, so the two do not measure the same stretch.
    return MakeHit(*cb.proxy, ToEng(cb.point), ToEng(cb.normal), cb.m_closestHitFraction * length);
}

std::vector<Collider*> BulletScene::Overlap(const btCollisionShape& shape, const btTransform& pose, int mask,
                                            QueryTriggerInteraction triggers) {
    if (autoSyncTransforms) Sync();
    // The probe is never added to the world and lives just for this call. Its shape has no owner,
    // so ChildShapesMayTouch lets it meet each part and the collector applies mask and trigger
    // choice itself.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    OverlapCollector cb(*this, mask, HitTriggers(triggers), &probe);
    dynamics_.contactTest(&probe, cb);
    return cb.found;
}

std::vector<Collider*> BulletScene::OverlapSphere(Vector3 center, float radius, int mask,
                                                  QueryTriggerInteraction triggers) {
    btSphereShape sphere(std::max(radius, kMinExtent));
    return Overlap(sphere, Pose(center, Quaternion::identity()), mask, triggers);
}

std::vector<Collider*> BulletScene::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int mask,
                                               QueryTriggerInteraction triggers) {
    // Negative half extents are taken by their size, and flat ones are thickened to the minimum.
    btBoxShape box(btVector3(std::max(std::fabs(halfExtents.x), kMinExtent), std::max(std::fabs(halfExtents.y), kMinExtent),
                             std::max(std::fabs(halfExtents.z), kMinExtent)));
    return Overlap(box, Pose(center, orientation.normalized()), mask, triggers);
}

std::vector<Collider*> BulletScene::colliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    // A copy, so the caller can add or remove colliders while walking it. The order is that of
    // registration until a removal moves the last collider into the gap.
    for (const auto& c : colliders_) out.push_back(c->collider);
    return out;
}

}  // namespace eng::detail

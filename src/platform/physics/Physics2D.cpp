/*
 * Keeps a flat list of the 2D colliders that are enabled and looks for overlapping trigger pairs
 * once per fixed step. A step first snapshots each collider's world shape, then filters the pairs
 * from cheap tests to exact ones and passes the touching ones to a contact tracker. The tracker
 * calls back with enter, stay or exit, and that callback reaches the receivers on the collider's
 * object and on its body's object. Disabling a collider takes it off the list and ends its pairs
 * through the same callback. The static facade works on the current world's list.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/LayerMatrix.h"

namespace eng {

namespace {

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). The length is kept, so a unit x axis
// gives a box's unit y axis.
Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }

// half size of the shape's world box
Vector2 BoxReach(const Collider2D::Shape& s) {
    if (s.circle) return {s.radius, s.radius};
    Vector2 y = Perpendicular(s.axisX);
    // Each world extent sums what both box axes contribute to it. With half (2, 1) turned by 90
    // degrees, axisX is (0, 1) and y is (-1, 0), so the reach is (1, 2).
    return {s.half.x * std::fabs(s.axisX.x) + s.half.y * std::fabs(y.x),
            s.half.x * std::fabs(s.axisX.y) + s.half.y * std::fabs(y.y)};
}

// the point of a box nearest to p
Vector2 ClosestOnBox(const Collider2D::Shape& box, Vector2 p) {
    Vector2 y = Perpendicular(box.axisX);
    Vector2 d = p - box.center;
    // In the box's own frame the nearest point is a clamp per axis. A point inside keeps both
    // coordinates and comes back as itself, up to rounding.
    float lx = Mathf::Clamp(Vector2::Dot(d, box.axisX), -box.half.x, box.half.x);
    float ly = Mathf::Clamp(Vector2::Dot(d, y), -box.half.y, box.half.y);
    return box.center + box.axisX * lx + y * ly;
}

// Half the length of the box's shadow on the axis. The axis must have unit length, or the result
// is scaled by it.
float Projection(const Collider2D::Shape& box, Vector2 axis) {
    Vector2 y = Perpendicular(box.axisX);
    return box.half.x * std::fabs(Vector2::Dot(box.axisX, axis)) + box.half.y * std::fabs(Vector2::Dot(y, axis));
}

// Contact along an edge counts as touching in all three cases, since each comparison lets equality
// through.
bool ShapesTouch(const Collider2D::Shape& a, const Collider2D::Shape& b) {
    if (a.circle && b.circle) return (a.center - b.center).sqrMagnitude() <= (a.radius + b.radius) * (a.radius + b.radius);
    // Puts the box first for the mixed test below. Two circles were handled above, so the swapped
    // call cannot swap again.
    if (a.circle) return ShapesTouch(b, a);
    if (b.circle) return (ClosestOnBox(a, b.center) - b.center).sqrMagnitude() <= b.radius * b.radius;
    // separating axes: the two boxes' own axes
    const std::array<Vector2, 4> axes = {a.axisX, Perpendicular(a.axisX), b.axisX, Perpendicular(b.axisX)};
    Vector2 d = b.center - a.center;
    // The boxes are apart if, on some axis, their centres are farther apart than the two half
    // shadows together. Opposite edges share a direction, so two axes per box are enough.
    for (Vector2 axis : axes) {
        if (std::fabs(Vector2::Dot(d, axis)) > Projection(a, axis) + Projection(b, axis)) return false;
    }
    return true;
}

// Contact data for the tracker when there is none to carry: a trigger event names only the other
// collider, so merging and flipping have nothing to do.
struct NoContact {
    void Merge(const NoContact&) {}
    NoContact Flipped() const { return {}; }
};

}  // namespace

// ---- colliders ----

Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (Rigidbody2D* body : t->gameObject()->GetComponents<Rigidbody2D>()) {
            // A disabled body does not end the search; an enabled one further up the parents can
            // still be found.
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

Collider2D::Shape Collider2D::worldShape() const {
    Shape shape;
    const Transform& t = *transform();
    shape.center = t.TransformPoint(Vector3(offset_.x, offset_.y, 0));
    Vector2 axis = t.rotation() * Vector3::right();
    // Dropping z shortens the axis when the object is tilted out of the plane, so it is normalised
    // again. Turned 90 degrees about y it has almost no length left, and the world x axis stands
    // in to avoid dividing by about zero.
    shape.axisX = axis.sqrMagnitude() > 1e-12f ? axis.normalized() : Vector2(1, 0);
    Vector3 s = t.lossyScale();
    // Mirrored objects have negative scale. Absolute values keep half sizes and radii from going
    // negative, which would turn the clamp ranges in ClosestOnBox upside down.
    FillShape(shape, Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)));
    return shape;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    Shape s = worldShape();
    if (s.circle) return (point - s.center).sqrMagnitude() <= s.radius * s.radius;
    // An inside point may shift slightly on its way through the box's frame, so a distance below
    // 0.000001 counts as inside instead of exact equality.
    return (ClosestOnBox(s, point) - point).sqrMagnitude() < 1e-12f;
}

// Works from the current transforms, not from the last step, and does not look at layers, trigger
// flags or whether either collider is enabled.
bool Collider2D::IsTouching(const Collider2D& other) const { return ShapesTouch(worldShape(), other.worldShape()); }

Bounds Collider2D::bounds() const {
    if (!isActiveAndEnabled()) return Bounds();
    Shape s = worldShape();
    Vector2 reach = BoxReach(s);
    return Bounds(Vector3(s.center.x, s.center.y, transform()->position().z), Vector3(reach.x * 2, reach.y * 2, 0));
}

void Collider2D::OnEnable() { Physics2DWorld::Current().Add(*this); }

void Collider2D::OnDisable() {
    // Uses a lookup that may find nothing instead of Current(): without a system there is no list
    // to leave.
    if (auto* world = World::Get().FindSystem<Physics2DWorld>()) world->Remove(*this);
}

void BoxCollider2D::FillShape(Shape& shape, Vector3 absScale) const {
    shape.half = Vector2(std::fabs(size_.x) * absScale.x, std::fabs(size_.y) * absScale.y) * 0.5f;
}

void CircleCollider2D::FillShape(Shape& shape, Vector3 absScale) const {
    shape.circle = true;
    // With radius 0.5 and scale (2, 3) the result is 1.5; the shape stays a circle under uneven
    // scale.
    shape.radius = std::fabs(radius_) * std::max(absScale.x, absScale.y);
}

// ---- the flat scene ----

namespace detail {

class FlatScene {
public:
    explicit FlatScene(World& world) : world_(world) {}

    void Add(Collider2D& c) {
        // Remove erases a single entry, so a collider listed twice would leave a stale pointer
        // behind.
        if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.push_back(&c);
    }

    void Remove(Collider2D& c) {
        auto it = std::find(colliders_.begin(), colliders_.end(), &c);
        if (it == colliders_.end()) return;
        // Erased before the tracker sends exits, because a handler may enable or disable colliders
        // and so change the vector under the iterator.
        colliders_.erase(it);
        tracker_.Remove(&c, [this](PairEvent e, const Tracker::Pair& p, int side) { Deliver(e, p, side); });
    }

    void Step() {
        // Everything the pair loop needs, read once per collider: 100 colliders need 100 shapes
        // but form 4950 pairs.
        struct Entry {
            Collider2D* collider;
            Collider2D::Shape shape;
            Vector2 lo, hi;
            Rigidbody2D* body;
            int layer;
        };
        std::vector<Entry> entries;
        entries.reserve(colliders_.size());
        for (Collider2D* c : colliders_) {
            Rigidbody2D* body = c->attachedRigidbody();
            if (body && !body->simulated()) continue;
            Collider2D::Shape shape = c->worldShape();
            Vector2 reach = BoxReach(shape);
            entries.push_back({c, shape, shape.center - reach, shape.center + reach, body, c->gameObject()->layer()});
        }
        tracker_.BeginStep();
        for (size_t i = 0; i < entries.size(); ++i) {
            // Starting at i + 1 visits each pair once and never pairs an entry with itself.
            for (size_t j = i + 1; j < entries.size(); ++j) {
                const Entry& a = entries[i];
                const Entry& b = entries[j];
                if (!a.collider->isTrigger() && !b.collider->isTrigger()) continue;
                // Besides two colliders without a body, this drops two parts of the same body,
                // which would otherwise report each other all the time.
                if ((!a.body && !b.body) || (a.body && a.body == b.body)) continue;
                if (!layers.Collide(a.layer, b.layer)) continue;
                // Strict comparisons let boxes that only share an edge through to the exact test,
                // which counts them as touching.
                if (a.hi.x < b.lo.x || b.hi.x < a.lo.x || a.hi.y < b.lo.y || b.hi.y < a.lo.y) continue;
                if (ShapesTouch(a.shape, b.shape)) tracker_.Touch(a.collider, b.collider, PairKind::Trigger, {});
            }
        }
        // Touch is given no callback, so handlers run from here, once the loops are done with the
        // entries.
        tracker_.FinishStep([this](PairEvent e, const Tracker::Pair& p, int side) { Deliver(e, p, side); });
    }

    LayerMatrix layers;

    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    int pairCount() const { return tracker_.pairCount(); }

private:
    using Tracker = ContactTracker<Collider2D, NoContact>;

    void Deliver(PairEvent event, const Tracker::Pair& pair, int side) {
        Collider2D* self = pair.side[side];
        Collider2D* other = pair.side[1 - side];
        // The second slot stays null when the body sits on the collider's own object, so its
        // components do not hear the event twice.
        Handle<GameObject> receivers[2] = {self->gameObject(), nullptr};
        if (Rigidbody2D* body = self->attachedRigidbody(); body && body->gameObject() != self->gameObject()) {
            receivers[1] = body->gameObject();
        }
        for (auto& r : receivers) {
            if (!r) continue;
            for (Behaviour* b : r->GetComponents<Behaviour>()) {
                auto* receiver = dynamic_cast<TriggerReceiver2D*>(b);
                // The cast goes sideways from Behaviour to an unrelated base and gives null for
                // behaviours that do not receive triggers. The enabled state is read just before
                // each call, since an earlier handler may have changed it.
                if (!receiver || !b->isActiveAndEnabled()) continue;
                if (event == PairEvent::Enter) world_.Guard(*b, "OnTriggerEnter2D", [&] { receiver->OnTriggerEnter2D(other); });
                if (event == PairEvent::Stay) world_.Guard(*b, "OnTriggerStay2D", [&] { receiver->OnTriggerStay2D(other); });
                if (event == PairEvent::Exit) world_.Guard(*b, "OnTriggerExit2D", [&] { receiver->OnTriggerExit2D(other); });
            }
        }
    }

    World& world_;
    std::vector<Collider2D*> colliders_;
    Tracker tracker_;
};

}  // namespace detail

// ---- the system and the facade ----

Physics2DWorld::Physics2DWorld(World& world) : scene_(std::make_unique<detail::FlatScene>(world)) {}
// Defined here because unique_ptr needs the complete FlatScene to delete it, and the header only
// declares it.
Physics2DWorld::~Physics2DWorld() = default;
void Physics2DWorld::FixedStep(float) { scene_->Step(); }
Physics2DWorld& Physics2DWorld::Current() { return World::Get().GetSystem<Physics2DWorld>(); }
void Physics2DWorld::Add(Collider2D& collider) { scene_->Add(collider); }
void Physics2DWorld::Remove(Collider2D& collider) { scene_->Remove(collider); }
void Physics2DWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    scene_->layers.SetIgnore(a, b, ignore, "Physics2D.IgnoreLayerCollision");
}
bool Physics2DWorld::GetIgnoreLayerCollision(int a, int b) const { return scene_->layers.Ignored(a, b); }
int Physics2DWorld::pairCount() const { return scene_->pairCount(); }
const std::vector<Collider2D*>& Physics2DWorld::colliders() const { return scene_->colliders(); }

// The step reads the layer rules for each pair, so a change counts from the next step on.
// OverlapPointAll does not consult them.
void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Physics2DWorld::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return Physics2DWorld::Current().GetIgnoreLayerCollision(layer1, layer2);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Physics2DWorld::Current().colliders()) {
        // Bit n of the mask admits layer n: mask 5 admits layers 0 and 2. The layer must lie in 0
        // to 31 for the shift to be defined.
        if (((static_cast<uint32_t>(layerMask) >> c->gameObject()->layer()) & 1u) && c->OverlapPoint(point)) out.push_back(c);
    }
    return out;
}

}  // namespace eng

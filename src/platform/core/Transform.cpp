/*
 * Keeps a node's pose relative to its parent and derives world values by walking up the parent
 * chain. World setters convert their argument into the parent's space and end in the local
 * setters, which mark the change. Only the world matrix is cached: it is rebuilt when read, after
 * a pose change has marked it stale down the subtree. SetParent relinks the tree, keeps the world
 * pose if asked, and then updates active state and notifies behaviours.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// Divides per component and gives 0 where the divisor is almost zero, so a flattened axis yields
// no infinity or NaN: (6, 4, 2) by (2, 0, 1) gives (3, 0, 2).
Vector3 SafeDivide(Vector3 v, Vector3 s) {
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
    PoseChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Kept at unit length, since the inverse conversions and the matrix treat it as a pure
    // rotation.
    localRotation_ = q.normalized();
    Touch();
    PoseChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
    PoseChanged();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Multiplies scales per axis and ignores rotations between the levels, so it is exact only when no
// rotated child sits under a non-uniform scale.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

// Reading the matrix refreshes every stale ancestor first, so a fresh node never has a stale
// ancestor. PoseChanged depends on this.
Matrix4x4 Transform::localToWorldMatrix() const {
    if (worldStale_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldStale_ = false;
    }
    return world_;
}

void Transform::PoseChanged() {
    // A stale node's descendants are already stale, because reading any of them would have
    // refreshed this node too. Repeated moves between reads therefore stop here.
    if (worldStale_) return;
    worldStale_ = true;
    for (Transform* child : children_) child->PoseChanged();
}

// Marks the whole subtree without trusting the flags already set, for use when the chain above has
// been replaced.
void Transform::PoseChangedAll() {
    worldStale_ = true;
    for (Transform* child : children_) child->PoseChangedAll();
}

// Applies scale, then rotation, then position, and passes the result up to the parent. With scale
// 2, position (1, 0, 0) and no rotation, (3, 0, 0) becomes (7, 0, 0) in the parent's space.
Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector3 q = localRotation_ * Vector3::Scale(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(q) : q;
}

// Undoes TransformPoint in reverse, the outermost ancestor first: (7, 0, 0) in that example gives
// (3, 0, 0) again. An axis with zero scale cannot be recovered and comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 q = parent_ ? parent_->InverseTransformPoint(p) : p;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (q - localPosition_), localScale_);
}

// Leaves out the positions: a vector is scaled and turned but not moved.
Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 q = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(q) : q;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 q = parent_ ? parent_->InverseTransformVector(v) : v;
    return SafeDivide(Quaternion::Inverse(localRotation_) * q, localScale_);
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::World) {
        SetPosition(position() + delta);
    } else {
        SetPosition(position() + TransformDirection(delta));
    }
}

// The side of the product picks the axes: multiplying on the right turns about the node's own
// axes, on the left about the world's.
void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

// Swings the position around the point and turns the node by the same angle, so it keeps its
// facing relative to the point. Half a turn about the y axis through the origin takes (2, 0, 0) to
// (-2, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it was.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// A node counts as its own child here, which also lets SetParent refuse a node as its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::ErrorF("Cannot put '{0}' under '{1}': it would become its own ancestor", name(), parent->name());
        return;
    }
    GameObject* go = gameObject();
    // The world pose and scene are read while the old parent is still linked; after the relink
    // they would come from the new chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    int oldScene = go ? go->sceneHandle() : 0;

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->Touch();
    }
    parent_ = parent;
    // Must precede any matrix read under the new parent, since the cached matrices still include
    // the old one.
    PoseChangedAll();
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->Touch();
    } else if (go) {
        go->sceneHandle_ = oldScene;  // a new root stays in the scene it was in
    }
    // Without this, the local values stay and the node moves with its new parent's frame. With it,
    // they are recomputed: world scale 6 under a parent of scale 2 becomes local scale 3.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        SetLocalScale(SafeDivide(worldScale, parentScale));
    }
    Touch();
    OnParentChanged();
    if (go) {
        // A root has no parent to switch it off, hence true. This comes before the notifications,
        // so the check below sees the active state under the new parent.
        go->UpdateActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
        for (auto* b : go->GetComponents<Behaviour>()) {
            if (b->isActiveAndEnabled()) {
                World::Get().Guard(*b, "OnTransformParentChanged", [b] { b->OnTransformParentChanged(); });
            }
        }
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::ErrorF("Child index {0} is out of range on '{1}' ({2} children)", index, name(), childCount());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// For a root, this is the place among its scene's root objects, or 0 when it is not listed there.
int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const GameObject* go = gameObject();
        auto roots = World::Get().RootObjects(go ? go->sceneHandle() : 0);
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == go) return static_cast<int>(i);
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& siblings = parent_->children_;
    // Removed before the index is clamped, so the index counts the remaining siblings: moving A to
    // 1 in A, B, C gives B, A, C.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    parent_->Touch();
}

void Transform::SetAsLastSibling() {
    // The count is one past the last place once this node is taken out, and the clamp brings it
    // back to the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop has to run over a copy.
    auto copy = children_;
    for (Transform* child : copy) child->SetParent(nullptr, true);
}

// Follows the path one level per part, taking the first child with the exact name and never
// backtracking to a later one of the same name. Empty parts are skipped, so "a//b" works like
// "a/b", and a path with no names in it gives null.
Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* at = this;
    while (!nameOrPath.empty()) {
        size_t slash = nameOrPath.find('/');
        std::string_view part = nameOrPath.substr(0, slash);
        nameOrPath = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Checks all direct children before descending, then searches each child's subtree in turn. A deep
// match under the first child therefore wins over a shallower one under the second. The node
// itself is not tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->name() == name) return child;
    }
    for (Transform* child : children_) {
        if (Transform* t = child->FindDeep(name)) return t;
    }
    return nullptr;
}

}  // namespace eng

/*
 * Builds game objects from components they own, the first of which is their transform, and keeps
 * the world in step with them. Changes of name, tag and components are reported to the world,
 * whose listings the static searches then read. Active state runs down the transform tree: an
 * object is active when its own flag and its parent's state both allow it, and the world is asked
 * to activate or deactivate each behaviour on the way.
 */
#include "platform/core/GameObject.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    // The transform must stay at index 0, because ReplaceTransform overwrites that slot.
    // transform_ is a plain pointer to it; the list owns it.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return World::Get().CreateObject(name, parent);
}

void GameObject::set_name(std::string name) {
    if (name == name_) return;
    // The new name is in place before the world hears of it, and the old one is passed along
    // because the object no longer holds it.
    std::string old = std::exchange(name_, std::move(name));
    if (world_ != nullptr) world_->Renamed(*this, old);
}

void GameObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::exchange(tag_, std::move(tag));
    if (world_ != nullptr) world_->Retagged(*this, old);
}

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::ErrorF("Layer {0} of '{1}' is outside 0..31; kept {2}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    // An invalid layer is refused and logged once for every object in the subtree.
    set_layer(layer);
    for (Transform* child : transform_->children()) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // An object awaiting destruction records the flag but is not brought back to life; switching
    // it off still goes through.
    if (IsDestroyPending() && active) return;
    Transform* parent = transform_->parent();
    UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // A negative world index keeps the object inactive whatever its flags say.
    bool now = activeSelf_ && parentActive && worldIndex_ >= 0;
    // An unchanged state ends the walk here, since nothing below can be affected. A child switched
    // off by its own flag therefore shields its whole subtree when the parent is activated.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World& world = World::Get();
    if (now) everActivated_ = true;
    // components may be added by Awake: index, not iterators
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = ComponentCast<Behaviour>(components_[i].get());
        if (!b || b->IsDestroyPending()) continue;
        if (activeInHierarchy_ != now) return;  // a hook changed our state again; that call finished the job
        if (now) {
            world.Activate(*b);
        } else {
            world.Deactivate(*b);
        }
    }
    if (activeInHierarchy_ != now) return;
    // A copy, because hooks run in the loop may move children and so change the list. The parent
    // test below skips a child that has been moved elsewhere.
    auto children = transform_->children();
    for (Transform* child : children) {
        if (child->parent() == transform_) child->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

std::string GameObject::sceneName() const {
    int handle = sceneHandle();
    if (handle == World::kDontDestroyOnLoadHandle) return "DontDestroyOnLoad";
    Scene active = World::Get().activeScene();
    // An object that belongs neither to the persistent scene nor to the active one gets an empty
    // name.
    return handle == active.handle ? active.name : std::string();
}

// Only the root's handle counts, so a child belongs to the scene of whatever tree it hangs in.
int GameObject::sceneHandle() const {
    const GameObject* root = this;
    while (root->transform_->parent()) root = root->transform_->parent()->gameObject();
    return root->sceneHandle_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (dynamic_cast<Transform*>(component.get())) {
        Log::ErrorF("'{0}' already has a transform; use UseTransform to change its kind", name_);
        return;
    }
    // Taken before the move below, which leaves the pointer empty. The world is told last, when
    // the component already has its owner and its place in the list.
    Component& ref = *component;
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    (world_ != nullptr ? *world_ : World::Get()).ComponentAttached(*this, ref);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform_;
    // The newcomer takes over pose, parent and children, and the links that point at the old
    // transform are then redirected. Overwriting the parent's entry in place keeps the order of
    // siblings.
    replacement->gameObject_ = this;
    replacement->localPosition_ = old->localPosition_;
    replacement->localRotation_ = old->localRotation_;
    replacement->localScale_ = old->localScale_;
    replacement->parent_ = old->parent_;
    replacement->children_ = old->children_;
    for (Transform* child : replacement->children_) child->parent_ = replacement.get();
    replacement->PoseChangedAll();
    if (old->parent_) {
        for (Transform*& sibling : old->parent_->children_)
            if (sibling == old) sibling = replacement.get();
    }
    transform_ = replacement.get();
    // Must come before the next assignment, which destroys the old transform and empties the
    // replacement pointer.
    if (world_ != nullptr) world_->ComponentReplaced(*old, *replacement);
    components_[0] = std::move(replacement);
    transform_->OnParentChanged();
}

bool GameObject::SendMessage(const std::string& message, const MessageArg& arg) {
    bool received = false;
    World& world = World::Get();
    for (Behaviour* b : GetComponents<Behaviour>()) {
        // Tested just before each behaviour's turn, so a handler that disables a later behaviour
        // also keeps the message from it.
        if (!b->isActiveAndEnabled()) continue;
        for (auto& [name, handler] : b->messages_) {
            if (name != message) continue;
            received = true;
            auto h = handler;  // the handler may re-register itself
            world.Guard(*b, message.c_str(), [&] { h(arg); });
            // At most one handler per behaviour runs, the first with that name. Leaving the loop
            // here also avoids stepping through a list the handler may have changed.
            break;
        }
    }
    return received;
}

GameObject* GameObject::Find(const std::string& name) {
    const World& world = World::Get();
    size_t slash = name.find('/');
    if (slash == std::string::npos) {
        for (GameObject* go : world.ObjectsNamed(name))
            if (go->activeInHierarchy()) return go;
        return nullptr;
    }
    // "Boss/Arm/Hand" splits into the head "Boss" and the path "Arm/Hand". Each active object
    // named like the head is tried until the path leads to an active object, so one without such a
    // child does not end the search.
    const std::string_view head(name.data(), slash);
    const std::string rest = name.substr(slash + 1);
    for (GameObject* go : world.ObjectsNamed(head)) {
        if (!go->activeInHierarchy()) continue;
        Transform* t = go->transform()->Find(rest);
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    const World& world = World::Get();
    // A tag the world does not list is sought by testing every object; a listed one needs only its
    // own list.
    if (!world.TagIsListed(tag))
        return world.FirstObject([&](const GameObject& go) { return go.activeInHierarchy() && go.CompareTag(tag); });
    for (GameObject* go : world.ObjectsTagged(tag))
        if (go->activeInHierarchy()) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    const World& world = World::Get();
    // Chooses between full scan and list as FindWithTag does, but gathers every active match. No
    // match gives an empty vector.
    if (!world.TagIsListed(tag)) {
        world.ForEachObject([&](GameObject& go) {
            if (go.activeInHierarchy() && go.CompareTag(tag)) out.push_back(&go);
        });
        return out;
    }
    for (GameObject* go : world.ObjectsTagged(tag))
        if (go->activeInHierarchy()) out.push_back(go);
    return out;
}

}  // namespace eng

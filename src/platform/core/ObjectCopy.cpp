/*
 * Copies scene objects by running again the builder that made them. A table keyed by instance id
 * remembers builders: BuildObject and CopyObject add to it, and CopyObject looks its source up
 * there. When the source has an entry, its builder runs on a new inactive object; otherwise
 * CopyShape walks the children, using a builder for a child that has one. Objects are filled while
 * inactive and get their active state last.
 */
#include "platform/core/ObjectCopy.h"

#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticReset.h"
#include "platform/core/Transform.h"

namespace eng {

namespace {
// The handle lets a lookup tell a live object from one freed since, without keeping it alive.
struct Origin {
    Handle<GameObject> object;
    Prefab::Builder builder;
};
// by instance id; an entry whose object is gone is dropped when met
std::unordered_map<int, Origin>& Origins() {
    static std::unordered_map<int, Origin> origins;
    return origins;
}
const bool reset_ = StaticReset::Add([] { Origins().clear(); });

// The result points into the table, so it holds only until that entry is erased or replaced;
// callers that go on to build take a copy of the builder first.
const Prefab::Builder* BuilderOf(const GameObject* object) {
    auto& origins = Origins();
    auto it = origins.find(object->GetInstanceID());
    if (it == origins.end()) return nullptr;
    if (it->second.object.get() != object) {
        origins.erase(it);
        return nullptr;
    }
    return &it->second.builder;
}

void Prune() {
    auto& origins = Origins();
    // keeps the table near the number of live objects that have a builder
    static size_t limit = 256;
    if (origins.size() < limit) return;
    std::erase_if(origins, [](const auto& entry) { return !entry.second.object; });
    // Waiting for twice the survivors spreads the cost of the sweeps: with 300 entries left the
    // next sweep comes at 600, with 100 left it comes at 256.
    limit = std::max<size_t>(256, origins.size() * 2);
}

void CopyLooks(const GameObject& from, GameObject& to) {
    to.set_tag(from.tag());
    to.set_layer(from.layer());
    to.transform()->SetLocalScale(from.transform()->localScale());
}

// The shape of an object made without a builder: children copied the same way, each whole
// when it has a builder of its own.
bool CopyShape(const GameObject& from, GameObject& to) {
    // every object holds its transform; anything more is lost
    bool lostComponents = from.components().size() > 1;
    for (int i = 0; i < from.transform()->childCount(); ++i) {
        const GameObject* child = from.transform()->GetChild(i)->gameObject();
        if (const Prefab::Builder* builder = BuilderOf(child)) {
            GameObject* copy = BuildObject(child->name(), *builder, to.transform());
            // Looks and local pose are set after the build, so the source's present values win
            // over those the builder chose.
            CopyLooks(*child, *copy);
            copy->transform()->SetLocalPosition(child->transform()->localPosition());
            copy->transform()->SetLocalRotation(child->transform()->localRotation());
            copy->SetActive(child->activeSelf());
            continue;
        }
        GameObject* copy = GameObject::Create(child->name(), to.transform());
        copy->SetActive(false);
        CopyLooks(*child, *copy);
        copy->transform()->SetLocalPosition(child->transform()->localPosition());
        copy->transform()->SetLocalRotation(child->transform()->localRotation());
        // The recursive call stands left of the || so that it runs even when a loss is already
        // known; the other way round, the subtree would be skipped.
        lostComponents = CopyShape(*child, *copy) || lostComponents;
        copy->SetActive(child->activeSelf());
    }
    return lostComponents;
}
}  // namespace

namespace detail {
void RememberBuilder(GameObject* object, const Prefab::Builder& builder) {
    if (!object || !builder) return;
    Prune();
    Origins()[object->GetInstanceID()] = Origin{object, builder};
}
}  // namespace detail

GameObject* BuildObject(const std::string& name, Prefab::Builder builder, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);
    if (builder) {
        try {
            // A builder that throws leaves the object with whatever was added by then. The object
            // is still remembered, activated and returned, so the caller gets no null to tell it
            // of the failure.
            builder(*root);
        } catch (const std::exception& e) {
            Log::ErrorF("Object '{0}' failed to build: {1}", name, e.what());
        }
        detail::RememberBuilder(root, builder);
    }
    root->SetActive(true);
    return root;
}

bool CopiesWhole(const GameObject* object) { return object && BuilderOf(object); }

GameObject* CopyObject(const GameObject* source, Transform* parent) {
    if (!source) return nullptr;
    // The suffix piles up: a copy of "Box(Clone)" is named "Box(Clone)(Clone)". Children copied by
    // CopyShape keep their plain names.
    const std::string name = source->name() + "(Clone)";
    GameObject* copy = GameObject::Create(name, parent);
    copy->SetActive(false);
    CopyLooks(*source, *copy);
    // Set before the build as well as after it, so that the builder already runs on an object
    // standing at the source's pose.
    copy->transform()->SetPosition(source->transform()->position());
    copy->transform()->SetRotation(source->transform()->rotation());
    if (const Prefab::Builder* found = BuilderOf(source)) {
        const Prefab::Builder builder = *found;  // the table may grow while building
        try {
            builder(*copy);
        } catch (const std::exception& e) {
            Log::ErrorF("Copy of '{0}' failed to build: {1}", source->name(), e.what());
        }
        detail::RememberBuilder(copy, builder);
        // the builder may have placed the root; the copy stands where its source stands
        copy->transform()->SetPosition(source->transform()->position());
        copy->transform()->SetRotation(source->transform()->rotation());
        CopyLooks(*source, *copy);
    } else if (CopyShape(*source, *copy)) {
        Log::WarningF("'{0}' was not built by a builder: its copy has no components", source->name());
    }
    copy->SetActive(source->activeSelf());
    return copy;
}

}  // namespace eng

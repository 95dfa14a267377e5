#pragma once
// Copies of scene objects. An object made from a template, or built by a builder through
// BuildObject, remembers the builder that made it; a copy runs that builder again on a fresh
// object, so it gets the same children and components, each freshly created and woken, as a
// template instance does. An object made any other way is copied as its shape only (names,
// poses, tags, layers, children), and the copy says so in the log.
#include <string>

#include "platform/core/Resources.h"

namespace eng {

// Creates an object under `parent` (the scene root when null), runs `builder` on it while it is
// inactive and then activates it; the object can be copied whole afterwards.
GameObject* BuildObject(const std::string& name, Prefab::Builder builder, Transform* parent = nullptr);

// A copy of `source` named as the engine names copies ("(Clone)" added), at the source's world
// pose, with its local scale, tag, layer and own active state, under `parent` (or at the root).
// Null for a null source.
GameObject* CopyObject(const GameObject* source, Transform* parent = nullptr);

// Whether copies of `object` come out whole (it remembers its builder).
bool CopiesWhole(const GameObject* object);

namespace detail {
// Called by templates as they make an instance.
void RememberBuilder(GameObject* object, const Prefab::Builder& builder);
}  // namespace detail

}  // namespace eng

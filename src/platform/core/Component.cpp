/*
 * Forwards what a component is asked to its game object or to the world, and keeps little itself:
 * the enabled flag, the named message handlers and the class numbering. Coroutines and delayed
 * calls are held by the current world under the behaviour that asked for them, so those methods
 * need a world to exist.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// name() and tag() return references, so a component without an object needs a string that
// outlives the call.
const std::string kNoName;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const { return gameObject_ ? gameObject_->name() : kNoName; }

const std::string& Component::tag() const { return gameObject_ ? gameObject_->tag() : kNoName; }

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

// typeid on the dereferenced polymorphic object gives the most derived class, not Component.
std::string Component::TypeName() const { return ClassNameOf(typeid(*this)); }

std::string ClassNameOf(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // Passing no buffer makes the call allocate one with malloc, hence the free below, which
    // accepts null. If demangling fails, the raw name is returned.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return out;
}

int Component::IndexOfClass(const std::type_info& type) {
    // keyed by the class record's address: one class has one record in this program, and a second
    // record of the same class would only cost a second slot
    static std::mutex guard;
    static std::unordered_map<const std::type_info*, int> indices;
    std::lock_guard lock(guard);
    // The size is read before the insertion, so new classes get 0, 1, 2 and so on, and a known
    // class keeps its number. Dense numbers matter because ComponentCast uses them as vector
    // indices. The lock covers threads asking at once.
    auto [it, added] = indices.try_emplace(&type, static_cast<int>(indices.size()));
    return it->second;
}

Behaviour::~Behaviour() = default;

void Behaviour::set_enabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* go = gameObject();
    // The flag is stored even when the hooks cannot run yet: before Awake, under an inactive
    // object or while being destroyed, the world is not told of the change.
    if (!go || !go->activeInHierarchy() || !awoken_ || IsDestroyPending()) return;
    if (value) {
        World::Get().EnableBehaviour(*this);
    } else {
        World::Get().DisableBehaviour(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    // enableCalled_ makes this false until the enabling has gone through, even if the flag and the
    // object are both on.
    return enabled_ && enableCalled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return World::Get().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopCoroutine(const RoutineHandle& routine) { World::Get().StopRoutine(routine); }

void Behaviour::StopAllCoroutines() { World::Get().StopRoutines(*this); }

void Behaviour::Invoke(std::function<void()> action, float delay, const std::string& key) {
    // A repeat of 0 marks a call that runs once.
    World::Get().AddInvoke(*this, std::move(action), delay, 0.0f, key);
}

void Behaviour::InvokeRepeating(std::function<void()> action, float delay, float repeat, const std::string& key) {
    World::Get().AddInvoke(*this, std::move(action), delay, repeat, key);
}

// A null key stands for every pending call of this behaviour; the overloads with a key pass its
// address to pick out calls by name.
void Behaviour::CancelInvoke() { World::Get().CancelInvokes(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& key) { World::Get().CancelInvokes(*this, &key); }
bool Behaviour::IsInvoking() const { return World::Get().HasInvoke(*this, nullptr); }
bool Behaviour::IsInvoking(const std::string& key) const { return World::Get().HasInvoke(*this, &key); }

void Behaviour::RegisterMessage(const std::string& message, std::function<void(const MessageArg&)> handler) {
    for (auto& [name, existing] : messages_) {
        if (name == message) {
            // One handler per name: registering again replaces the old one in its place rather
            // than adding a second.
            existing = std::move(handler);
            return;
        }
    }
    messages_.emplace_back(message, std::move(handler));
}

bool Behaviour::HasMessage(const std::string& message) const {
    for (const auto& entry : messages_)
        if (entry.first == message) return true;
    return false;
}

}  // namespace eng

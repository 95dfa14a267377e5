#pragma once
// Components attach to a game object; behaviours are components with the engine's lifecycle.
#include <cstddef>
#include <functional>
#include <limits>
#include <type_traits>
#include <string>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;

// A class's name as written in the code, for logs and figures.
std::string ClassNameOf(const std::type_info& type);

// The argument of a named message (animation events and SendMessage).
using MessageArg = std::variant<std::monostate, std::string, int, float, Object*>;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The component's class name, for logs.
    std::string TypeName() const;

    // A small number for this component's own class, the same for every component of that class;
    // it keys the lookup tables of ComponentCast.
    int ClassIndex() const {
        if (classIndex_ < 0) classIndex_ = IndexOfClass(typeid(*this));
        return classIndex_;
    }
    static int IndexOfClass(const std::type_info& type);

protected:
    // Engine components use these to join and leave their systems; game code uses the
    // Behaviour hooks instead.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    mutable int classIndex_ = -1;
    int classSlot_ = -1;  // where it stands in the world's list of its class, while listed
};

// The component as a T, or null when it is none: what dynamic_cast answers, asked once per class
// of component and kept. The step from a component to its T part is the same for every object of
// one class, so after the first ask a lookup is an array read instead of a walk of the class
// tree with its name compares. Each thread keeps its own table.
template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::max();
        constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::min();
        thread_local std::vector<std::ptrdiff_t> steps;
        const auto index = static_cast<size_t>(component->ClassIndex());
        if (index >= steps.size()) steps.resize(index + 1, kUnknown);
        std::ptrdiff_t step = steps[index];
        if (step == kUnknown) {
            T* cast = dynamic_cast<T*>(component);
            step = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : kNotOne;
            steps[index] = step;
        }
        if (step == kNotOne) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + step);
    }
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}

// A component with a lifecycle. The hooks are called by the world in a fixed order each
// frame; an exception thrown out of one is logged with the component's name and the loop
// goes on.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void set_enabled(bool value);
    bool isActiveAndEnabled() const;

    // Starts a routine now: it runs until its first wait before this returns.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Calls `action` after `delay` seconds of game time (every `repeat` seconds after that when
    // repeat > 0) while this behaviour exists. `key` names the call for CancelInvoke.
    void Invoke(std::function<void()> action, float delay, const std::string& key = {});
    void InvokeRepeating(std::function<void()> action, float delay, float repeat, const std::string& key = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& key);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& key) const;

    // Named receivers, called by GameObject::SendMessage and by animation events.
    void RegisterMessage(const std::string& message, std::function<void(const MessageArg&)> handler);
    bool HasMessage(const std::string& message) const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTransformParentChanged() {}

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    // Which of the frame's hooks the class of `T` may have of its own, as bits: the world's
    // per-frame passes go past a behaviour without the hook instead of reading it. The same test
    // as for the stays below: a hook that cannot be named from here counts as its own.
    enum FrameHook : unsigned char { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kEveryHook = 0xff };
    template <class T>
    static constexpr unsigned char FrameHooksOf() {
        unsigned char hooks = 0;
        if constexpr (requires { &T::FixedUpdate; }) {
            if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) hooks |= kFixedUpdateHook;
        } else {
            hooks |= kFixedUpdateHook;
        }
        if constexpr (requires { &T::Update; }) {
            if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks |= kUpdateHook;
        } else {
            hooks |= kUpdateHook;
        }
        if constexpr (requires { &T::LateUpdate; }) {
            if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) hooks |= kLateUpdateHook;
        } else {
            hooks |= kLateUpdateHook;
        }
        return hooks;
    }
    // Whether the class of `T` may have an OnTriggerStay of its own. A stay reaches every
    // behaviour of an object on every step of every trigger overlap, and mostly none of them has
    // one: a world with no such behaviour need not deliver stays at all. Taken as yes when the
    // hook cannot be named from here.
    template <class T>
    static constexpr bool MayHearTriggerStay() {
        if constexpr (requires { &T::OnTriggerStay; }) {
            return !std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider*)>;
        } else {
            return true;
        }
    }
    bool enabled_ = true;
    bool hearsTriggerStay_ = true;  // set by GameObject::AddComponent from the class, else yes
    unsigned char frameHooks_ = kEveryHook;  // the same
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    int activeIndex_ = -1;       // slot in the world's per-frame list
    std::vector<std::pair<std::string, std::function<void(const MessageArg&)>>> messages_;
};

}  // namespace eng

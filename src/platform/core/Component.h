#pragma once
// Components attach to a game object; behaviours are components with the engine's lifecycle.
#include <functional>
#include <string>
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

protected:
    // Engine components use these to join and leave their systems; game code uses the
    // Behaviour hooks instead.
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
};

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
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
    int activeIndex_ = -1;       // slot in the world's per-frame list
    std::vector<std::pair<std::string, std::function<void(const MessageArg&)>>> messages_;
};

}  // namespace eng

#pragma once
// Base of everything that lives in the world (game objects and their components), and the
// handle that refers to one across objects without keeping it alive.
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Object;
class GameObject;
class Component;

namespace detail {
// Shared between an object and every handle to it; cleared when the object is freed.
struct Life {
    Object* object = nullptr;
};
// While set, every object made is also added to `into`, in the order made (a template instance
// built ahead of its use records its parts so that they can take their numbers later).
void RecordMadeObjects(std::vector<std::shared_ptr<Life>>* into);
// Gives the object the next instance id, as if it were made now.
void Renumber(Object& object);
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // True from Destroy until the object is freed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Marks a game object or component; it is freed at the end of the frame (or after `delay`
    // seconds of game time). Safe on null and on an object already marked.
    static void Destroy(Object* object, float delay = 0.0f);
    // Runs the destroy callbacks now; the memory is still released at the end of the frame so
    // that loops already holding the pointer stay safe.
    static void DestroyImmediate(Object* object);
    // Keeps the root of this object's hierarchy across scene loads.
    static void DontDestroyOnLoad(Object* object);

    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    friend class World;
    friend void detail::Renumber(Object& object);
    bool destroyPending_ = false;

private:
    int instanceId_;
    std::shared_ptr<detail::Life> life_;
};

// A reference to an object owned elsewhere: reads as absent once the object is freed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: a null handle converts from nullptr
    Handle(T* object) {        // NOLINT: handles convert from the pointer they stand for
        if (object) life_ = static_cast<const Object*>(object)->life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}  // NOLINT

    T* get() const {
        if (!life_ || !life_->object) return nullptr;
        return static_cast<T*>(life_->object);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); }

    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<detail::Life> life_;
};

}  // namespace eng

#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/World.h"

namespace eng {

namespace {
std::atomic<int> gNextInstanceId{1};
}

Object::Object() : instanceId_(gNextInstanceId++), life_(std::make_shared<detail::Life>()) {
    life_->object = this;
}

Object::~Object() { life_->object = nullptr; }

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    World::Get().Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    World::Get().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    World::Get().DontDestroyOnLoad(object);
}

}  // namespace eng

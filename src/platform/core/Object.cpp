/*
 * Numbers each object as it is constructed and gives it a shared life record whose pointer the
 * destructor clears, which is how handles learn that it is gone; the static destroy calls drop
 * null and pass the rest to the world.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/World.h"

namespace eng {

namespace {
std::atomic<int> gNextInstanceId{1};
std::vector<std::shared_ptr<detail::Life>>* gRecording = nullptr;
}  // namespace

namespace detail {
void RecordMadeObjects(std::vector<std::shared_ptr<Life>>* into) { gRecording = into; }
// The counter moves on, so the number the object had before is not handed out again.
void Renumber(Object& object) { object.instanceId_ = gNextInstanceId++; }
}  // namespace detail

Object::Object() : instanceId_(gNextInstanceId++), life_(std::make_shared<detail::Life>()) {
    life_->object = this;
    if (gRecording) gRecording->push_back(life_);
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

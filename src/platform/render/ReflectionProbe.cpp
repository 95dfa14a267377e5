/*
 * Queues the id of each requested re-render and turns the queue into captures at LateUpdate, so an
 * id reads as finished only after that hook has run.
 */
#include "platform/render/ReflectionProbe.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/render/Light.h"

namespace eng {

int ReflectionProbe::RenderProbe() {
    const int id = nextId_++;
    pending_.push_back(id);
    return id;
}

bool ReflectionProbe::IsFinishedRendering(int renderId) const {
    // An id still pending, or never handed out, has no capture and reads as unfinished.
    return std::any_of(captures_.begin(), captures_.end(), [renderId](const Capture& c) { return c.renderId == renderId; });
}

void ReflectionProbe::LateUpdate() { Take(); }

void ReflectionProbe::Take() {
    if (pending_.empty()) return;
    const RenderSettingsData& settings = RenderSettings::Current();
    // requests of one frame are served by one picture
    for (int id : pending_)
        captures_.push_back(Capture{id, static_cast<int>(Time::frameCount()), settings.skybox, settings.ambientLight});
    pending_.clear();
}

}  // namespace eng

/*
 * Copies a light's fields and its transform's pose into the plain record a backend reads, and
 * registers the light with the render system while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace eng {

LightData Light::Data() const {
    LightData d;
    d.type = type;
    d.position = transform()->position();
    d.direction = transform()->forward();
    d.color = color;
    d.intensity = intensity;
    d.range = range;
    return d;
}

void Light::OnEnable() { World::Get().GetSystem<RenderSystem>().AddLight(this); }
// Uses FindSystem and skips a null result, so disabling needs no render system to exist.
void Light::OnDisable() {
    if (auto* s = World::Get().FindSystem<RenderSystem>()) s->RemoveLight(this);
}

RenderSettingsData& RenderSettings::Current() { return World::Get().GetSystem<RenderSystem>().settings(); }

}  // namespace eng

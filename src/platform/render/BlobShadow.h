#pragma once
// A soft dark disc on the ground under a character, drawn in the frames that have no shadow map
// (the lowest quality level, or a sun that casts none), so that what stands still reads as
// standing on the floor.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Texture;

class BlobShadow final : public Behaviour {
public:
    float radius = 0.9f;    // metres, before the object's scale
    float darkness = 0.5f;   // the disc's opacity at its middle

    // The disc's corners, lying just over the ground under the object, in the world.
    void Corners(Vector3 out[4]) const;
    // The soft round picture every disc is drawn with.
    static const std::shared_ptr<Texture>& DiscTexture();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }
};

}  // namespace eng

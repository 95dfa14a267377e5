#include "platform/render/BlobShadow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace eng {

void BlobShadow::Corners(Vector3 out[4]) const {
    const Vector3 at = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    const float r = radius * std::max(0.05f, std::max(std::abs(scale.x), std::abs(scale.z)));
    // a hair over the floor the feet stand on, so that it never fights the floor for depth
    const float y = at.y + 0.03f;
    out[0] = {at.x - r, y, at.z - r};
    out[1] = {at.x - r, y, at.z + r};
    out[2] = {at.x + r, y, at.z + r};
    out[3] = {at.x + r, y, at.z - r};
}

const std::shared_ptr<Texture>& BlobShadow::DiscTexture() {
    static const std::shared_ptr<Texture> disc = [] {
        constexpr int n = 32;
        auto t = std::make_shared<Texture>(n, n);
        t->name = "BlobShadow";
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float d = std::sqrt(dx * dx + dy * dy);
                // dark in the middle, fading smoothly to nothing at the rim
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                t->SetPixel(x, y, Color32(0, 0, 0, static_cast<uint8_t>(a * a * (3 - 2 * a) * 255)));
            }
        return t;
    }();
    return disc;
}

void BlobShadow::OnEnable() { World::Get().GetSystem<RenderSystem>().AddBlobShadow(this); }
void BlobShadow::OnDisable() {
    if (auto* s = World::Get().FindSystem<RenderSystem>()) s->RemoveBlobShadow(this);
}

}  // namespace eng

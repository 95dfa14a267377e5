#include "platform/render/RenderBackend.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool FogReaches(const FogData& fog, const Bounds& world, Vector3 eye) {
    if (!fog.enabled) return false;
    // a fog that ends before it begins is whole from its end on
    const float clear = std::min(fog.start, fog.end);
    if (!(clear > 0.0f)) return true;
    // the farthest point of a box from the eye is one of its corners: on each axis, the far face
    const Vector3 lo = world.min() - eye, hi = world.max() - eye;
    const float x = std::max(std::abs(lo.x), std::abs(hi.x));
    const float y = std::max(std::abs(lo.y), std::abs(hi.y));
    const float z = std::max(std::abs(lo.z), std::abs(hi.z));
    const float far2 = x * x + y * y + z * z;
    // a little short of the start, for the pixels' own rounding
    const float edge = clear * 0.999f;
    return !(far2 < edge * edge);
}

FrameStats CountFrame(const FrameData& frame) {
    FrameStats s;
    s.passes = static_cast<int>(frame.passes.size());
    s.lights = static_cast<int>(frame.lights.size());
    for (const auto& pass : frame.passes) {
        s.meshDraws += static_cast<int>(pass.meshes.size());
        for (const auto& m : pass.meshes) s.triangles += m.mesh ? m.mesh->triangleCount() : 0;
        if (frame.shadow.size > 0 && &pass == &frame.passes.back())
            for (const auto& m : pass.meshes) s.shadowCasters += m.castShadows && m.surface.color.a >= 0.999f ? 1 : 0;
        for (const auto& b : pass.world) s.worldTriangles += static_cast<int>(b.vertices.size() / 3);
    }
    s.canvases = static_cast<int>(frame.ui.size());
    for (const UiDrawList* list : frame.ui) {
        s.uiQuads += list->quadCount();
        s.uiGlyphs += list->glyphCount();
        s.uiBatches += static_cast<int>(list->batches().size());
    }
    return s;
}

void NullRenderBackend::DrawFrame(const FrameData& frame) {
    last_ = CountFrame(frame);
    totals_.passes += last_.passes;
    totals_.meshDraws += last_.meshDraws;
    totals_.triangles += last_.triangles;
    totals_.worldTriangles += last_.worldTriangles;
    totals_.uiQuads += last_.uiQuads;
    totals_.uiGlyphs += last_.uiGlyphs;
    totals_.uiBatches += last_.uiBatches;
    totals_.canvases += last_.canvases;
    totals_.lights += last_.lights;
    totals_.shadowCasters += last_.shadowCasters;
    ++frames_;
}

}  // namespace eng

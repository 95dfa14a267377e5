#include "platform/render/RenderBackend.h"

namespace eng {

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

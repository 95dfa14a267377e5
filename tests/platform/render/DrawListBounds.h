#pragma once
// Where the vertices of a UI draw list (or of a run of them) lie, for tests of what is drawn.
#include <algorithm>
#include <cstdint>

#include "platform/render/UiDrawList.h"

namespace render_test {

inline eng::Rect VertexBounds(const eng::UiDrawList& list, uint32_t first, uint32_t count) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (uint32_t i = first; i < first + count; ++i) {
        eng::Vector2 p = list.vertices()[i].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return eng::Rect::MinMaxRect(x0, y0, x1, y1);
}
inline eng::Rect VertexBounds(const eng::UiDrawList& list, const eng::UiBatch& b) {
    return VertexBounds(list, b.firstVertex, b.vertexCount);
}
inline eng::Rect VertexBounds(const eng::UiDrawList& list) {
    return VertexBounds(list, 0, static_cast<uint32_t>(list.vertices().size()));
}

}  // namespace render_test

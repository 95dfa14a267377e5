/*
 * Builds the triangles of lines and trails. Both renderers gather their points in world space and
 * pass them to Ribbon with two functions that give width and colour for a position t from 0 to 1.
 * A line's points are set by the caller, while a trail's come from Sample, which also ages them
 * and so has to run as time passes. The bounds are computed from the same points that are drawn.
 */
#include "platform/render/LineRenderer.h"

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// Offsets each point to both sides, at right angles to the line and to the view towards the eye,
// then joins neighbouring pairs. Fewer than two points draw nothing.
void Ribbon(DrawContext& ctx, WorldBatch& batch, const std::vector<Vector3>& points,
            const std::function<float(float)>& width, const std::function<Color(float)>& color) {
    const size_t n = points.size();
    if (n < 2) return;
    std::vector<Vector3> left(n), right(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next, which shares a bend between its
        // two segments. The end points use their single neighbour: with 3 points, the first takes
        // p1 - p0, the middle p2 - p0 and the last p2 - p1.
        Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        Vector3 toEye = ctx.eye - points[i];
        Vector3 side = Vector3::Cross(along, toEye);
        // The cross product vanishes when the line points at the eye or the neighbours coincide;
        // without a substitute there would be no direction to normalise.
        if (side.sqrMagnitude() < 1e-12f) side = ctx.right;
        // t counts points, not distance: the second of 5 points is at 0.25 however far apart they
        // lie.
        float t = static_cast<float>(i) / (n - 1);
        side = side.normalized() * (width(t) * 0.5f);
        left[i] = points[i] - side;
        right[i] = points[i] + side;
        colors[i] = color(t);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        float u0 = static_cast<float>(i) / (n - 1), u1 = static_cast<float>(i + 1) / (n - 1);
        // Two triangles per segment, so 4 points give 18 vertices. u runs along the whole line and
        // v is 1 on the left edge and 0 on the right.
        WorldVertex a{left[i], {u0, 1}, colors[i]}, b{right[i], {u0, 0}, colors[i]};
        WorldVertex c{right[i + 1], {u1, 0}, colors[i + 1]}, d{left[i + 1], {u1, 1}, colors[i + 1]};
        batch.vertices.insert(batch.vertices.end(), {a, b, c, a, c, d});
    }
}

// Starts from the first point so that the world origin is not drawn into the box; the fallback
// places the box when there are no points.
Bounds PointBounds(const std::vector<Vector3>& points, Vector3 fallback, float pad) {
    Bounds b(points.empty() ? fallback : points[0], Vector3::zero());
    for (const auto& p : points) b.Encapsulate(p);
    b.Expand(pad);
    return b;
}
}  // namespace

void LineRenderer::set_positionCount(int count) {
    if (count < 0) {
        Log::WarningF("A line of {0} points was refused", count);
        return;
    }
    positions_.resize(static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::WarningF("Line point {0} is out of range (the line has {1})", index, positionCount());
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    std::vector<Vector3> pts = positions_;
    if (!useWorldSpace) {
        const Matrix4x4 m = transform()->localToWorldMatrix();
        for (auto& p : pts) p = m.MultiplyPoint3x4(p);
    }
    // Repeating the first point closes the ring, so t reaches 1 back at the start. Two points or
    // fewer stay open.
    if (loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}

void LineRenderer::Draw(DrawContext& ctx) {
    ResolvedSurface s = Surface();
    Ribbon(ctx, ctx.Batch(s.texture), WorldPoints(),
           [&](float t) { return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; },
           [&](float t) { return Color::Lerp(startColor, endColor, t) * s.color; });
}

Bounds LineRenderer::bounds() const {
    return PointBounds(WorldPoints(), transform()->position(), std::max(startWidth, endWidth) * widthMultiplier);
}

// Stamped with the time of the last Sample, as no time is passed in.
void TrailRenderer::AddPosition(Vector3 position) { points_.push_back({position, now_}); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

// Points are in order of age, so expiry only has to look at the front. With time = 5, a point born
// at 1 goes once now is past 6. Expiry comes first, so an emitting trail that has just run empty
// gets a new point at once.
void TrailRenderer::Sample(double now) {
    now_ = now;
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    if (emitting) {
        Vector3 here = transform()->position();
        if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
            points_.push_back({here, now});
    }
    // Waits until emission is off and the last point has expired, so the tail fades out before the
    // object goes.
    if (autodestruct && points_.empty() && !emitting) Object::Destroy(gameObject());
}

void TrailRenderer::Draw(DrawContext& ctx) {
    if (points_.size() < 2) return;
    // the newest point is the head of the trail: index 0 of the ribbon
    std::vector<Vector3> pts;
    pts.reserve(points_.size());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) pts.push_back(it->position);
    ResolvedSurface s = Surface();
    Ribbon(ctx, ctx.Batch(s.texture), pts,
           [&](float t) { return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; },
           [&](float t) { return Color::Lerp(startColor, endColor, t) * s.color; });
}

Bounds TrailRenderer::bounds() const {
    std::vector<Vector3> pts;
    for (const auto& p : points_) pts.push_back(p.position);
    return PointBounds(pts, transform()->position(), std::max(startWidth, endWidth) * widthMultiplier);
}

}  // namespace eng

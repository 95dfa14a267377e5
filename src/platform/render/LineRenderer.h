#pragma once
// Lines and trails: camera-facing ribbons through a list of points, with a width and a colour
// that run from the start of the line to its end.
#include <deque>
#include <vector>

#include "platform/render/Renderer.h"

namespace eng {

class LineRenderer final : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    void set_positionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    void Draw(DrawContext& context) override;
    Bounds bounds() const override;

private:
    std::vector<Vector3> WorldPoints() const;
    std::vector<Vector3> positions_;
};

class TrailRenderer final : public Renderer {
public:
    float time = 5.0f;  // seconds a point stays
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool emitting = true;
    bool autodestruct = false;

    // Forgets every point (as after a teleport, so no streak joins the two places).
    void Clear() { points_.clear(); }
    void AddPosition(Vector3 position);
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    // Follows the object; called once a frame by the renderer module.
    void Sample(double now);
    void Draw(DrawContext& context) override;
    Bounds bounds() const override;

private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::deque<Point> points_;
    double now_ = 0.0;
};

}  // namespace eng

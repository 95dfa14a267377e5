#pragma once
// A battle button the player may drag along the screen edges: it follows the finger, and every
// frame it is pulled onto the edge it comes near, with an arrow pointing at that edge (or into
// the corner). The buttons it carries ignore clicks and casts while it is dragged.
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"

class MoveSkillButton final : public eng::Behaviour,
                              public eng::IBeginDragHandler,
                              public eng::IDragHandler,
                              public eng::IEndDragHandler {
public:
    // The arrow's turn about z for each edge and the two lower corners, in degrees.
    static constexpr float kLeftAngle = 180.0f;
    static constexpr float kRightAngle = 0.0f;
    static constexpr float kDownAngle = 270.0f;
    static constexpr float kLeftDownAngle = 225.0f;
    static constexpr float kRightDownAngle = 315.0f;

    // The canvas whose scale sizes the margins; the nearest canvas above when none is set.
    eng::Handle<eng::Canvas> refCanvas;
    float scaleRatio = 1.0f;
    float screenwidth = 0.0f;
    float screenheight = 0.0f;
    float snapDistance = 0.0f;
    float edgeTop = 0.0f;
    float edgeDown = 0.0f;
    float edgeLeft = 0.0f;
    float edgeRight = 0.0f;
    // True from the first drag movement until the drag ends.
    bool isDragging = false;
    // Margins and snap distance in canvas units, set on the object.
    float edgeTopRatio = 0.0f;
    float edgeDownRatio = 0.0f;
    float edgeLeftRatio = 0.0f;
    float edgeRightRatio = 0.0f;
    float snapRatio = 0.0f;
    // The arrow that points at the edge the button sticks to.
    eng::Handle<eng::GameObject> snapObject;

    void OnBeginDrag(const eng::PointerEventData& eventData) override;
    void OnDrag(const eng::PointerEventData& eventData) override;
    void OnEndDrag(const eng::PointerEventData& eventData) override;

    // One frame of snapping against a screen of the given size in pixels.
    void Snap(float width, float height);

protected:
    void Start() override;
    void Update() override;

private:
    void PointArrow(float angle);
};

#pragma once
// The interface module of the world: places canvases, runs the layout, hit-tests the pointer
// and drives the event system, scroll motion and colour fades.
//
// Order within a frame:
//   PreUpdate (before any Update): root canvases are placed over the screen (canvas scalers
//     applied), the layout is rebuilt when dirty, then the current event system reads the
//     pointers and sends their events. Handlers therefore see this frame's layout, and the
//     game's Update sees this frame's clicks and joystick axes.
//   LateUpdate (after the behaviours' LateUpdate): scroll views move (inertia, elastic
//     return), recycling lists re-fill, widgets fade their tints; then the canvases are placed
//     and the layout rebuilt again when dirty, so that drawing (Render) sees settled rectangles.
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/EventData.h"

namespace eng {

class Canvas;
class EventSystem;
class Graphic;
class ILayoutController;

// A component the UI system calls once per frame in its LateUpdate, after the behaviours'.
class IUiTick {
public:
    virtual ~IUiTick() = default;
    // Lower runs first (scroll views move before the lists that follow them).
    virtual int tickOrder() const { return 0; }
    virtual void UiTick(float unscaledDeltaTime) = 0;
};

// One graphic to draw, in drawing order.
struct UiDrawItem {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the sorting canvas
    int sortingOrder = 0;
    float alpha = 1.0f;  // canvas-group alpha; multiply into the graphic's drawColor()
    bool clipped = false;
    Rect clipRect;        // screen pixels, when clipped
    bool maskShapeOnly = false;  // the graphic of a Mask that hides it: write the stencil only
};

class UiSystem final : public WorldSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    int Order() const override { return -100; }
    void PreUpdate() override;
    void LateUpdate() override;

    // registration, by the components themselves
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    void AddLayoutController(Behaviour* controller);
    void RemoveLayoutController(Behaviour* controller);
    void AddTick(Behaviour* component);
    void RemoveTick(Behaviour* component);
    void AddFading(Graphic* graphic);

    // The first enabled event system still alive, or null (then no pointer events are sent).
    EventSystem* currentEventSystem() const;

    // Places the root canvases over the screen now.
    void UpdateCanvases();
    void MarkLayoutDirty() {
        if (!inLayout_) layoutDirty_ = true;
    }
    bool layoutDirty() const { return layoutDirty_; }
    // Rebuilds the layout when something changed (or always with `force`).
    void RebuildLayout(bool force = false);
    int layoutRebuildCount() const { return layoutRebuilds_; }

    // Every raycast target under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    // Every enabled graphic of the screen-space canvases, in drawing order.
    std::vector<UiDrawItem> BuildDrawList() const;
    // Sorting canvases (roots and nested ones that override sorting), in drawing order.
    std::vector<Canvas*> SortingCanvases() const;

private:
    struct Tick {
        Handle<Behaviour> component;
        IUiTick* tick;
        int order;
    };
    bool LayoutInputsChanged();
    void RecordLayoutInputs();

    World& world_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Handle<EventSystem>> eventSystems_;
    std::vector<Handle<Behaviour>> layoutControllers_;
    std::vector<uint64_t> layoutSignatures_;
    std::vector<Tick> ticks_;  // in tick order
    std::vector<std::pair<Behaviour*, IUiTick*>> tickSnapshot_;
    std::vector<Handle<Graphic>> fading_;
    bool layoutDirty_ = true;
    bool inLayout_ = false;
    int layoutRebuilds_ = 0;
};

}  // namespace eng

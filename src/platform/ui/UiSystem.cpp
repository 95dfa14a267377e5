/*
 * Runs the interface's frame and answers what is drawn and what lies under the pointer. PreUpdate
 * brings canvases and layout up to date before input is processed; LateUpdate runs ticks and
 * fades, then repeats both steps to pick up what the frame changed. Canvases, controllers, ticks
 * and fading graphics register here and are held by handles, so dead entries can be recognised and
 * dropped. BuildDrawList and RaycastAll share SortingCanvases and Walk, which keeps drawing order
 * and hit order in agreement.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/Mask.h"

namespace eng {

namespace {

template <class T>
void EraseDead(std::vector<Handle<T>>& list) {
    // Objects awaiting destruction are dropped too, although their handles still resolve.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h || h->IsDestroyPending(); }),
               list.end());
}

template <class T>
void AddUnique(std::vector<Handle<T>>& list, T* item) {
    for (auto& h : list)
        if (h.get() == item) return;
    list.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<Handle<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Handle<T>& h) { return !h || h.get() == item; }),
               list.end());
}

Rect Intersect(const Rect& a, const Rect& b) {
    float xmin = std::max(a.xMin(), b.xMin()), ymin = std::max(a.yMin(), b.yMin());
    float xmax = std::min(a.xMax(), b.xMax()), ymax = std::min(a.yMax(), b.yMax());
    if (xmax < xmin) xmax = xmin;
    if (ymax < ymin) ymax = ymin;
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

// What a branch of the interface inherits from above: canvas-group alpha and raycast
// blocking, the clip rectangle of the masks it is under and, for hit tests, the pointer's ray
// (along +z through the screen point) in the branch's local space.
struct WalkState {
    float alpha = 1.0f;
    bool raycasts = true;
    bool clipped = false;
    Rect clip;
    Vector3 rayOrigin;
    Vector3 rayDirection{0, 0, 1};
};

Vector3 DivideBy(Vector3 v, Vector3 s) {
    // A scale of zero has no inverse; returning 0 keeps infinities and NaN out of the ray.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// Visits every enabled graphic of a sorting canvas in drawing order (parents before children,
// siblings in order), skipping inactive branches, disabled nested canvases and nested canvases
// that sort on their own. With kRay, the pointer's ray follows each transform down, and a branch
// whose mask leaves the point out is not entered.
template <bool kRay, class F>
void Walk(RectTransform* rt, WalkState state, Vector2 parentSize, bool isRoot, Vector2 point, F& visit) {
    // Checking only the object's own flag is enough, since an inactive parent has already ended
    // the walk and SortingCanvases admits only active canvases. The state is passed by value, so
    // changes made for one branch do not reach its siblings.
    if (!rt->gameObject()->activeSelf()) return;
    // The starting canvas is exempt, because it may itself override sorting and would otherwise
    // skip its whole content.
    if (!isRoot) {
        if (Canvas* c = rt->ownCanvas(); c && (!c->enabled() || c->overrideSorting())) return;
    }
    if constexpr (kRay) {
        // most interface objects are neither turned nor scaled: skip that arithmetic for them
        Quaternion q = rt->localRotation();
        Vector3 scale = rt->localScale();
        // Undoes the transform in reverse order: position, then rotation, then scale. The
        // direction is not shifted, as it is not a point. For a child at x = 10 with scale 2, a
        // ray at x = 30 becomes (30 - 10) / 2 = 10.
        state.rayOrigin = state.rayOrigin - rt->localPosition();
        if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
            Quaternion inverse = Quaternion::Inverse(q);
            state.rayOrigin = inverse * state.rayOrigin;
            state.rayDirection = inverse * state.rayDirection;
        }
        if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) {
            state.rayOrigin = DivideBy(state.rayOrigin, scale);
            state.rayDirection = DivideBy(state.rayDirection, scale);
        }
    }
    // Applied before the visit, so a group also governs the graphic on its own object. Nested
    // groups multiply, 0.5 inside 0.5 giving 0.25, unless the inner one ignores its parents and
    // starts afresh.
    if (CanvasGroup* g = rt->canvasGroup(); g && g->enabled()) {
        if (g->ignoreParentGroups()) {
            state.alpha = g->alpha();
            state.raycasts = g->blocksRaycasts();
        } else {
            state.alpha *= g->alpha();
            state.raycasts = state.raycasts && g->blocksRaycasts();
        }
    }
    Rect rect = rt->RectIn(parentSize);
    if (Graphic* gr = rt->graphic(); gr && gr->enabled()) visit(*gr, *rt, state, rect);
    // Comes after the visit, so a mask clips its descendants but not its own graphic. Nested masks
    // narrow the clip to their common part.
    if (Clipper* cl = rt->clipper(); cl && cl->clipping()) {
        Rect r = cl->clipRect();
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
        if constexpr (kRay) {
            if (!state.clip.Contains(point)) return;
        }
    }
    for (Transform* child : rt->children()) {
        // A child without a RectTransform ends its branch here, and nothing below it is visited.
        if (RectTransform* c = RectTransform::Of(child)) Walk<kRay>(c, state, rect.size(), false, point, visit);
    }
}

WalkState InheritedState(const Canvas& canvas, Vector2 point) {
    WalkState s;
    // Starts from the parent because Walk applies the canvas's own transform and group itself;
    // starting at the canvas would count them twice. The clip stays unset, so masks above a nested
    // sorting canvas do not reach into it.
    const Transform* above = canvas.transform()->parent();
    s.alpha = CanvasGroup::EffectiveAlpha(above);
    s.raycasts = CanvasGroup::AllowsRaycasts(above);
    Vector3 origin(point.x, point.y, 0.0f);
    s.rayOrigin = above ? above->InverseTransformPoint(origin) : origin;
    s.rayDirection = above ? above->InverseTransformVector(Vector3(0, 0, 1)) : Vector3(0, 0, 1);
    return s;
}

Vector2 ParentSize(const RectTransform& rt) {
    RectTransform* p = rt.parentRect();
    return p ? p->rect().size() : Vector2{};
}

uint64_t Mix(uint64_t h, uint64_t v) {
    // The running hash feeds into each step, so the result depends on order: swapping two children
    // changes the signature.
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

// ---- registration ----

void UiSystem::AddCanvas(Canvas* canvas) { AddUnique(canvases_, canvas); }
void UiSystem::RemoveCanvas(Canvas* canvas) { RemoveItem(canvases_, canvas); }
void UiSystem::AddEventSystem(EventSystem* system) { AddUnique(eventSystems_, system); }
void UiSystem::RemoveEventSystem(EventSystem* system) { RemoveItem(eventSystems_, system); }

void UiSystem::AddLayoutController(Behaviour* controller) {
    AddUnique(layoutControllers_, controller);
    // The recorded signatures match the controllers by index, so a change to the list calls for a
    // rebuild that records them anew.
    MarkLayoutDirty();
}

void UiSystem::RemoveLayoutController(Behaviour* controller) {
    RemoveItem(layoutControllers_, controller);
    MarkLayoutDirty();
}

void UiSystem::AddTick(Behaviour* component) {
    auto* tick = dynamic_cast<IUiTick*>(component);
    // Components that do not implement IUiTick are ignored.
    if (!tick) return;
    for (auto& t : ticks_)
        if (t.component.get() == component) return;
    // kept in tick order (stable: equal orders run in the order they joined)
    auto at = std::upper_bound(ticks_.begin(), ticks_.end(), tick->tickOrder(),
                               [](int order, const Tick& t) { return order < t.order; });
    // The order is read once, on joining; a component whose tickOrder changes later keeps its
    // place until it is removed and added again.
    ticks_.insert(at, {Handle<Behaviour>(component), tick, tick->tickOrder()});
}

void UiSystem::RemoveTick(Behaviour* component) {
    ticks_.erase(std::remove_if(ticks_.begin(), ticks_.end(),
                                [&](const Tick& t) { return !t.component || t.component.get() == component; }),
                 ticks_.end());
}

// Held once however often a fade is started, so a graphic advances by one step per frame.
void UiSystem::AddFading(Graphic* graphic) { AddUnique(fading_, graphic); }

EventSystem* UiSystem::currentEventSystem() const {
    // The earliest registered system that is alive and enabled wins; the next takes over when it
    // is disabled.
    for (const auto& h : eventSystems_) {
        EventSystem* es = h.get();
        if (es && !es->IsDestroyPending() && es->isActiveAndEnabled()) return es;
    }
    return nullptr;
}

// ---- frame ----

void UiSystem::PreUpdate() {
    // Input comes last so that hit tests see current rectangles.
    UpdateCanvases();
    RebuildLayout();
    if (EventSystem* es = currentEventSystem()) es->Process();
}

void UiSystem::LateUpdate() {
    float dt = world_.time().unscaledDeltaTime;
    EraseDead(fading_);
    // objects are freed only at the end of the frame, so plain pointers taken now stay valid
    // while the ticks run, even when one destroys another
    tickSnapshot_.clear();
    // Ticks may add or remove components, which would invalidate iterators into ticks_. One that
    // joins during the loop first runs in the next frame.
    for (auto& t : ticks_)
        if (Behaviour* b = t.component.get()) tickSnapshot_.emplace_back(b, t.tick);
    for (auto& [b, tick] : tickSnapshot_) {
        // Checked right before each call, since an earlier tick may have destroyed or disabled
        // this component.
        if (b->IsDestroyPending() || !b->isActiveAndEnabled()) continue;
        // A structured binding cannot be captured by a lambda before C++20, so the pointer is
        // copied to a plain local.
        IUiTick* call = tick;
        world_.Guard(*b, "UiTick", [call, dt] { call->UiTick(dt); });
    }
    // Stepping goes over a copy so that fading_ may grow meanwhile. The cleanup afterwards works
    // on the live list and keeps fades that were just started.
    auto fading = fading_;
    for (auto& h : fading) {
        if (Graphic* g = h.get()) g->StepFade(dt);
    }
    fading_.erase(std::remove_if(fading_.begin(), fading_.end(), [](const Handle<Graphic>& h) { return !h || !h->isFading(); }),
                  fading_.end());
    UpdateCanvases();
    RebuildLayout();
}

void UiSystem::UpdateCanvases() {
    EraseDead(canvases_);
    auto canvases = canvases_;
    for (auto& h : canvases) {
        Canvas* c = h.get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The scaler goes first so that UpdateRect works with the scale it has just applied.
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Apply();
        c->UpdateRect();
    }
}

// ---- layout ----

namespace {
// What a layout controller's result depends on besides sizes and texts (which mark the layout
// dirty themselves): its children, their order, activeness and rectangles.
uint64_t LayoutSignature(const Behaviour& controller) {
    // Starting from the controller's address makes the signatures of two controllers differ even
    // when neither has children.
    uint64_t h = reinterpret_cast<uintptr_t>(&controller);
    for (Transform* child : controller.transform()->children()) {
        h = Mix(h, reinterpret_cast<uintptr_t>(child));
        h = Mix(h, child->gameObject()->activeSelf() ? 1u : 2u);
        if (RectTransform* rt = RectTransform::Of(child)) h = Mix(h, rt->geometryVersion());
    }
    return h;
}
}  // namespace

bool UiSystem::LayoutInputsChanged() {
    EraseDead(layoutControllers_);
    // Signatures are compared by index, so differing counts already mean a change. Dead
    // controllers are erased first, which is what allows the dereference below.
    if (layoutSignatures_.size() != layoutControllers_.size()) return true;
    for (size_t i = 0; i < layoutControllers_.size(); ++i) {
        if (LayoutSignature(*layoutControllers_[i]) != layoutSignatures_[i]) return true;
    }
    return false;
}

void UiSystem::RecordLayoutInputs() {
    EraseDead(layoutControllers_);
    layoutSignatures_.clear();
    for (auto& handle : layoutControllers_) layoutSignatures_.push_back(LayoutSignature(*handle));
}

void UiSystem::RebuildLayout(bool force) {
    // A layout hook may lead back here; the nested call returns and leaves the running pass to
    // finish.
    if (inLayout_) return;
    if (!force && !layoutDirty_ && !LayoutInputsChanged()) return;
    struct Entry {
        Behaviour* behaviour;
        ILayoutController* controller;
        ILayoutElement* element;
        int depth;
        int self;
    };
    EraseDead(layoutControllers_);
    std::vector<Entry> entries;
    for (auto& h : layoutControllers_) {
        Behaviour* b = h.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        auto* c = dynamic_cast<ILayoutController*>(b);
        if (!c) continue;
        int depth = 0;
        for (Transform* t = b->transform()->parent(); t; t = t->parent()) ++depth;
        // 0 for self controllers makes them sort ahead of the others at the same depth, so an
        // object settles its own size before controllers beside it arrange their children.
        entries.push_back({b, c, dynamic_cast<ILayoutElement*>(b), depth, c->isSelfController() ? 0 : 1});
    }
    // Parents end up before their children: depths 2, 0, 1 become 0, 1, 2. The stable sort keeps
    // registration order among equals.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.self < b.self;
    });
    inLayout_ = true;
    // Cleared before the hooks run, so the end of the pass does not wipe out a mark set during it.
    layoutDirty_ = false;
    ++layoutRebuilds_;
    // the handles guard against a layout hook that destroys an object
    std::vector<Handle<Behaviour>> alive;
    for (auto& e : entries) alive.emplace_back(e.behaviour);
    auto inputs = [&](bool vertical) {
        // Walks from the deepest entry up, because a parent's wanted size is built from the sizes
        // its children have already calculated.
        for (size_t i = entries.size(); i-- > 0;) {
            if (!alive[i] || !entries[i].element) continue;
            ILayoutElement* e = entries[i].element;
            world_.Guard(*entries[i].behaviour, "CalculateLayoutInput", [&] {
                if (vertical) {
                    e->CalculateLayoutInputVertical();
                } else {
                    e->CalculateLayoutInputHorizontal();
                }
            });
        }
    };
    auto sets = [&](bool vertical) {
        // Walks from the top down, because a controller arranges its children inside the size its
        // own parent has just given it.
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!alive[i]) continue;
            ILayoutController* c = entries[i].controller;
            world_.Guard(*entries[i].behaviour, "SetLayout", [&] {
                if (vertical) {
                    c->SetLayoutVertical();
                } else {
                    c->SetLayoutHorizontal();
                }
            });
        }
    };
    // The horizontal axis is finished before the vertical one starts, since heights can depend on
    // widths: Text::preferredHeight, for example, wraps at the current width.
    inputs(false);
    sets(false);
    inputs(true);
    sets(true);
    inLayout_ = false;
    // Recorded after the pass because the layout itself changes the children's geometry.
    // Signatures taken earlier would make the next check see that as new input and rebuild again.
    RecordLayoutInputs();
}

// ---- hit tests and drawing order ----

std::vector<Canvas*> UiSystem::SortingCanvases() const {
    struct Item {
        Canvas* canvas;
        int layer;  // camera canvases under overlay ones
        int order;
        size_t registration;
    };
    std::vector<Item> items;
    for (size_t i = 0; i < canvases_.size(); ++i) {
        Canvas* c = canvases_[i].get();
        if (!c || c->IsDestroyPending() || !c->isActiveAndEnabled() || !c->isSortingCanvas()) continue;
        // Render mode and camera are read from the root, while the sorting order is the canvas's
        // own.
        const Canvas* root = c->rootCanvas();
        RenderMode mode = root->renderMode();
        if (mode == RenderMode::WorldSpace) continue;
        // a camera canvas without its camera is drawn on the screen as an overlay one is
        const bool overlay = mode == RenderMode::ScreenSpaceOverlay || !root->worldCamera;
        items.push_back({c, overlay ? 1 : 0, c->sortingOrder(), i});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Registration order settles ties, so no two items compare equal and the unstable
        // std::sort gives the same result each time.
        return a.registration < b.registration;
    });
    std::vector<Canvas*> out;
    out.reserve(items.size());
    for (auto& i : items) out.push_back(i.canvas);
    return out;
}

std::vector<RaycastResult> UiSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    RaycastAll(screenPoint, out);
    return out;
}

// Puts the topmost hit first. Canvases are taken front to back, and the hits of each, collected in
// drawing order, are appended in reverse. The vector passed in is cleared first, so callers can
// reuse its storage.
void UiSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    out.clear();
    auto canvases = SortingCanvases();
    std::vector<RaycastResult> hits;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        RectTransform* root = canvas->rectTransform();
        if (!root) continue;
        hits.clear();
        int depth = 0;
        auto visit = [&](Graphic& g, RectTransform& rt, const WalkState& s, const Rect& rect) {
            // Counted before the tests below, so graphics that are visited but not hit also take
            // up a depth.
            int myDepth = depth++;
            if (!g.raycastTarget() || !s.raycasts) return;
            if (s.clipped && !s.clip.Contains(screenPoint)) return;
            if (std::fabs(s.rayDirection.z) < 1e-8f) return;  // seen edge-on
            // Finds where the ray meets the graphic's plane, z = 0 in local space. With origin (5,
            // 3, -10) and direction (0.5, 0, 1), t is 10 and the point is (10, 3). The edge-on
            // check above keeps the divisor away from zero.
            float t = -s.rayOrigin.z / s.rayDirection.z;
            Vector2 local(s.rayOrigin.x + s.rayDirection.x * t, s.rayOrigin.y + s.rayDirection.y * t);
            if (!rect.Contains(local) || !g.IsRaycastLocationValid(local)) return;
            RaycastResult r;
            r.gameObject = rt.gameObject();
            r.graphic = &g;
            r.canvas = canvas;
            r.screenPosition = screenPoint;
            r.sortingOrder = canvas->sortingOrder();
            r.depth = myDepth;
            hits.push_back(std::move(r));
        };
        Walk<true>(root, InheritedState(*canvas, screenPoint), ParentSize(*root), true, screenPoint, visit);
        for (auto h = hits.rbegin(); h != hits.rend(); ++h) out.push_back(std::move(*h));
    }
    // Numbered last, once the order across canvases is final; index 0 is the topmost hit.
    for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
}

// Lists graphics from back to front, each with its inherited alpha and clip. The items hold plain
// pointers, so the list must not outlive the objects in it.
std::vector<UiDrawItem> UiSystem::BuildDrawList() const {
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : SortingCanvases()) {
        RectTransform* root = canvas->rectTransform();
        if (!root) continue;
        auto visit = [&](Graphic& g, RectTransform& rt, const WalkState& s, const Rect&) {
            auto* mask = dynamic_cast<Mask*>(rt.clipper());
            // A mask that hides its graphic still gets an item, flagged so that it contributes its
            // shape and not its picture.
            bool shapeOnly = mask && mask->enabled() && !mask->showMaskGraphic();
            out.push_back({&g, canvas, canvas->sortingOrder(), s.alpha, s.clipped, s.clip, shapeOnly});
        };
        Walk<false>(root, InheritedState(*canvas, {}), ParentSize(*root), true, Vector2{}, visit);
    }
    return out;
}

}  // namespace eng

/*
 * Launches a group of node objects that travel from the start point to the end point on a curve,
 * again and again. EnablePath hides the nodes and launches them at staggered offsets; a node's
 * tween then places it along the curve and, on arrival, hides it and launches a hidden node
 * through AddPathNode. Update moves the start point to the pointer after the trigger and starts
 * the path once, until isStarted is cleared. AddPathNode does nothing unless both points are set.
 */
#include "screens/ui/UIDrawPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/tween/Tween.h"

void UIDrawPath::Update() {
    if (!isTriggered || !startPoint) return;
    const eng::Vector2 pointer = eng::Input::mousePosition();
    startPoint->SetPosition({pointer.x, pointer.y, startPoint->position().z});
    if (!isStarted) {
        isStarted = true;
        EnablePath();
    }
}

void UIDrawPath::HideNodes() {
    for (auto& node : pathNodes) {
        if (!node) continue;
        eng::Tween::Cancel(node.get());
        node->SetActive(false);
    }
}

void UIDrawPath::EnablePath() {
    HideNodes();
    if (pathNodes.empty()) {
        eng::Log::Error("");
        return;
    }
    const int n = static_cast<int>(pathNodes.size());
    // With 4 nodes the offsets are 0, 0.25, 0.5 and 0.75. They are subtracted as seconds, which
    // equals a share of the trip because a trip lasts one second.
    _space = 1.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) AddPathNode(static_cast<float>(i) * _space);
}

void UIDrawPath::DisablePath() { HideNodes(); }

void UIDrawPath::DisablePath(bool clearMem) {
    HideNodes();
    if (!clearMem) return;
    startPoint = nullptr;
    endPoint = nullptr;
    isTriggered = false;
    isStarted = false;
}

void UIDrawPath::AddPathNode(float timeOffset) {
    if (!startPoint || !endPoint) return;
    auto hidden = std::find_if(pathNodes.begin(), pathNodes.end(), [](const eng::Handle<eng::GameObject>& n) {
        return n && !n->activeSelf();
    });
    if (hidden == pathNodes.end()) return;
    eng::Handle<eng::GameObject> node = *hidden;
    node->SetActive(true);

    // A start time in the past puts the node part of the way along: an offset of 0.25 begins near
    // t = 0.25.
    const float tripStart = eng::Time::time() - timeOffset;
    const eng::Vector3 start = startPoint->position();
    const eng::Vector3 end = endPoint->position();
    // The sideways swing is largest at mid-trip, where the sine is 1, and fades out at both ends.
    // A trip 100 units wide with xBending 0.1 swings by 10 in x.
    const eng::Vector3 bend{(end.x - start.x) * xBending, (end.y - start.y) * yBending, 0.0f};
    node->transform()->SetPosition(start);

    // Sends the node round again; runs at most once per trip.
    auto recycle = [this, node] {
        if (!node) return;
        eng::Tween::Cancel(node.get());
        node->SetActive(false);
        AddPathNode(0.0f);
    };
    // The tween serves as a clock: its value is ignored and t comes from tripStart. Its completion
    // recycles a node that never gets within 0.01 of the end point, for instance because that
    // point moved after the trip stored its position.
    eng::Tween::Value(0.0f, 3.0f, kTripSeconds, [](float) {})
        .SetLink(node.get())
        .OnUpdate([this, node, tripStart, end, bend, recycle] {
            if (!node || !startPoint || !endPoint) return;
            const float t = std::clamp((eng::Time::time() - tripStart) / kTripSeconds, 0.0f, 1.0f);
            const eng::Vector3 from = startPoint->position();
            const eng::Vector3 at =
                from + (end - from) * t + bend * std::sin(t * std::numbers::pi_v<float>);
            node->transform()->SetPosition(at);
            if ((at - endPoint->position()).magnitude() < 0.01f) recycle();
        })
        .OnComplete(recycle);
}

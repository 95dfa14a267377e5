#pragma once
// A dotted guide path: node objects fly again and again from a start point (which can follow
// the finger) to an end point along a bent line, spaced evenly along the trip.
#include <vector>

#include "platform/Engine.h"

class UIDrawPath final : public eng::Behaviour {
public:
    static constexpr float kTripSeconds = 1.0f;

    eng::Handle<eng::Transform> startPoint;
    eng::Handle<eng::Transform> endPoint;
    std::vector<eng::Handle<eng::GameObject>> pathNodes;
    float xBending = 0.1f;
    float yBending = 0.2f;
    bool isTriggered = false;
    bool isStarted = false;

    // The start point follows the pointer from the next frame, and the path starts.
    void EnableTrigger() { isTriggered = true; }
    void EnablePath();
    void DisablePath();
    void DisablePath(bool clearMem);
    void AddPathNode(float timeOffset);

    float space() const { return _space; }

protected:
    void Update() override;
    // The node tweens call back into this path; they end with it.
    void OnDestroy() override { HideNodes(); }

private:
    void HideNodes();

    float _space = 0.0f;
};

#pragma once
// A reflection probe: the picture of its surroundings that shiny materials nearby reflect.
// Our renderer draws no reflections, so a probe shows nothing on screen; what it keeps is the
// record of its re-renders. A re-render asked for is taken at the end of the frame it was asked
// in, so it sees the skybox and ambient light as the frame leaves them, as a probe rendered by
// the engine between frames would.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Material;

class ReflectionProbe final : public Behaviour {
public:
    struct Capture {
        int renderId = 0;
        int frame = 0;  // the frame it was taken at the end of
        std::shared_ptr<Material> skybox;
        Color ambientLight;
    };

    Vector3 size{10, 10, 10};

    // Asks for a re-render; returns its id (from 1), which IsFinishedRendering answers for.
    int RenderProbe();
    bool IsFinishedRendering(int renderId) const;
    // The re-renders taken, oldest first.
    const std::vector<Capture>& captures() const { return captures_; }
    int renderCount() const { return static_cast<int>(captures_.size()); }

protected:
    void LateUpdate() override;

private:
    void Take();
    int nextId_ = 1;
    std::vector<int> pending_;
    std::vector<Capture> captures_;
};

}  // namespace eng

#pragma once
// Scene objects that could be simplified at low quality, listed for the map loader to clear.
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Renderer.h"

enum class QaulityControlType { Object, MeshRenderer, SkinnedMeshRenderer };

class ObjectQualityReducer final : public eng::Behaviour {
public:
    static inline std::vector<ObjectQualityReducer*> objectToControl;
    QaulityControlType qualityControlType = QaulityControlType::Object;
    bool isReverseForLowQuality = false;
    eng::Handle<eng::MeshRenderer> render;
    eng::Handle<eng::Component> skinnedRender;

    // Empties the list before a scene loads; a failure is logged, never thrown.
    static void ClearControl();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { objectToControl.clear(); });
};

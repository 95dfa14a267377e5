#pragma once
// The loading floor: a full-screen cover with the area's landscape picture, shown while a scene
// changes and lifted once the new map is set up.
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"

class UILoadingManager final : public eng::Behaviour {
public:
    static UILoadingManager* instance;
    static constexpr float kHideDelay = 0.685f;

    eng::Handle<eng::Animator> AniController;
    eng::Handle<eng::Image> landscapeImage1;
    // The floor's display canvas; the resolution manager refits the fitting component it carries.
    eng::Handle<eng::GameObject> display;

    void EnableLoadingFloor();
    void DisableLoadingFloor();
    // The landscape picture of an area: "Maps/Landscape_8000AA" or its dark form.
    static std::string LandscapePath(int area, bool dark);
    bool floorShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

namespace map_content {
// The loading floor under `parent`: a screen canvas with the cover, the picture and its label.
UILoadingManager* BuildLoadingFloor(eng::Transform* parent);
}  // namespace map_content

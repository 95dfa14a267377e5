#pragma once
// The home screen's area backdrop: the 3D landscape of the shown area under a folder of its own
// and a flat picture of it, one area at a time. Other pages read `currentArea` to paint the same
// picture behind themselves.
#include <string>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Graphic.h"

class QV_MapLandscape final : public eng::Behaviour {
public:
    static inline QV_MapLandscape* instance = nullptr;
    // Takes "Fast" when a run starts and the pager's page triggers "1" to "5".
    eng::Handle<eng::Animator> AniController;
    // Parent of the 3D landscape copy.
    eng::Handle<eng::GameObject> landscape3DFolder;
    // The 3D landscape copy shown now, or none.
    eng::Handle<eng::GameObject> currentLandscape;
    // The flat picture of the area.
    eng::Handle<eng::Image> landscapeImage1;
    int currentArea = 1;
    // Set when the backdrop is shown and cleared by each load; kept for the scene's controls.
    bool force = false;

    // The template and sprite path of an area's landscape in a mode: both modes name the
    // landscape by the area's normal map id, the mode picks the folder.
    static std::string LandscapePath(int area, bool dark);

    // Loads and shows the area's landscape in the current mode. A landscape that cannot be
    // loaded leaves the one shown before in place; returns whether the area is shown now.
    bool InitLand(int area);

    // The layer the landscape copies are drawn on, seen only by the backdrop's own camera.
    static int LandscapeLayer();

protected:
    void Awake() override { instance = this; }
    void OnEnable() override;
    // The 3D folder stands apart from the interface and goes with the backdrop.
    void OnDestroy() override;

private:
    // The hero standing on a new copy of the backdrop.
    static void AddHero(eng::GameObject& landscape);
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

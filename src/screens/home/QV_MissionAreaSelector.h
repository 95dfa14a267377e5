#pragma once
// The area selector over the missions page: steps through the areas of the current mode one by
// one with each area's name, description and picture, marks the areas not reached yet as locked
// (naming the area to clear first) and confirms a reached area as the one the page opens.
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Graphic.h"
#include "data/text/FontPro.h"

class QV_MissionAreaSelector final : public eng::Behaviour {
public:
    static constexpr const char* kFallbackClip = "MissionPanel_Fallback";
    static constexpr int kLockedTextId = 2009;
    static constexpr int kLastAreaTextId = 210061;

    // Its default clip plays on each shown area; "MissionPanel_Fallback" closes the panel.
    eng::Handle<eng::Animation> animations;
    // The lock overlay, shown on a locked area.
    eng::Handle<eng::GameObject> lockedPart;
    eng::Handle<eng::GameObject> lockedPart2;
    eng::Handle<FontPro> lockedLabel;
    // The picture of the area shown before, and the one of a locked area.
    eng::Handle<eng::Image> LockedLandscapeImage1;
    eng::Handle<eng::Image> LockedLandscapeImage2;
    // The confirm button; shown only on a reached area.
    eng::Handle<eng::GameObject> selectButton;
    eng::Handle<FontPro> areaIdLabel;
    eng::Handle<FontPro> areaName;
    eng::Handle<FontPro> areaDescription;
    eng::Handle<eng::GameObject> prevButton;
    eng::Handle<eng::GameObject> nextButton;
    // The area the missions page shows.
    int selectedMapId = 0;
    // The area shown before the current one.
    int lastMapId = 0;
    // The area shown now.
    int currentMapId = 0;

    // Opens the panel on an area.
    void ShowInit(int area);
    // Shows one area.
    void Show(int area);
    void ClickNext();
    void ClickPrev();
    void ConfirmEnter();
    // Plays the closing clip.
    void Fallback();
    // Hides the panel's object (the end of the closing clip).
    void DisableObject();

    // The last area of the current mode.
    static int LastArea();
    // Whether the current mode's records hold the area.
    static bool IsReached(int area);

protected:
    // The closing clip ends by calling DisableObject.
    void Awake() override;
};

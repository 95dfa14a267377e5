#pragma once
// The resume page: offered on the first home visit of a program run when the profile keeps the
// snapshot of an interrupted run; it shows the area (or the tower) and the stage reached, and
// lets the player continue that run or drop it.
#include <string>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class FontPro;

class ResumeMissionManager final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/Battle/ResumeMissionPanel";
    static constexpr const char* kCloseClip = "ResumeMissionPanel_Off";
    static constexpr float kCloseSeconds = 0.35f;
    // The page's own texts: its title, its two buttons and the tower caption.
    static constexpr int kTitleTextId = 210090;
    static constexpr int kContinueTextId = 210091;
    static constexpr int kDropTextId = 210092;
    static constexpr int kTowerTextId = 210093;
    static constexpr int kAreaTextId = 2101;
    static constexpr int kDarkAreaTextId = 210023;
    static constexpr int kStageTextId = 2105;

    static void RegisterTemplate();
    // The live page, made from its template when there is none (a page being destroyed counts
    // as none).
    static ResumeMissionManager* instance();

    eng::Handle<FontPro> areaTxt;
    eng::Handle<FontPro> darkAreaTxt;
    eng::Handle<FontPro> unlimitedTxt;
    eng::Handle<FontPro> floorTxt;
    eng::Handle<eng::Image> landscapeImage1;
    eng::Handle<eng::Animation> animationhere;
    eng::Handle<eng::GameObject> bg;
    eng::Handle<eng::GameObject> particle;
    eng::Handle<eng::GameObject> darkBg;
    eng::Handle<eng::GameObject> darkParticle;
    eng::Handle<eng::Button> continueButton;
    eng::Handle<eng::Button> dropButton;

    // Fills the page from the profile's snapshot, when there is one, and shows the banner ad.
    void ShowPage();
    // Bound to the continue button: the start page continues the saved run.
    void ContinueMission();
    // Bound to the drop button: the saved run is deleted and the missions page comes back.
    void ClosePage();

    // Whether one of the buttons has been pressed; the page is on its way out.
    bool closing() const { return closing_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // A second press while the page closes would start or drop the run twice.
    bool BeginClosing();
    void CloseAfterPress();

    bool closing_ = false;
};

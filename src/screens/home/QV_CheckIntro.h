#pragma once
// The intro blocker as the missions page calls it: made from its template when none exists, and
// told when the start button was pressed. Its guidance overlays are not there yet, so the press
// closes nothing.
#include "platform/Engine.h"

class QV_CheckIntro final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_IntroBlocker";
    static void RegisterTemplate();
    // The live blocker, made from its template when none exists.
    static QV_CheckIntro* instance();

    // Closes every guidance of the blocker once a run is started.
    void AfterClickStartButton();
    // How many starts the blocker was told of.
    int startPresses = 0;
    // The draw page of the shop's chest was closed: the intro's draw step is over. Its guidance
    // is not there yet, so the blocker only counts the closes.
    void AfterDrawGemGear() { ++drawGemGearCloses; }
    int drawGemGearCloses = 0;
    // The start-of-home checks hand the intro over to the blocker below step 8. Its overlays
    // are not there yet, so it only counts the hand-overs.
    void SetUp() { ++setUps; }
    int setUps = 0;
    // The welcome pack was collected: the intro moves on to step 1 (saved), so the pack is
    // offered once.
    void OnClickGetWelcomePack();

protected:
    void OnDestroy() override;
};

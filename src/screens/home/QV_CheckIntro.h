#pragma once
// The intro blocker: a new player is led over the home screen one control at a time. The step
// reached is the profile's userIntroStep; the blocker shows the guide overlay that the step calls
// for (the screen dimmed but for the one control, a hand and a line of text), and the guided tap
// moves the step on and saves it. It removes itself when no guided step is due. A second guide,
// started by the pet-unlock popup, leads through unlocking and equipping the first pet.
#include <array>
#include <string>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/RectTransform.h"

class QV_CheckIntro final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_IntroBlocker";
    // The area title of the first-run layout: "Your first battle".
    static constexpr int kFirstBattleText = 3328;
    // The steps: a new profile, the guided taps 1 to 5, the guide finished, the home complete.
    static constexpr int kNewPlayerStep = -11;
    static constexpr int kLastStep = 9;
    static constexpr int kGuideDoneStep = 6;
    static constexpr int kHomeCompleteStep = 8;
    static constexpr int kBlockCount = 16;
    // The pointer over the item at step 4: one grid cell in canvas units, from the top offset.
    static constexpr float kItemCell = 220.0f;
    static constexpr float kItemTop = 200.0f;
    static constexpr float kItemStepDelay = 0.5f;
    static constexpr const char* kStartButtonSprite = "QVProject/IntroBlocker/StartButton";

    static void RegisterTemplate();
    // The live blocker, made from its template when none exists.
    static QV_CheckIntro* instance();
    // The live blocker, or null (nothing is made).
    static QV_CheckIntro* Live();
    // Where an interrupted guide starts again: a negative step from the new profile's, a broken
    // off tap from the start of its part (1 or 3); 0 and from 6 on as they are.
    static int NormalisedStep(int step);

    // ---- fields, set in the template ----
    // The guide overlays by index: 0 the first-run layout, 1 to 5 the steps, 6 back to the main
    // page, 7 the events door, 8 to 15 the pet guide.
    std::array<eng::Handle<eng::GameObject>, kBlockCount> block;
    // The hand over the item at step 4, placed by the grid cell itemVec2 (column, row).
    eng::Handle<eng::RectTransform> itemObj;
    eng::Vector2 itemVec2{};
    // The start button's picture in the first-run layout.
    std::string startButtonImage;
    // The pet guide is running: while set the blocker stays.
    bool isPetTut = false;

    // EveryStart, then CheckIntro.
    void SetUp();
    // Normalises the step and saves it (with a delay).
    void EveryStart();
    // Shows the overlay the step calls for, or removes the blocker when none is due.
    void CheckIntro();
    void CloseAllIntro();
    // Shows one overlay (the others stay as they are).
    void ShowBlock(int index);
    bool BlockShown(int index) const;

    // ---- the guided taps, in the order a new player meets them ----
    void OnClickGetWelcomePack();
    void ClickShopButton();
    void DrawGemGear();
    void AfterDrawGemGear();
    void ClickGearButton();
    void PressItem();
    void AfterClickItemButton();
    void ClickEquipButton();
    // ---- other taps ----
    void ClickMainPageButton();
    void ClickEventButton();
    void ClickDrawTreasureBoxButton();
    void OnClickMissionStart();
    void AfterClickStartButton();
    void PressOption();
    // ---- the pet guide ----
    void ClickAfterPetEquipButton();
    void ClickAfterPet_PetButton();
    void ClickAfterPet_SelectPet();
    void ClickAfterPet_UnlockPet();
    void ClickAfterPet_EquipPet();
    void ClickAfterPet_ClosePet();
    void ClickAfterPet_MainPage();
    // The last overlay of the pet guide was tapped: the guide ends and the blocker goes when no
    // other step is due.
    void FinishPetGuide();

    // What other pages told the blocker, counted over the life of a world (the blocker itself
    // may be removed and made again in between).
    static inline int setUps = 0;
    static inline int startPresses = 0;
    static inline int drawGemGearCloses = 0;

protected:
    void Awake() override { lastStep_ = Step(); }
    // The step moved on outside the blocker (a profile loaded over this one, a tool that skips
    // the intro): the overlay shown belongs to a step no longer reached, so the step is checked
    // again.
    void Update() override;
    void OnDestroy() override;

private:
    int lastStep_ = 0;
    // The step 4 layout, run 0.5 s after the step's CheckIntro.
    void ShowItemStep();
    void Remove();
    void SaveStep(int step);
    static int Step();
    void FirstRunLayout();

    static inline const bool reset_ = eng::StaticReset::Add([] {
        setUps = 0;
        startPresses = 0;
        drawGemGearCloses = 0;
    });
};

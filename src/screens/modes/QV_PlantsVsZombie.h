#pragma once
// Plants versus zombies: one arena seen from a fixed side camera that the player slides sideways;
// the hero is not on the field. The player places models by pulling cards out of the build list,
// and the cut-grass stream sends its zombies, one a second from a random lane, at the model of
// their lane. The stream stops for good at 50 living zombies; the arena has no end of its own and
// pays nothing.
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/EventData.h"
#include "screens/modes/QV_BuildModelData.h"
#include "screens/modes/QV_CutGrassManager.h"

class QV_PlantsVsZombie final : public ZombieStreamMode {
public:
    static QV_PlantsVsZombie* instance;
    // a lane's zombie notices what comes within this of it
    static constexpr float kDetectRange = 10.0f;

    // the model each lane's zombies walk at: entry k belongs to spawning point k
    std::vector<eng::Handle<QV_BuildModelData>> objTarget;

    eng::Routine InitMission() override;
    void CheckMissionResult() override;
    void PrepareMission() override;
    void AwakeMission() override {}
    bool HasHumanError() override;
    void RefreshMissionProgress(QuestType, int) override {}

protected:
    void Aim(DetectorHandler& zombie, int point) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HideHero();
    // what the arena hid and shows again when it goes
    eng::Handle<eng::GameObject> hiddenCamera_, hiddenStick_, hiddenHero_;
};

// Slides the main camera sideways with a drag on the full-screen area it sits on.
class QV_PZDragCamera final : public eng::Behaviour, public eng::IDragHandler {
public:
    static constexpr float kUnitsPerPixel = 0.025f;
    static constexpr float kLimit = 7.0f;

    // Where the camera's x goes from `x` for a drag's horizontal delta.
    static float Slide(float x, float deltaX);

    void OnDrag(const eng::PointerEventData& eventData) override;
};

#pragma once
// The exit portal of a battle room and the stage change it leads to: the portal decides between
// the result page and the next stage; the stage change pauses the battle, fades to white, has
// the mode handler prepare the next stage and fades back once that stage stands.
#include <string>
#include <vector>

class BattleBase;

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Canvas.h"

class QV_TeleportMaster final : public eng::Behaviour {
public:
    static QV_TeleportMaster* instance;
    static bool isTeleporting;

    eng::Handle<eng::CanvasGroup> whiteGroup;
    eng::Handle<eng::GameObject> stageGroup;
    // The texts of the stage progress and stage number labels.
    std::string stageProgress;
    std::string stageNumber;

    void StartTeleportStage();
    void FinishTeleport();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TakeStageStartSnapshot();
    void ApplyNoGetHitBonuses(BattleBase& mode);
};

class QV_Teleport final : public eng::Behaviour {
public:
    bool locker = true;
    eng::Handle<eng::GameObject> blocker;
    eng::Handle<eng::Collider> triggerBox;

    void ShowTeleport();
    void HideTeleport();

    // The portals active and enabled now and not being destroyed, in the order their objects were
    // made, so that whoever looks for the way on need not search the whole room every frame.
    static std::vector<QV_Teleport*> Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    static std::vector<QV_Teleport*>& EnabledList();
};

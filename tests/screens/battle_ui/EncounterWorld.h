#pragma once
// A cleared room of a main-mode run with an encounter to meet: the hub with a hero tagged
// "Player" (a trigger body that can walk into a character), a mode handler that counts the
// gate's openings, the experience meter and a profile that keeps the run's snapshot.
#include <string>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "support/ProfileWorld.h"

namespace encounter_testing {

class GateCountingMode final : public BattleBase {
public:
    int gates = 0;
    void OpenGateToNextStage() override { ++gates; }
    eng::Routine InitMission() override { co_return; }
    void CheckMissionResult() override {}
    bool HasHumanError() override { return false; }
    void RefreshMissionProgress(QuestType, int) override {}
};

struct EncounterWorld {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;
    BattleManager* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    GateCountingMode* mode = eng::GameObject::Create("Mode")->AddComponent<GateCountingMode>();
    QV_BattleExpMeter* meter = eng::GameObject::Create("ExpMeter")->AddComponent<QV_BattleExpMeter>();
    DetectorHandler* hero = MakeWalker("Hero", "Player")->AddComponent<DetectorHandler>();

    explicit EncounterWorld(float maxHp = 1000) {
        hub->player = hero;
        hero->SetMaxHp(maxHp);
        hero->currentHp = maxHp;
        pw.profile->userIntroStep = 8;
        tw.RunFrames(1);
    }

    // A body that sets off triggers, 10 m away from the room's middle.
    static eng::GameObject* MakeWalker(const char* name, const char* tag) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->set_tag(tag);
        go->transform()->SetPosition({10, 0, 0});
        auto* body = go->AddComponent<eng::CapsuleCollider>();
        body->set_center({0, 1, 0});
        body->set_height(2);
        body->set_radius(0.35f);
        go->AddComponent<eng::Rigidbody>()->set_isKinematic(true);
        return go;
    }
    // Walks `walker` onto the room's middle, where the character stands.
    void WalkIn(eng::GameObject* walker) {
        walker->transform()->SetPosition({0, 0, 0.3f});
        tw.RunFrames(3);
    }
    void WalkIn() { WalkIn(hero->gameObject()); }
    bool LoggedNotBuilt(const std::string& path) { return tw.log().Contains(path + " is not built yet"); }
};

}  // namespace encounter_testing

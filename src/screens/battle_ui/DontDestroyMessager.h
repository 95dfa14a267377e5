#pragma once
// The holder of the persistent battle HUD: one for the program's life (a later copy removes
// itself). It shows and hides the HUD group when the battle says so, and each time resets the
// HUD's parts for the battle to come: the experience and coin meters, the emblem button, the
// jump-attack button and the panel of the mode being played. When the boss falls it swaps the
// boss bar for the experience meter.
#include <string>

#include "platform/Engine.h"
#include "platform/ui/UiEvent.h"

class QV_SpecialMagicSkill;
class QV_JumpAttackEnableButton;
class QV_MazeMiniMapManager;
class QV_UnlimitedTowerBattleUI;
class QV_FishGameBattleUI;
class BattleManager;
class DetectorHandler;

class DontDestroyMessager final : public eng::Behaviour {
public:
    static DontDestroyMessager* instance;

    // A shader kept on the object for the HUD's fades; nothing reads it.
    std::string _transparentShader;
    // The whole battle HUD; it carries the clips "FadeOut025s" and "FadeIn025s".
    eng::Handle<eng::GameObject> battleUI_Group;
    // The HUD's parts it resets; when one is not set the part's live instance is used.
    eng::Handle<QV_SpecialMagicSkill> specialMagicSkill;
    eng::Handle<QV_JumpAttackEnableButton> jumpAttackButton;
    eng::Handle<QV_MazeMiniMapManager> mazeMiniMap;
    eng::Handle<QV_UnlimitedTowerBattleUI> towerBattleUI;
    eng::Handle<QV_FishGameBattleUI> fishGameBattleUI;
    // Raised at every showing or hiding: the experience and coin meters start a new battle
    // (each meter of the HUD listens while it lives).
    eng::UiEvent<> metersReset;

    // Shows or hides the HUD, then resets its parts and picks the mode's panel either way.
    void SetBattleUIGroup(bool enabled);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ResetMeters();
    // The boss fell: its bar makes way for the experience meter.
    static void BossDown();
    // Listens to the battle hub of the moment, and to a new one when the hub changes.
    void Listen();
    void StopListening();

    eng::Handle<BattleManager> heardHub_;
    int listener_ = 0;
    int bossListener_ = 0;
};

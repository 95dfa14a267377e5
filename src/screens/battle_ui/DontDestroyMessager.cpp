/*
 * Keeps one battle HUD across scene loads and readies its parts whenever the battle shows or hides
 * it. Awake claims the single slot, Start hides the group, and Listen, run from Start and on each
 * Update, keeps two listeners on the current BattleManager. One event leads to SetBattleUIGroup,
 * the other to BossDown. The instance checks keep a surplus copy from acting.
 */
#include "screens/battle_ui/DontDestroyMessager.h"

#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_CoinMeter.h"

#include "battle/session/BattleEvents.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/skills/QV_JumpAttackEnableButton.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"
#include "screens/modes/QV_FishGameBattleUI.h"
#include "screens/modes/QV_MazeMiniMapManager.h"
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"

DontDestroyMessager* DontDestroyMessager::instance = nullptr;

namespace {

const bool kReset = eng::StaticReset::Add([] { DontDestroyMessager::instance = nullptr; });

// The assigned part wins over the live instance. Both can be missing, so callers still test the
// result.
template <class T>
T* PartOr(const eng::Handle<T>& part, T* live) {
    return part ? part.get() : live;
}

template <class T>
void ShowPanel(const eng::Handle<T>& part, bool shown) {
    if (T* panel = PartOr(part, T::instance)) panel->Show(shown);
}

}  // namespace

void DontDestroyMessager::Awake() {
    if (instance && instance != this) {
        // the program keeps the first HUD; a copy made by a later load goes at once
        eng::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    // Only a root object can be kept across loads by itself; under a parent, the HUD lives as long
    // as that parent.
    if (!transform()->parent()) eng::Object::DontDestroyOnLoad(gameObject());
}

void DontDestroyMessager::Start() {
    // A copy rejected in Awake may still get here before it is gone, and must not hide its group
    // or start listening.
    if (instance != this) return;
    // hidden once every part of the group has woken and registered itself
    if (battleUI_Group) battleUI_Group->SetActive(false);
    Listen();
}

void DontDestroyMessager::Update() { Listen(); }

void DontDestroyMessager::OnDestroy() {
    StopListening();
    if (instance == this) instance = nullptr;
}

void DontDestroyMessager::Listen() {
    if (instance != this) return;
    BattleManager* hub = BattleManager::instance;
    // Listen runs every frame, so an unchanged hub has to return here; otherwise the listeners
    // would be removed and added again each time.
    if (hub == heardHub_.get()) return;
    StopListening();
    if (!hub) return;
    eng::Handle<DontDestroyMessager> self = this;
    listener_ = hub->events().battleUIGroupShown.AddListener([self](bool shown) {
        if (self) self->SetBattleUIGroup(shown);
    });
    bossListener_ = hub->events().bossDefeated.AddListener([self](const DetectorHandler&) {
        if (self) BossDown();
    });
    heardHub_ = hub;
}

void DontDestroyMessager::StopListening() {
    // The listener ids belong to the hub that issued them, so they are removed there and not from
    // the current one. If that hub is gone, only the fields are cleared.
    if (BattleManager* hub = heardHub_.get()) {
        hub->events().battleUIGroupShown.RemoveListener(listener_);
        hub->events().bossDefeated.RemoveListener(bossListener_);
    }
    heardHub_ = nullptr;
    listener_ = 0;
    bossListener_ = 0;
}

void DontDestroyMessager::BossDown() {
    // the boss's bar goes and the battle level's meter takes its place again
    BattleScreens& screens = BattleScreens::Get();
    screens.ShowBossHpBar(false);
    screens.ShowExpMeter(true);
}

void DontDestroyMessager::ResetMeters() {
    if (QV_BattleExpMeter::instance) QV_BattleExpMeter::instance->ResetData();
    if (QV_CoinMeter::instance) QV_CoinMeter::instance->ResetData();
    metersReset.Invoke();
}

void DontDestroyMessager::SetBattleUIGroup(bool enabled) {
    if (battleUI_Group && battleUI_Group->activeSelf() != enabled) battleUI_Group->SetActive(enabled);
    // the rest runs whether the group changed or not: every battle starts with fresh parts
    ResetMeters();
    if (QV_SpecialMagicSkill* emblem = PartOr(specialMagicSkill, QV_SpecialMagicSkill::instance)) emblem->SetIcon();
    if (QV_JumpAttackEnableButton* jump = PartOr(jumpAttackButton, QV_JumpAttackEnableButton::instance))
        jump->gameObject()->SetActive(false);
    ShowPanel(mazeMiniMap, false);
    ShowPanel(towerBattleUI, false);
    ShowPanel(fishGameBattleUI, false);
    // All three panels were hidden just above, so a change of mode cannot leave the former panel
    // up. Without a manager the mode is None and no panel opens.
    const MultiPlayMode mode = BattleManager::instance ? BattleManager::instance->CurrentGameMode : MultiPlayMode::None;
    switch (mode) {
        case MultiPlayMode::Maze: ShowPanel(mazeMiniMap, true); break;
        case MultiPlayMode::UnlimitedTower: ShowPanel(towerBattleUI, true); break;
        case MultiPlayMode::FishGame: ShowPanel(fishGameBattleUI, true); break;
        default: break;
    }
}

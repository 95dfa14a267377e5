/*
 * Shows floating notices, refreshes the hero's weapons and switches the battle interface on and
 * off. The live component is published through a static pointer, set in Awake and cleared in
 * OnDestroy. The hero is looked up through BattleManager on each call, and steps that need one are
 * skipped when there is none. Visibility is spread over the scene's base group, the joystick
 * canvas and the battle interface group, the last reached by an event.
 */
#include "screens/ui/InterfaceManager.h"

#include <charconv>

#include "battle/session/BattleEvents.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/MapManager.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "platform/core/StaticReset.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserWarrior.h"

InterfaceManager* InterfaceManager::instance = nullptr;

namespace {

const bool kReset = eng::StaticReset::Add([] { InterfaceManager::instance = nullptr; });

DetectorHandler* Hero() { return BattleManager::instance ? BattleManager::instance->player.get() : nullptr; }

// Calls SetActive only on a real change, and accepts an empty handle.
void Show(const eng::Handle<eng::GameObject>& group, bool shown) {
    if (group && group->activeSelf() != shown) group->SetActive(shown);
}

// The battle's interface group outlives the scene; it hears through the running battle.
void ShowBattleUIGroup(bool shown) {
    if (BattleEvents* events = BattleEvents::Current()) events->battleUIGroupShown.Invoke(shown);
}

}  // namespace

void InterfaceManager::Awake() {
    (void)kReset;
    instance = this;
}

// If a newer component has taken over the pointer in Awake, the comparison keeps the older one's
// destruction from clearing it.
void InterfaceManager::OnDestroy() {
    // a destroyed interface is never called into
    if (instance == this) instance = nullptr;
}

void InterfaceManager::PlayerMessage(const std::string& text, eng::Color color) { PlayerMessage(text, color, 0, false); }

void InterfaceManager::PlayerMessage(const std::string& text, eng::Color color, float addTime, bool needPunch) {
    DetectorHandler* hero = Hero();
    if (!hero) return;
    // The notice is placed 1.5 units above the hero's position at the time of the call.
    PlayerMessage(text, color, hero->transform()->position() + eng::Vector3::up() * 1.5f, addTime, needPunch);
}

void InterfaceManager::PlayerMessage(const std::string& text, eng::Color color, eng::Vector3 position, float,
                                     bool needPunch) {
    if (PSEffectManager* effects = PSEffectManager::instance)
        effects->TextEffect(text, color, position, needPunch ? 1.2f : 1.0f);
}

void InterfaceManager::OtherMessage(const std::string& text, eng::Color color, eng::Vector3 position) {
    eng::Vector3 at = position + eng::Vector3::up();
    // The random sideways shift keeps notices raised at one position from landing on the same
    // spot.
    at.x += eng::Random::Range(-1.0f, 1.1f);
    PlayerMessage(text, color, at, 0, false);
}

void InterfaceManager::InitPlayer() {
    DetectorHandler* hero = Hero();
    if (!hero) return;
    hero->RefreshWeaponAndEqiupmentAbilities(false);
    if (hero->weaponList.empty() || !hero->weaponList.front()) {
        // a hero without battle weapons keeps the hand it has rather than failing the map start
        eng::Log::Error("The hero has no battle weapon to put in hand");
        return;
    }
    if (BodyNode* body = hero->bodyNode()) body->ChangeWeaponVisual(hero->weaponList.front()->itemId);
}

// Rebuilds each weapon from its static content, then from the saved gear, and lastly brings the
// hand into line if asked.
void InterfaceManager::RefreshInterfaceWeaponDurability(bool isChangeWeapon) {
    DetectorHandler* hero = Hero();
    if (!hero) return;
    UserWarrior* warrior = StaticHelper::GetCurrentWarrior();
    for (const std::shared_ptr<GameWeapon>& weapon : hero->weaponList) {
        if (!weapon) continue;
        // Static content goes back first and the saved copy is laid over it; in the reverse order
        // it could overwrite the saved values.
        weapon->SetBackStaticContent();
        if (warrior) {
            auto saved = warrior->warriorGearSlot.find(weapon->bagId);
            if (saved != warrior->warriorGearSlot.end() && saved->second && saved->second->itemType == ItemType::Weapon)
                weapon->copyFrom(saved->second.get());
        }
        // The hand follows the front of the list, not the weapon of this pass, and changes only
        // when the right hand shows a different id.
        BodyNode* body = hero->bodyNode();
        const std::shared_ptr<GameWeapon>& first = hero->weaponList.front();
        if (isChangeWeapon && body && body->weaponRight && first && body->weaponRight->weaponId != first->itemId)
            body->ChangeWeaponVisual(first->itemId);
    }
}

void InterfaceManager::SetJoystickCanvas(bool enabled) {
    if (UI_JoystickHolder* holder = UI_JoystickHolder::instance; holder && holder->mainCanvas)
        holder->mainCanvas->set_enabled(enabled);
}

void InterfaceManager::SetHeroStopShooting(bool stop) {
    if (DetectorHandler* hero = Hero()) hero->stopShooting = stop;
}

void InterfaceManager::EnableBattleMainUI() {
    Show(uiBaseGroup, true);
    SetJoystickCanvas(true);
    SetHeroStopShooting(false);
}

void InterfaceManager::DisableBattleMainUI(bool) {
    Show(uiBaseGroup, false);
    SetHeroStopShooting(true);
    SetJoystickCanvas(false);
}

// Does more than undo HideAllMainUI: it also shows the base group and lets the hero shoot, so it
// ends a DisableBattleMainUI as well.
void InterfaceManager::ResumeAllMainUI(bool) {
    EnableBattleMainUI();
    ShowBattleUIGroup(true);
    SetJoystickCanvas(true);
}

// Leaves the base group and the hero's shooting as they are, unlike DisableBattleMainUI.
void InterfaceManager::HideAllMainUI(bool) {
    ShowBattleUIGroup(false);
    SetJoystickCanvas(false);
}

void InterfaceManager::ConfirmJumpFloor() {
    if (!floorinput) return;
    const std::string& text = floorinput->text();
    int floor = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), floor);
    // The whole text must be one positive number. "12" passes; "12a" stops before the end, an
    // empty text or one too large for an int sets the error, and "0" fails the last test.
    if (error != std::errc() || end != text.data() + text.size() || floor <= 0) {
        // the panel stays open so the number can be corrected
        eng::Log::ErrorF("'{0}' is not a floor number", text);
        return;
    }
    if (MapManager::instance) MapManager::instance->TeleportFloor(floor);
    Show(jumpFloorPanel, false);
}

#pragma once
// The relay that interface animations call from their events: page steps and interface sounds.
#include "platform/Engine.h"

class QV_AniReflector final : public eng::Behaviour {
public:
    // Lets the shop page's draw buttons work again (nothing outside the home scene).
    void ShowShopBtn();
    // Ends the open revive popup (its count-down ran out).
    void ReviveEnd();
    // The result page's reveal: the pause for the experience fill and the call for the loot.
    void FailedResult_Pause();
    void PlayLootResult();
    void DisableWeaponDetection() {}
    void SetSprintAttackFalse() {}

    void PlayGetThing();
    void PlayWeaponLevelUp();
    void PlayChangeRune();
    void PlayCloseMenu();
    void PlayGameOverCountDow();
    void PlayTouchFloor();
    void PlayOpenBox();
    void PLayBoxReach();

protected:
    void Awake() override;
};

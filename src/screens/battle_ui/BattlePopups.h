#pragma once
// The battle's encounter popups as the stage change sees them: each is open while its flag is
// set.
#include "platform/core/StaticReset.h"
// the in-battle popup that freezes the fight is a component of its own
#include "screens/battle_ui/SuperInGameUI.h"

#define BRIVANE_BATTLE_POPUP(Name)                                                             \
    class Name {                                                                               \
    public:                                                                                    \
        static inline bool showing = false;                                                    \
                                                                                               \
    private:                                                                                   \
        static inline const bool reset_ = eng::StaticReset::Add([] { showing = false; });      \
    };

BRIVANE_BATTLE_POPUP(QV_HealOrPower)
BRIVANE_BATTLE_POPUP(QV_StartReward)
BRIVANE_BATTLE_POPUP(QV_LifeForPower)
BRIVANE_BATTLE_POPUP(QV_MasterSeeAds)
BRIVANE_BATTLE_POPUP(QV_Merchant)
BRIVANE_BATTLE_POPUP(QV_MasterHeal)

#undef BRIVANE_BATTLE_POPUP

#pragma once
// The battle's encounter popups as the stage change sees them: each is open while its flag is
// set.
#include "screens/battle_ui/QV_HealOrPower.h"
#include "screens/battle_ui/QV_LifeForPower.h"
#include "screens/battle_ui/QV_MasterHeal.h"
#include "screens/battle_ui/QV_MasterSeeAds.h"
#include "screens/battle_ui/QV_Merchant.h"
#include "screens/battle_ui/QV_StartReward.h"
// the in-battle popup that freezes the fight is a component of its own
#include "screens/battle_ui/SuperInGameUI.h"

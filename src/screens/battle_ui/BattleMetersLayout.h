#pragma once
// The objects of the battle HUD's experience meter and coin counter, drawn from plain quads and
// labels, for the persistent HUD to place under its full-screen root. Both hang from the top
// edge of the parent (the meter in the middle, the counter at the left), sized for the
// narrowest window the game runs in, so they fit a 16:9 landscape and a portrait window alike.
#include "platform/Engine.h"

class QV_BattleExpMeter;
class QV_CoinMeter;

// The meter with its `block`, `display`, `animationObject`, `timerLabel`, `timerIconLabel`,
// `enemyLabel`, `lvLabel` and `expBar`; the timer and enemy counter start hidden.
QV_BattleExpMeter* BuildExpMeter(eng::Transform* parent);
// The counter with its `coinLabel`, `CoinIcon` and `FlyCoin_Pf`, showing "0".
QV_CoinMeter* BuildCoinMeter(eng::Transform* parent);

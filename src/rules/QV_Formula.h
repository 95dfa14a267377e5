#pragma once
// The static meta-game rules: the main power and add-on effects of pieces, and the effects of
// the passive talents.
#include "content/GameItem.h"
#include "rules/QV_PassiveType.h"

class QV_Formula {
public:
    // The number a piece adds to its statistic, by kind, code, rarity and level, raised by the
    // equipment-power talent. 0 for no piece and for a kind or code with no table (logged once);
    // a rarity beyond the table reads the nearest row (NoRank as Worn, Heroic_1..3 as Heroic).
    static int Equip_MainPower(const GameItem* _gi);

    // Rebuilds the piece's main-statistic code and add-on list in place from the effect tables
    // and returns the same piece. Runes and items of no kind are left as they are.
    static GameItem* RefreshEffect(GameItem* _gi);

    static float PassiveEffect(QV_PassiveType _ask, int _lv);
    // The player's talent level, read from the current profile (0 without one).
    static int GetCurrentPassiveLv(QV_PassiveType _ask);
    static float GetCurrentPassiveEffect(QV_PassiveType _ask, int _adjust);
};

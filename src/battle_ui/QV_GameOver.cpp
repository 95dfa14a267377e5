/*
 * Counts game-over shows and flags that one has happened; the count can be reset alone, the static
 * reset clears both.
 */
#include "battle_ui/QV_GameOver.h"

#include "platform/core/StaticReset.h"

int QV_GameOver::countDead = 0;
bool QV_GameOver::showing = false;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_GameOver::countDead = 0;
    QV_GameOver::showing = false;
});
}

void QV_GameOver::ResetCountDead() { countDead = 0; }

void QV_GameOver::Show() {
    ++countDead;
    showing = true;
}

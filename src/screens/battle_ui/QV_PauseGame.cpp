#include "screens/battle_ui/QV_PauseGame.h"

#include "platform/core/StaticReset.h"

bool QV_PauseGame::isReset = false;

namespace {
const bool kReset = eng::StaticReset::Add([] { QV_PauseGame::isReset = false; });
}

#include "data/text/BazzarController.h"

#include "platform/core/StaticReset.h"

BazzarController* BazzarController::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] { BazzarController::instance = nullptr; });
}

bool BazzarController::GetBazzerTime() { return instance && instance->isBazzarTime; }

void BazzarController::Awake() { instance = this; }

// the mode belongs to the scene that held the controller, so it ends with it
void BazzarController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

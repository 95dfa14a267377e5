// The battle screen's boss bar registers itself while it lives.
#include "screens/battle_ui/QV_BossHpBar.h"
#include "platform/core/StaticReset.h"

QV_BossHpBar* QV_BossHpBar::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_BossHpBar::instance = nullptr;
});
}

void QV_BossHpBar::Awake() { instance = this; }

void QV_BossHpBar::OnDestroy() {
    if (instance == this) instance = nullptr;
}

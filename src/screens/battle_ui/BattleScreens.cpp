// The battle screen's boss bars register themselves while they live.
#include "screens/battle_ui/QV_BossHpBar.h"
#include "platform/core/StaticReset.h"

QV_BossHpBar* QV_BossHpBar::instance = nullptr;
QV_BossHpBar2* QV_BossHpBar2::instance = nullptr;

namespace {
const bool kReset = eng::StaticReset::Add([] {
    QV_BossHpBar::instance = nullptr;
    QV_BossHpBar2::instance = nullptr;
});
}

void QV_BossHpBar::Awake() { instance = this; }

void QV_BossHpBar::OnDestroy() {
    // A newer bar may already have claimed the slot in its own Awake, so only the registered bar
    // may clear it; otherwise the old bar's destruction would hide the new one from callers.
    if (instance == this) instance = nullptr;
}

void QV_BossHpBar2::Awake() { instance = this; }

void QV_BossHpBar2::OnDestroy() {
    if (instance == this) instance = nullptr;
}

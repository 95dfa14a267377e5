#pragma once
// The boss bar of the battle HUD, built from its template "Prefabs/UIShare/BossHpBar": a frame
// across the top of the screen with the boss bar's back, trailing fill, fill and damage number.
#include "platform/Engine.h"

class QV_BossHpBar;

namespace boss_hp_bar_layout {
inline constexpr const char* kTemplate = "Prefabs/UIShare/BossHpBar";
inline constexpr eng::Vector2 kSize{440.0f, 26.0f};
// Below the top edge of the screen.
inline constexpr float kTopOffset = -160.0f;
void RegisterTemplate();
}  // namespace boss_hp_bar_layout

// The boss bar placed at the top of `parent` (a HUD rectangle); its frame is shown.
QV_BossHpBar* BuildBossHpBar(eng::Transform* parent);

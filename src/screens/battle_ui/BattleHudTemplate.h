#pragma once
// The persistent battle HUD that the home scene's loader makes before the first run, kept for
// the program's life under the shared interface root. Anchored to the screen's edges and
// corners, it fits a wide landscape window and a tall portrait one alike.
//
//   BattleUI                        the holder (DontDestroyMessager)
//     battleUI_Group                the whole HUD: its canvas, fades and InterfaceManager
//       Display                     the display root (QV_BattleUI_Display), the interface's alpha
//         AnimationObject           what hides when the hero falls
//           CoinMeter, PauseButton, ExpMeter, BossHpBar
//         UIBaseGroup               the controls the battle switches off between maps
//           Joystick, QV_SpecialMagicSkill, QV_JumpAttackEnableButton
//         MazeMiniMap, UnlimitedTowerBattleUI, FishGameBattleUI   the modes' panels
#include "platform/Engine.h"

namespace battle_hud {

// The loader's name for the HUD, under "DontDestroy/".
inline constexpr const char* kSharedObjectName = "BattleUI";
inline constexpr const char* kTemplatePath = "DontDestroy/BattleUI";
inline constexpr const char* kFadeOutClip = "FadeOut025s";
inline constexpr const char* kFadeInClip = "FadeIn025s";
inline constexpr float kFadeSeconds = 0.25f;

// The names of the HUD's parts, each found by name under the HUD.
inline constexpr const char* kGroup = "battleUI_Group";
inline constexpr const char* kDisplay = "Display";
inline constexpr const char* kAnimationObject = "AnimationObject";
inline constexpr const char* kPauseButton = "PauseButton";
inline constexpr const char* kExpMeter = "ExpMeterPlace";
inline constexpr const char* kCoinMeter = "CoinMeterPlace";
inline constexpr const char* kBossHpBar = "BossHpBarPlace";
inline constexpr const char* kBaseGroup = "UIBaseGroup";
inline constexpr const char* kJoystick = "Joystick";
inline constexpr const char* kEmblemButton = "QV_SpecialMagicSkill";
inline constexpr const char* kJumpAttackButton = "QV_JumpAttackEnableButton";
inline constexpr const char* kMazeMiniMap = "MazeMiniMap";
inline constexpr const char* kTowerHud = "UnlimitedTowerBattleUI";
inline constexpr const char* kFishGameHud = "FishGameBattleUI";

// Registers the template (once; a second call changes nothing).
void RegisterTemplate();
// Builds the HUD on `root`.
void Build(eng::GameObject& root);

}  // namespace battle_hud

#pragma once
// The enemies' animator controllers, one per family, made in code. Each carries the states,
// parameters, state behaviours and clip events that the enemy controllers and their state
// behaviours name: idle, run and walk, the telegraphed melee and shot, the other action, the
// one-time skills, the hit reaction, death, the entrance, and the reset state that ends every
// action and plans the next decision.
#include <memory>
#include <string_view>

#include "platform/anim/AnimatorController.h"

namespace eng {
class Animator;
}

enum class EnemyAnimFamily {
    Melee = 0,   // soldiers: one or two quick swings
    Gunner = 1,  // shooters: a short aim and a volley
    Brute = 2,   // mini-bosses: heavy swings, shots, a roar and a skill at three quarters
    Boss = 3,    // bosses: triggers for attack, shot, jump and roar
    Flyer = 4,   // hovering shooters that carry a free-flying gun
};
inline constexpr int kEnemyAnimFamilyCount = 5;

namespace enemy_animators {

// The animator state that plays a spawned enemy's entrance; leaving it switches the AI on.
inline constexpr const char* kAppearState = "Appear";
// The state that ends every action: it clears the action flags and plans the next decision.
inline constexpr const char* kResetState = "Reset";

// The family's controller, built once and shared by every enemy of the family.
std::shared_ptr<eng::AnimatorController> Controller(EnemyAnimFamily family);
std::string_view FamilyName(EnemyAnimFamily family);
// Resets the trigger of that name; a controller whose flag of that name is a bool keeps it (the
// action's state takes the flag), and one without it is left alone.
void ResetTriggerIfPresent(eng::Animator& animator, std::string_view name);

}  // namespace enemy_animators

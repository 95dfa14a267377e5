#pragma once
// The zombie, boomer and shielded enemy templates under "Prefabs/Enemy/<id>", their animator,
// and the set-up that points the spawner's dark-buff hook and the death's dark-mode step at the
// dark buffs.
#include <memory>

#include "platform/anim/AnimatorController.h"

namespace zombie_templates {

inline constexpr int kZombieId = 64001;
inline constexpr int kBoomerId = 64002;
inline constexpr int kShieldedId = 64003;

// The zombie family's animator, shared by every zombie; the boomer's attack ends in its blast.
std::shared_ptr<eng::AnimatorController> ZombieController();
std::shared_ptr<eng::AnimatorController> BoomerController();

void RegisterTemplates();
// The templates; called once a world is up.
void Install();

}  // namespace zombie_templates

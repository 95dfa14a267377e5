#pragma once
// Puts the deciding controllers on the enemy templates: the action controller on every enemy of
// the action families, the boss controller on the bosses of the boss family, each with its
// variant counts and one-time skill from the template table, and the scripted pieces some
// bosses carry. Call before the enemy templates are first built.
namespace boss_controller_makers {

void Install();

// The enemy a template's skill summons: the soldier listed nearest below it, so that an area's
// bosses call up that area's soldiers.
int SummonIdFor(int enemyId);

}  // namespace boss_controller_makers

#pragma once
// The object templates of the battle-skill choices and skill popups, built from plain parts (the
// default font, coloured quads and boxes) until the game's art comes.
namespace skill_choice_templates {

// Registers every template not registered yet; safe to call any number of times.
void Ensure();

}  // namespace skill_choice_templates

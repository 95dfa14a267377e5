#pragma once
// The object templates of the battle-skill choices and skill popups, built from plain parts (the
// default font, coloured quads and boxes) until the game's art comes.
namespace eng {
class GameObject;
}

namespace skill_choice_templates {

// Registers every template not registered yet; safe to call any number of times.
void Ensure();
// A copy of the template at `path` (registered first when needed); null, with an error naming
// `what`, when there is none.
eng::GameObject* Make(const char* path, const char* what);

}  // namespace skill_choice_templates

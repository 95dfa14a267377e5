#pragma once
// The object templates of the battle-skill choices and skill popups: the boxes of the start room
// are the battle's own, built from plain boxes; the choices and popups drawn on the screen are
// registered by the battle screens.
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

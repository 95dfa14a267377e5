#pragma once
// The object templates of the skill choices drawn on the screen (three skills, nine skills) and
// of the skill popups, built from plain parts: the default font and coloured quads.
namespace skill_popup_templates {

// Registers every template not registered yet; safe to call any number of times.
void Register();

}  // namespace skill_popup_templates

#pragma once
// Scenes that show the characters' bodies and moves held at a telling moment, for pictures of
// them in a window: the hero's swing among soldiers in a room of area 1, a gunners' volley, a
// brute's roar, flyers, a boss, a zombie's bite and every kind side by side.
namespace looks {

// The scene names, "Looks.<Name>".
inline constexpr const char* kParadeScenes[] = {"Looks.Swing", "Looks.Volley", "Looks.Brute", "Looks.Flyer",
                                                "Looks.Boss",  "Looks.Bite",   "Looks.Lineup", "Looks.SkillBoxes"};
void RegisterParadeScenes();

// The hero as the home screen shows it on the area's backdrop: the body with a sword, breathing
// at rest, and nothing of the fight.
inline constexpr const char* kHomeHeroTemplate = "Looks/HomeHero";
void RegisterHomeHero();

}  // namespace looks

#pragma once
// What the screens answer for the layers below them, given to a world as services: the
// start-up gives them to the game's world, and the test world to every test's.
namespace eng {
class World;
}

void ProvideScreenServices(eng::World& world);

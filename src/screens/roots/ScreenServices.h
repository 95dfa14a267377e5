#pragma once
// What the screens answer for the layers below them: services given to a world, and the
// templates the records look up by path. The start-up gives them to the game's world, and the
// test world to every test's.
namespace eng {
class World;
}

void ProvideScreenServices(eng::World& world);

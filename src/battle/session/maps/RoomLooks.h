#pragma once
// The looks the environment of a map gives its rooms: the stage's environment itself (light,
// fog and shadow colours), soft shadows under the obstacles, water around the rooms of the sea
// and ice areas with light playing over their floors, fog banks beyond the far wall of the
// misty areas, and the distant hills in the map shader.
#include <memory>

#include "battle/session/maps/RoomRows.h"
#include "platform/Engine.h"

namespace eng {
class Light;
class Material;
}  // namespace eng

namespace map_content {

// The areas whose rooms stand in water, and those whose far side lies in fog.
bool AreaHasWater(int area);
bool AreaHasFog(int area);

// The materials every room of the current map shares, recoloured by the stage's environment.
struct SharedRoomMaterials {
    std::shared_ptr<eng::Material> shadowDecal;
    std::shared_ptr<eng::Material> fogBank;
};
SharedRoomMaterials& RoomMaterials();

// A stage's environment; the tutorial's takes over from whatever environment was there without
// becoming the one later stages replace.
enum class EnvironmentKind { Stage, Tutorial };
// Puts the stage's environment on the environment object, lit by `sun`.
void PlaceEnvironment(eng::GameObject& root, eng::Light* sun, eng::Color ambient, eng::Color fog, float fogEnd,
                      bool dark, EnvironmentKind kind = EnvironmentKind::Stage);
// The map's own look before its first stage: the area's light and fog, kept by nothing, so the
// stages' environments come and go over it.
void PlaceMapLook(eng::GameObject& root, eng::Light* sun, int area, bool dark);
// Dresses a room of the area with the looks that follow its environment.
void DressRoom(eng::Transform* room, const room_rows::RoomRow& row, int area);

}  // namespace map_content

#pragma once
// Builds the rooms of the main mode from their layout rows and registers a template for every
// room and environment path the stage flow can ask for: the fight rooms "Maps/8000AA/9AAVV",
// the boss rooms "Maps/8000AA/9AA00", the fall-back rooms ".../90100", the tutorial rooms of
// area 1 and the day, dawn and night environments with their dark forms.
#include <string>

#include "battle/session/maps/RoomRows.h"
#include "platform/Engine.h"
#include "platform/nav/NavGeometry.h"

// The path-finding graph of a room: builds the nav mesh from the loaded map's colliders on the
// first frame after it is switched on, when the room it stands in is complete and the room it
// replaces is gone.
class RoomNavMesh final : public eng::Behaviour {
public:
    // Rooms are boxes on a flat floor with corridors of 2 m and more, so a coarser voxel than the
    // engine's default keeps the build to a few milliseconds without losing a way through.
    static eng::NavBuildSettings Settings();

    bool built() const { return built_; }

protected:
    void OnEnable() override { pending_ = true; }
    void Update() override;

private:
    bool pending_ = false;
    bool built_ = false;
};

// The exit door of a room: its leaf opens and closes from the door clips' events, and the room's
// portal serves as the main mode's exit for as long as the room stands.
class RoomDoor final : public eng::Behaviour {
protected:
    void Awake() override;
};

// The sky of a time of day behind the camera; its light and fog go to the stage's environment.
class MapEnvironment final : public eng::Behaviour {
public:
    eng::Color ambient{0.4f, 0.42f, 0.46f, 1};
    eng::Color sky{0.55f, 0.7f, 0.85f, 1};
    eng::Color fog{0.6f, 0.7f, 0.8f, 1};
    float fogEnd = 120;

protected:
    void OnEnable() override;
};

namespace map_content {

inline constexpr int kAreaCount = 14;
inline constexpr int kDarkAreaCount = 10;

// The layer of that name; a name the world does not know yet takes the first free layer from 8.
int NamedLayer(const std::string& name);
// The layer the floors are on ("Ground").
int GroundLayer();
// Names the layers the battle sets on its units: "Ground", "Player", "Enemy" and "Weapon".
void DefineBattleLayers();
eng::Vector3 HeroStart();

// A room of the row in the look of the area (1..14).
void BuildRoom(eng::GameObject& root, const room_rows::RoomRow& row, int area);
// "Day", "Dawn" or "Night"; the light, sky and fog take the tint of the area (1..14; 0: none).
void BuildEnvironment(eng::GameObject& root, const std::string& time, bool dark, bool tutorial = false, int area = 0);

std::string RoomPath(int area, int variant);

// What the tutorial rooms carry for their scripts: the two cinematic cameras above the opening
// rooms (paths from the room's root) and the trigger at the far end of the last room.
inline constexpr const char* kTutorialCamera1 = "TutorialCameras/CinematicCamera1";
inline constexpr const char* kTutorialCamera2 = "TutorialCameras/CinematicCamera2";
inline constexpr const char* kTutorialEndTrigger = "TUT6_End";
// The steps of the rooms with a staged opening.
inline constexpr int kFirstTutorialStep = -11;
inline constexpr int kLastTutorialStep = -1;
// How far south of the near wall the opening rooms reach, so that the opening's stand points
// behind the entry lie on the floor.
inline constexpr float kForecourtDepth = 10.0f;
inline constexpr float kForecourtHalfWidth = 13.5f;
// A tutorial room of the step (-11 .. -1), with what its script needs.
void BuildTutorialRoom(eng::GameObject& root, const room_rows::RoomRow& row, int step);
// Registers every room and environment template once per program.
void RegisterRoomTemplates();

}  // namespace map_content

/*
 * Builds four one-room battle arenas in code and registers each as a scene. A builder first asks
 * OpenedAlone whether a battle is already running, lays the shared map root, then creates the
 * mode's object switched off, fills its fields with the start point, spawner and targets it needs,
 * and switches it on. InitAlone comes last, and only for a scene opened without a running battle.
 * The lists given to a mode keep the order they are pushed in, such as the shooters in firing
 * order with the boss after them, or the lanes from low z to high.
 */
#include "screens/modes/ArenaScenes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/maps/RoomRows.h"
#include "data/stages/StaticWaveData.h"
#include "platform/anim/AnimationClip.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "data/text/GameLanguageManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Mask.h"
#include "screens/modes/QV_BuildManager.h"
#include "screens/modes/QV_CutGrassManager.h"
#include "screens/modes/QV_HitBoxGameMode.h"
#include "screens/modes/QV_MerryXMasMode.h"
#include "screens/modes/QV_PlantsVsZombie.h"
#include "screens/ui/QV_PopBaseLayout.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace arena_scenes {
namespace {

// Half the inner width of the yard: the walls' inner faces stand at 14 on each side, so whatever
// is placed inside must keep below that in x and z.
constexpr float kHalf = 14.0f;
// The grid is centred by a literal 4.5 in BuildChristmas, which is (kGrid - 1) / 2; changing this
// count means changing that number too.
constexpr int kGrid = 10;
constexpr float kCellSize = 1.6f;
// Leaves room on both sides: the corner targets of the grid are about 10.2 from the centre, and
// the set-aside points at 13.2 still fit before the walls at 14.
constexpr float kRing = 12.0f;

// The position is local to the parent. The map roots and spawners here are never moved, so for
// points under them it is the world position as well.
GameObject* Point(const std::string& name, Transform* parent, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    return go;
}

// The map root every battle scene carries, with its ground, light and event system.
GameObject* MapRoot(const char* name, Color ground) {
    // The root stays at the origin, and its children Enemy_Group and Map_Group carry the same
    // names as those BuildModeMap makes in ModeScene.cpp. Keep the two builders in step when
    // either name changes.
    GameObject* root = GameObject::Create(name);
    root->AddComponent<MapGroupRef>();
    GameObject::Create("Enemy_Group", root->transform());
    GameObject* mapGroup = GameObject::Create("Map_Group", root->transform());
    // The slab is 0.5 thick and centred at -0.25, which puts its top at y = 0, the height the
    // spawn and start points use. It is 29 wide, so it reaches 14.5 and carries the walls to their
    // outer faces.
    GameObject* floor = eng::CreatePrimitive(eng::PrimitiveType::Cube, "Floor", mapGroup->transform(), {0, -0.25f, 0},
                                             {kHalf * 2 + 1, 0.5f, kHalf * 2 + 1}, ground);
    floor->AddComponent<eng::BoxCollider>();
    // Just the floor gets the ground layer; the walls keep the layer they were created with.
    floor->set_layer(map_content::GroundLayer());
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 run along x at +z and -z; sides 2 and 3 run along z at +x and -x.
        const bool alongX = side < 2;
        const float sign = side % 2 == 0 ? 1.0f : -1.0f;
        // The centre lies at 14.25 and the wall is 0.5 thick, so it fills 14.0 to 14.5. With a
        // height of 2.6 centred at 1.3 it stands exactly on the floor.
        const Vector3 at = alongX ? Vector3{0, 1.3f, sign * (kHalf + 0.25f)} : Vector3{sign * (kHalf + 0.25f), 1.3f, 0};
        // Each wall is 29 long rather than 28, so that neighbours overlap in the corners and leave
        // no gap to slip through.
        const Vector3 size = alongX ? Vector3{kHalf * 2 + 1, 2.6f, 0.5f} : Vector3{0.5f, 2.6f, kHalf * 2 + 1};
        eng::CreatePrimitive(eng::PrimitiveType::Cube, "Wall" + std::to_string(side), mapGroup->transform(), at, size,
                             Color(ground.r * 0.8f, ground.g * 0.8f, ground.b * 0.85f))
            ->AddComponent<eng::BoxCollider>();
    }
    Point("AStar", root->transform(), {0, 0, 0})->AddComponent<RoomNavMesh>();
    GameObject* sun = GameObject::Create("Directional Light", root->transform());
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<eng::Light>()->intensity = 0.35f;
    GameObject::Create("EventSystem", root->transform())->AddComponent<eng::EventSystem>();
    GameObject::Create("MapMeshBatching", root->transform())->AddComponent<MapMeshBatching>();
    return root;
}

// Makes one child point per position and lists them in the same order, so index i of the argument
// is index i of spawningPoints. Callers rely on this: the Christmas boss is entry 24, after
// shooters 0 to 23, and a lane's spawn has its lane's index.
BattleEnemySpawningHandler* Spawner(Transform* parent, const std::vector<Vector3>& points) {
    GameObject* object = GameObject::Create("BattleEnemySpawningHandler", parent);
    auto* spawner = object->AddComponent<BattleEnemySpawningHandler>();
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* point = Point("SpawnPoint_" + std::to_string(i), object->transform(), points[i]);
        point->AddComponent<BattleEnemySpawningPoint>();
        spawner->spawningPoints.emplace_back(point->transform());
    }
    return spawner;
}

// Spreads the kBoxPoints points evenly on a circle, starting on the +x axis and turning towards
// +z. With six points the step is 60 degrees, so at radius 9 point 1 lies at about (4.5, 0, 7.8).
std::vector<eng::Handle<QV_HitBox_BoxData>> BoxPoints(Transform* parent, float radius) {
    std::vector<eng::Handle<QV_HitBox_BoxData>> points;
    for (int i = 0; i < kBoxPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kBoxPoints;
        GameObject* point = Point("BoxPoint_" + std::to_string(i), parent, {radius * std::cos(angle), 0, radius * std::sin(angle)});
        points.emplace_back(point->AddComponent<QV_HitBox_BoxData>());
    }
    return points;
}

// When a map scene is opened on its own (from the command line), the kept battle objects come
// first and the map initialisation runs here.
bool OpenedAlone() {
    // Read before the battle root is built, since the root brings the manager whose absence is
    // tested here. The callers keep the answer until the map is complete, because asking again
    // later would give false.
    const bool alone = MapManager::instance == nullptr;
    if (alone) map_content::BuildBattleRoot();
    return alone;
}

// Must follow OpenedAlone in the same builder: MapManager::instance is used without a check, on
// the strength of the battle root built there. It is called after the mode object is switched on,
// so the map is complete when InitAll runs.
void InitAlone(MultiPlayMode mode) {
    BattleManager::missionFloorNumber = 1;
    BattleManager::missionSessionId = 0;
    // The mode is set before InitAll, so the initialisation already runs under it.
    if (BattleManager::instance) BattleManager::instance->CurrentGameMode = mode;
    // Cleared first, so that a flag left over from an earlier map does not stand while this one is
    // initialised.
    MapManager::isMapInited = false;
    MapManager::instance->InitAll(false);
}

void BuildChristmas() {
    const bool alone = OpenedAlone();
    GameObject* root = MapRoot("Map_900006", Color(0.92f, 0.95f, 1.0f));
    Transform* t = root->transform();
    GameObject* modeObject = GameObject::Create("QV_MerryXMasMode", t);
    // Adding the component to an inactive object holds back its start-up until the fields below
    // are filled; SetActive(true) near the end releases it. Anything the mode needs at start must
    // be assigned between the two calls.
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<QV_MerryXMasMode>();
    mode->playerStartPoint = Point("PlayerStartPoint", t, {0, 0, -3})->transform();

    // the grid of targets the snowballs are thrown at, row by row
    GameObject* grid = GameObject::Create("Targets", t);
    // Rows run along z and columns along x, both from -7.2 to 7.2. Row 2, column 3 becomes
    // Target_23 at x = (3 - 4.5) * 1.6 = -2.4 and z = (2 - 4.5) * 1.6 = -4.0. objTargets is filled
    // in the same order, so an index splits back into row and column by kGrid.
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c) {
            const float x = (static_cast<float>(c) - 4.5f) * kCellSize;
            const float z = (static_cast<float>(r) - 4.5f) * kCellSize;
            GameObject* target = Point("Target_" + std::to_string(r * kGrid + c), grid->transform(), {x, 0, z});
            auto* unit = target->AddComponent<DetectorHandler>();
            unit->isInvincible = true;
            mode->objTargets.emplace_back(unit);
        }
    // the ring of shooters, in firing order, and where the fallen are set aside
    std::vector<Vector3> ring;
    // The shooters stand 15 degrees apart. The set-aside point of shooter i has the same index,
    // but is 1.2 further out and turned by 0.13 radians, about 7.4 degrees, so it falls roughly
    // midway between two shooters instead of straight behind one.
    for (int i = 0; i < kShooters; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kShooters;
        ring.push_back({kRing * std::cos(angle), 0, kRing * std::sin(angle)});
        mode->dieTeleportPos.push_back({(kRing + 1.2f) * std::cos(angle + 0.13f), 0, (kRing + 1.2f) * std::sin(angle + 0.13f)});
    }
    // Pushed after the loop so that it takes index kShooters and the shooters keep 0 to 23. It has
    // no matching entry in dieTeleportPos, which holds the shooters' places alone.
    ring.push_back({0, 0, 10});  // the boss snowman's place
    mode->spawningHandler = Spawner(t, ring);
    mode->shooterEnemyId = kShooterEnemy;
    mode->bossEnemyId = kBossSnowMan;
    mode->hitBoxSpawnPt = BoxPoints(t, 9.0f);

    // the hit counter and the clock
    GameObject* hud = GameObject::Create("MerryXMasHud", t);
    popup_layout::MakeCanvas(*hud, 50);
    // Both labels are offset from the top centre, and a negative y goes down: the clock at -90
    // sits above the count at -150.
    mode->HitCountFont = popup_layout::AddFontLabel(popup_layout::Place("HitCountFont", hud->transform(), {0.5f, 1}, {0, -150}, {400, 70}),
                                                    52, eng::TextAnchor::MiddleCenter, Color(1, 1, 1, 1));
    mode->TimerFont = popup_layout::AddFontLabel(popup_layout::Place("TimerFont", hud->transform(), {0.5f, 1}, {0, -90}, {300, 50}),
                                                 40, eng::TextAnchor::MiddleCenter, Color(0.8f, 0.95f, 1, 1));
    modeObject->SetActive(true);
    if (alone) InitAlone(MultiPlayMode::MerryXMas);
}

// Sets three doors in front of the +z wall, each with a spawn point before it, and picks up to
// three enemy kinds from the wave data of the first area. The hero starts at the opposite end, at
// z = -8.
void BuildHitBox() {
    const bool alone = OpenedAlone();
    GameObject* root = MapRoot("Map_900009", Color(0.55f, 0.5f, 0.42f));
    Transform* t = root->transform();
    GameObject* modeObject = GameObject::Create("QV_HitBoxGameMode", t);
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<QV_HitBoxGameMode>();
    modeObject->AddComponent<QV_HitBoxGameUI>();
    mode->playerStartPoint = Point("PlayerStartPoint", t, {0, 0, -8})->transform();
    mode->hitBoxSpawnPt = BoxPoints(t, 4.0f);
    // The doors stand at x = -8, 0 and 8. Their centre at z = 13.7 and thickness of 0.4 put the
    // back face at 13.9, just clear of the wall's face at 14, so the two surfaces do not flicker
    // through each other.
    for (int i = 0; i < 3; ++i) {
        GameObject* door = eng::CreatePrimitive(eng::PrimitiveType::Cube, "Door_" + std::to_string(i), t,
                                                {-8.0f + 8.0f * static_cast<float>(i), 1.3f, kHalf - 0.3f}, {3, 2.6f, 0.4f},
                                                Color(0.4f, 0.25f, 0.12f));
        auto* animation = door->AddComponent<eng::Animation>();
        // Without this the doors could open as soon as the scene starts; the clip has to wait
        // until it is played by name.
        animation->set_playAutomatically(false);
        animation->AddClip(eng::AnimationClipData::Make("OpenDoor", 0.5f));
        mode->threeDoor.emplace_back(animation);
    }
    // Listed in the order of threeDoor, so spawn point i is in front of door i, 2.7 units into the
    // room.
    mode->spawningHandler = Spawner(t, {{-8, 0, 11}, {0, 0, 11}, {8, 0, 11}});
    // three kinds of area 1's rooms
    for (int room = 1; room < 46 && mode->enemyId.size() < 3; ++room)
        if (const WaveRow* row = StaticWaveData::FindWaveRow(800001, 0, 90100 + room))
            for (int id : *row)
                if (id > 0 && mode->enemyId.size() < 3 &&
                    std::find(mode->enemyId.begin(), mode->enemyId.end(), id) == mode->enemyId.end())
                    mode->enemyId.push_back(id);
    // The search above covers rooms 1 to 45, skips ids that are not positive or already listed,
    // and stops at three kinds. It may end with one or two, but this line guarantees that the mode
    // never gets an empty list.
    if (mode->enemyId.empty()) mode->enemyId.push_back(BattleEnemySpawningHandler::kFallbackEnemyId);
    modeObject->SetActive(true);
    if (alone) InitAlone(MultiPlayMode::HitBox);
}

// The hero starts in the middle and the enemies' points surround him at radius 11, 45 degrees
// apart. The grass is decoration without colliders, so it blocks neither movement nor hits.
void BuildCutGrass() {
    const bool alone = OpenedAlone();
    GameObject* root = MapRoot("Map_900010", Color(0.42f, 0.68f, 0.3f));
    Transform* t = root->transform();
    GameObject* modeObject = GameObject::Create("QV_CutGrassManager", t);
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<QV_CutGrassManager>();
    mode->playerStartPoint = Point("PlayerStartPoint", t, {0, 0, 0})->transform();
    // tufts of tall grass about the meadow, drawn only
    GameObject* grass = GameObject::Create("Grass", t);
    // Each tuft turns about 137.5 degrees from the one before and moves 0.42 outwards, which
    // scatters them without visible spokes. The radius grows from 3.0 to 12.66 for the last one,
    // which keeps the start point clear and stays inside the walls.
    for (int i = 0; i < 24; ++i) {
        const float angle = 2.39996f * static_cast<float>(i);
        const float r = 3.0f + 0.42f * static_cast<float>(i);
        eng::CreatePrimitive(eng::PrimitiveType::Cube, "Tuft_" + std::to_string(i), grass->transform(),
                             {r * std::cos(angle), 0.25f, r * std::sin(angle)}, {0.5f, 0.5f, 0.5f},
                             Color(0.3f, 0.55f, 0.2f));
    }
    std::vector<Vector3> ring;
    for (int i = 0; i < kCutGrassPoints; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kCutGrassPoints;
        ring.push_back({11.0f * std::cos(angle), 0, 11.0f * std::sin(angle)});
    }
    mode->spawningHandler = Spawner(t, ring);
    modeObject->SetActive(true);
    if (alone) InitAlone(MultiPlayMode::CutGrass);
}

// Serves both as the distance between lane centres and as the width of a lane's turf, so
// neighbouring strips meet without a gap or an overlap.
constexpr float kLaneGap = 2.2f;
// the battle's own buttons lie between the two
constexpr int kDragAreaOrder = 5;
constexpr int kCardsOrder = 60;
// Enemies appear at this x, and the turf runs half a unit past it at both ends, from -13 to 13,
// still inside the walls.
constexpr float kLaneFarX = 12.5f;
constexpr float kLaneModelX = -10.0f;

// Centres the lanes on z = 0. With five lanes the middle is 2, so lane 0 lies at -4.4, lane 2 at 0
// and lane 4 at 4.4. Dividing by 2.0f keeps the half step that an even number of lanes would need.
float LaneZ(int lane) { return (static_cast<float>(lane) - (kLanes - 1) / 2.0f) * kLaneGap; }

// A model's body: its look by the card it belongs to, a collider for the blows it takes.
void ModelBody(GameObject& model, int kind) {
    // The kind is an index into kBuildModels, so the cases must follow the order of that table.
    // Every part is placed from y = 0 upwards, which lets callers put a model's root straight on
    // the ground.
    Transform* t = model.transform();
    switch (kind) {
        case 0:  // a wall of stone
            // Long in z, across the lane: 1.8 of the lane's 2.2.
            eng::CreatePrimitive(eng::PrimitiveType::Cube, "Body", t, {0, 0.6f, 0}, {0.6f, 1.2f, 1.8f}, Color(0.6f, 0.58f, 0.55f));
            break;
        case 1:  // a wooden tower with its roof
            eng::CreatePrimitive(eng::PrimitiveType::Cube, "Body", t, {0, 1.0f, 0}, {0.9f, 2.0f, 0.9f}, Color(0.55f, 0.38f, 0.2f));
            eng::CreatePrimitive(eng::PrimitiveType::Cube, "Roof", t, {0, 2.2f, 0}, {1.3f, 0.4f, 1.3f}, Color(0.75f, 0.2f, 0.15f));
            break;
        default:  // a spike trap flat on the grass
            eng::CreatePrimitive(eng::PrimitiveType::Cube, "Body", t, {0, 0.05f, 0}, {1.4f, 0.1f, 1.4f}, Color(0.35f, 0.35f, 0.38f));
            // The parity of i picks the side in x and its half the side in z, giving the four
            // corners of the plate. The spikes start at 0.05, inside the plate, and reach 0.45.
            for (int i = 0; i < 4; ++i)
                eng::CreatePrimitive(eng::PrimitiveType::Cube, "Spike_" + std::to_string(i), t,
                                     {i % 2 == 0 ? -0.35f : 0.35f, 0.25f, i < 2 ? -0.35f : 0.35f}, {0.12f, 0.4f, 0.12f},
                                     Color(0.85f, 0.85f, 0.9f));
            break;
    }
    // The collider goes on the root, the object that also gets QV_BuildModelData, and not on one
    // of the drawn parts.
    model.AddComponent<eng::BoxCollider>();
}

// Makes a model straight in the scene, both for the lane walls and for the samples behind the
// cards. The kind must be a valid index of kBuildModels, as it is not checked here. The display
// name is looked up once, in the language set at that moment, and the text id is kept beside it.
QV_BuildModelData* Model(Transform* parent, const std::string& name, int kind, Vector3 at) {
    GameObject* object = Point(name, parent, at);
    ModelBody(*object, kind);
    auto* model = object->AddComponent<QV_BuildModelData>();
    model->modelNameStringId = kBuildModels[kind].nameId;
    model->modelName = GameLanguageManager::GetStringById(kBuildModels[kind].nameId);
    model->showSprite = kBuildModels[kind].sprite;
    return model;
}

// The card every card of the list is made from: its body (moved while pulled), icon and name.
eng::Prefab CardTemplate() {
    // The builder splits a card in two: the root keeps its slot in the row and receives the
    // pointer, while mainCanv holds all that is seen and can be moved away without upsetting the
    // layout.
    return eng::Prefab("BuildMode/QV_BuildModelUI", [](GameObject& root) {
        auto* rect = root.UseTransform<eng::RectTransform>();
        rect->SetSizeDelta({150, 170});
        // Practically invisible, but it gives the root a graphic that pointer ray casts can hit.
        popup_layout::AddImage(rect, Color(0, 0, 0, 0.01f));
        auto* card = root.AddComponent<QV_BuildModelUI>();
        eng::RectTransform* body = popup_layout::Place("mainCanv", rect, {0.5f, 0.5f}, {0, 0}, {150, 170});
        popup_layout::AddImage(body, Color(0.98f, 0.93f, 0.78f, 1));
        card->mainCanv = body->gameObject()->AddComponent<eng::CanvasGroup>();
        // Lets the pointer pass through the body to the root's image, so the body neither takes
        // the press from the card nor hides what lies under the pointer while it is pulled.
        card->mainCanv->SetBlocksRaycasts(false);
        card->showIcon = popup_layout::AddImage(popup_layout::Place("showIcon", body, {0.5f, 0.5f}, {0, 18}, {96, 96}), Color(1, 1, 1, 1));
        card->showName = popup_layout::AddFontLabel(popup_layout::Place("showName", body, {0.5f, 0}, {0, 24}, {144, 36}), 24,
                                                    eng::TextAnchor::MiddleCenter, Color(0.25f, 0.18f, 0.1f, 1));
    });
}

// Builds two canvases, a full-screen drag area below and the cards above, then the manager that
// ties the list to its models.
void CardList(Transform* parent) {
    // the whole screen slides the camera sideways, under the battle's buttons and the cards
    GameObject* lawn = GameObject::Create("DragCamera", parent);
    popup_layout::MakeCanvas(*lawn, kDragAreaOrder);
    eng::RectTransform* dragArea = popup_layout::Stretch("DragCameraArea", lawn->transform());
    // A nearly clear image, needed so that a drag on empty screen has something to hit.
    popup_layout::AddImage(dragArea, Color(0, 0, 0, 0.01f));
    dragArea->gameObject()->AddComponent<QV_PZDragCamera>();
    GameObject* hud = GameObject::Create("BuildModeCards", parent);
    popup_layout::MakeCanvas(*hud, kCardsOrder);
    eng::RectTransform* list = popup_layout::Place("CardList", hud->transform(), {0.5f, 0}, {0, 110}, {420, 190});
    popup_layout::AddImage(list, Color(0.2f, 0.3f, 0.15f, 0.75f));
    auto* scroll = list->gameObject()->AddComponent<eng::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    eng::RectTransform* view = popup_layout::Stretch("Viewport", list);
    view->gameObject()->AddComponent<eng::RectMask2D>();
    scroll->SetViewport(view);
    // The width allows 150 for each card plus 10 of spacing: 10 + 160 * 3 = 490 for three cards.
    // That is wider than the 420 of the list, so the row can scroll.
    eng::RectTransform* content = popup_layout::Place("Content", view, {0, 0.5f}, {0, 0}, {10 + 160.0f * std::size(kBuildModels), 170});
    // With the pivot on the left edge the content extends to the right from there. The anchored
    // position is set again afterwards because it places the pivot, which has just moved.
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    auto* row = content->gameObject()->AddComponent<eng::HorizontalLayoutGroup>();
    row->SetSpacing(10);
    // The layout group only sets the cards side by side; with control and expansion off, each
    // keeps its own 150 by 170.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    scroll->SetContent(content);
    // A sibling made after the list, so it draws over it, and it lies outside the viewport's mask.
    // A card body moved here is therefore not clipped at the edge of the list.
    eng::RectTransform* dragged = popup_layout::Stretch("DragTemp", hud->transform());

    GameObject* listObject = GameObject::Create("QV_BuildManager", parent);
    // Held inactive until the manager's references are set, for the same reason as the mode
    // objects.
    listObject->SetActive(false);
    auto* models = GameObject::Create("QV_BuildModel", listObject->transform())->AddComponent<QV_BuildModel>();
    // the models of the list stand aside, unplaced; a placed one is a copy from its template
    GameObject* samples = GameObject::Create("Models", models->transform());
    // An inactive parent keeps the samples from being drawn or hit, while their names and icons
    // can still be read through the list.
    samples->SetActive(false);
    for (int kind = 0; kind < static_cast<int>(std::size(kBuildModels)); ++kind) {
        models->models.emplace_back(Model(samples->transform(), "Model_" + std::to_string(kind), kind, {}));
        // Entry kind of modelCopies belongs to entry kind of models. The builder runs later, after
        // the loop has ended, so it captures kind by value. It repeats the steps of Model on the
        // object it is given; a field added there must be added here too.
        models->modelCopies.emplace_back("BuildMode/Model_" + std::to_string(kind), [kind](GameObject& copy) {
            copy.set_name("PlacedModel_" + std::to_string(kind));
            ModelBody(copy, kind);
            auto* model = copy.AddComponent<QV_BuildModelData>();
            model->modelNameStringId = kBuildModels[kind].nameId;
            model->modelName = GameLanguageManager::GetStringById(kBuildModels[kind].nameId);
            model->showSprite = kBuildModels[kind].sprite;
        });
    }
    auto* manager = listObject->AddComponent<QV_BuildManager>();
    manager->qv_BuildModel = models;
    manager->modelUIPrefab = CardTemplate();
    manager->modelUIParent = content;
    manager->scollRect = scroll;
    manager->dragTempParent = dragged;
    listObject->SetActive(true);
}

void BuildPlantsVsZombies() {
    const bool alone = OpenedAlone();
    GameObject* root = MapRoot("Map_900011", Color(0.5f, 0.72f, 0.32f));
    Transform* t = root->transform();
    GameObject* modeObject = GameObject::Create("QV_PlantsVsZombie", t);
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<QV_PlantsVsZombie>();
    // At x = -12.5, which is 2.5 behind the row of lane models.
    mode->playerStartPoint = Point("PlayerStartPoint", t, {kLaneModelX - 2.5f, 0, 0})->transform();

    // the lanes: striped turf a hair over the ground, which the cards' ray finds (layer 4)
    std::vector<Vector3> spawns;
    GameObject* lanes = GameObject::Create("Lanes", t);
    // One pass fills everything a lane needs, so spawn point i and objTarget i share a lane: the
    // enemy starts at x = 12.5 and the wall to defend stands at x = -10 on the same z.
    for (int lane = 0; lane < kLanes; ++lane) {
        const float z = LaneZ(lane);
        // The strip is 0.02 thick and centred on the floor's surface, so its top is at 0.01,
        // enough to keep it from flickering against the floor.
        GameObject* turf = eng::CreatePrimitive(eng::PrimitiveType::Cube, "Lane_" + std::to_string(lane), lanes->transform(),
                                                {0, 0.0f, z}, {2 * kLaneFarX + 1, 0.02f, kLaneGap},
                                                lane % 2 == 0 ? Color(0.45f, 0.7f, 0.28f) : Color(0.38f, 0.62f, 0.24f));
        turf->AddComponent<eng::BoxCollider>();
        turf->set_layer(4);
        spawns.push_back({kLaneFarX, 0, z});
        mode->objTarget.emplace_back(Model(lanes->transform(), "LaneModel_" + std::to_string(lane), 0, {kLaneModelX, 0, z}));
    }
    mode->spawningHandler = Spawner(t, spawns);

    // the fixed side camera, slid along x by drags
    GameObject* cameraObject = GameObject::Create("PZ_Camera", t);
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.55f, 0.75f, 0.9f, 1);
    // From 11 up and 13 back, a pitch of 45 degrees aims the middle of the view at z = -2 on the
    // ground, a little in front of the centre lane.
    cameraObject->transform()->SetPosition({0, 11, -13});
    cameraObject->transform()->SetEulerAngles({45, 0, 0});
    // The card list switches its own object on before it returns, so its manager is active before
    // the mode is.
    CardList(t);
    modeObject->SetActive(true);
    if (alone) InitAlone(MultiPlayMode::CutGrass);
}

}  // namespace

void Register() {
    // The four scenes are registered together, so finding the first one is enough to know that all
    // are there, and a repeated call does nothing.
    if (eng::SceneManager::IsRegistered(kChristmasScene)) return;
    eng::SceneManager::Register(kChristmasScene, BuildChristmas);
    eng::SceneManager::Register(kHitBoxScene, BuildHitBox);
    eng::SceneManager::Register(kCutGrassScene, BuildCutGrass);
    eng::SceneManager::Register(kPlantsVsZombiesScene, BuildPlantsVsZombies);
}

}  // namespace arena_scenes

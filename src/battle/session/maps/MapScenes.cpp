/*
 * Builds the objects a battle keeps across scene changes and the map scene that is laid out around
 * them. RegisterMapScenes ties scene names to builder functions, so nothing is made until a scene
 * is loaded. A map load runs BuildMapScene, which makes the kept objects if no MapManager exists
 * yet, then lets BuildMap create the arenas, light and mode handler. The two halves meet through
 * static state such as MapManager::instance, BattleBase::instance and the mission fields of
 * BattleManager, so those fields are set before the map is built. Map ids carry the area: 800000
 * plus the area for a normal map, 800100 plus the area for a dark one.
 */
#include "battle/session/maps/MapScenes.h"

#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleQuestCounterManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/session/BodyNode.h"
#include "battle/session/EnemyTargetHandler.h"
#include "battle/session/QV_StartMoney3D.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/session/HeroTemplates.h"
#include "battle/session/MapManager.h"
#include "battle/effects/DeveloperScenes.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/maps/RoomDressing.h"
#include "battle/session/maps/RoomLooks.h"
#include "battle/session/maps/UILoadingManager.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/combat/TrapTemplates.h"
#include "battle/combat/WeaponLayers.h"
#include "battle/combat/WeaponTemplates.h"
#include "battle/enemies/BossAIControllerMakers.h"
#include "battle/enemies/EnemyTemplates.h"
#include "battle/enemies/ZombieTemplates.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/QV_RandomGameSkillTemplates.h"
#include "platform/anim/AnimationClip.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::Vector3;

// The flag is static and outlives a map, so each new map has to clear it; otherwise the value left
// by the previous map would still read as done.
void MapMeshBatching::Awake() { MapManager::meshBatchingDone = false; }

// Reports on the first frame after the map was built, then switches itself off so that the flag is
// written once per map.
void MapMeshBatching::Update() {
    MapManager::meshBatchingDone = true;
    set_enabled(false);
}

namespace map_content {
namespace {

constexpr const char* kStartMoneyTemplate = "QVProject/QV_StartMoney_3DVersion";
constexpr float kSmallArenaZ = -70.0f;  // far enough that the two arenas never see each other
// Half the yard's inner side. The walls are centred 0.25 further out and are 0.5 thick, so their
// inner faces lie exactly at 7 and the open ground is 14 by 14.
constexpr float kSmallHalf = 7.0f;

// Makes an empty marker; position and yaw (degrees about the vertical axis) are relative to the
// parent.
GameObject* Point(const char* name, Transform* parent, Vector3 at, float yaw = 0) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles({0, yaw, 0});
    return go;
}

// The size becomes the object's scale, which the box collider follows. Without solid the cube is
// scenery that the hero and the nav mesh ignore.
GameObject* Cube(const char* name, Transform* parent, Vector3 at, Vector3 size, Color color, bool solid) {
    GameObject* go = eng::CreatePrimitive(eng::PrimitiveType::Cube, name, parent, at, size, color);
    if (solid) go->AddComponent<eng::BoxCollider>();
    return go;
}

// Borrowed pointers to the parts that BuildMap wires into the mode handler; the scene's hierarchy
// holds the objects themselves.
struct SmallArena {
    GameObject* arena;
    GameObject* start;
    QV_Teleport* portal;
    GameObject* doorNormal;
    GameObject* doorBoss;
    eng::Animation* doorAnimation;
};

// The start area and the rest areas: a small walled yard with the portal to the first room.
SmallArena BuildSmallArena(Transform* parent, Color floor, Color wall, Color accent) {
    SmallArena out{};
    out.arena = GameObject::Create("SmallArena", parent);
    Transform* t = out.arena->transform();
    // From here on, positions are local to the arena, so a part at z 7 stands at z -63 in the map.
    t->SetLocalPosition({0, 0, kSmallArenaZ});
    const float size = kSmallHalf * 2;
    // Centred at -0.25 with a thickness of 0.5, the floor has its top at y 0. The extra unit of
    // size carries it under the walls, and the ground layer is what makes the nav mesh treat it as
    // walkable.
    Cube("Floor", t, {0, -0.25f, 0}, {size + 1, 0.5f, size + 1}, floor, true)->set_layer(GroundLayer());
    Cube("WallSouth", t, {0, 1.3f, -kSmallHalf - 0.25f}, {size + 1, 2.6f, 0.5f}, wall, true);
    Cube("WallWest", t, {-kSmallHalf - 0.25f, 1.3f, 0}, {0.5f, 2.6f, size}, wall, true);
    Cube("WallEast", t, {kSmallHalf + 0.25f, 1.3f, 0}, {0.5f, 2.6f, size}, wall, true);
    // The far wall leaves a gap for the portal: the left piece runs from -7.25 to -1.75 and the
    // right one from 1.75 to 7.25, so the opening is 3.5 wide, the same width as the trigger and
    // the blocker below.
    Cube("WallNorthLeft", t, {-4.5f, 1.3f, kSmallHalf + 0.25f}, {5.5f, 2.6f, 0.5f}, wall, true);
    Cube("WallNorthRight", t, {4.5f, 1.3f, kSmallHalf + 0.25f}, {5.5f, 2.6f, 0.5f}, wall, true);
    out.start = Point("PlayerStartPoint_Small", t, {0, 0, -4});

    GameObject* portalObject = Point("Portal_Small", t, {0, 0, kSmallHalf});
    // The trigger reaches from 1.2 in front of the portal to 0.4 behind it, while the blocker's
    // face is 0.1 behind it. The hero can thus touch the trigger without being stopped first. It
    // starts disabled, so walking up to a closed portal does nothing.
    auto* trigger = portalObject->AddComponent<eng::BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_size({3.5f, 2.5f, 1.6f});
    trigger->set_center({0, 1.25f, -0.4f});
    trigger->set_enabled(false);
    GameObject* blocker = Cube("Blocker", portalObject->transform(), {0, 1.3f, 0.25f}, {3.5f, 2.6f, 0.3f},
                               Color(accent.r * 0.6f, accent.g * 0.6f, accent.b * 0.6f), true);
    out.portal = portalObject->AddComponent<QV_Teleport>();
    out.portal->blocker = blocker;
    out.portal->triggerBox = trigger;
    // Both bars are created visible, the boss one half a unit above the normal one; choosing
    // between them is left to the mode handler, which receives both.
    out.doorNormal = Cube("DoorSmall_Normal", portalObject->transform(), {0, 3.0f, 0.25f}, {4.5f, 0.4f, 0.5f}, accent, false);
    out.doorBoss = Cube("DoorSmall_Boss", portalObject->transform(), {0, 3.5f, 0.25f}, {4.5f, 0.4f, 0.5f},
                        Color(0.85f, 0.15f, 0.15f), false);
    out.doorAnimation = portalObject->AddComponent<eng::Animation>();
    // The door must wait for a clip to be played by name instead of moving as soon as the arena
    // appears.
    out.doorAnimation->set_playAutomatically(false);
    out.doorAnimation->AddClip(eng::AnimationClipData::Make("OpenDoor", 0.5f));
    out.doorAnimation->AddClip(eng::AnimationClipData::Make("CloseDoor", 0.5f));
    // Gives the yard a nav mesh of its own. RoomNavMesh builds from Update, so this mesh has to
    // wait until the arena is switched on.
    Point("AStar", t, {0, 0, 0})->AddComponent<RoomNavMesh>();
    return out;
}

// Lays out one map: the root, the land, both arenas, the light, and finally the mode handler,
// which needs pointers to most of what was made before it. An id of 800103 is read as dark area 3,
// and 800014 as normal area 14.
void BuildMap(int mapId) {
    const bool dark = mapId > 800100;
    // the arenas' floor and walls: one look for every area, dimmed and violet in a dark one
    Color floor(0.5f, 0.55f, 0.45f), wall(0.6f, 0.58f, 0.55f), accent(0.9f, 0.75f, 0.3f);
    if (dark) {
        floor = Color(0.3f, 0.28f, 0.34f);
        wall = Color(0.34f, 0.3f, 0.4f);
        accent = Color(0.7f, 0.35f, 0.9f);
    }

    GameObject* root = GameObject::Create(eng::Format("Map_{0}", mapId));
    root->AddComponent<MapGroupRef>();
    GameObject::Create("Enemy_Group", root->transform());
    GameObject* mapGroup = GameObject::Create("Map_Group", root->transform());
    // the floor model first: the land the rooms stand on, drawn only
    GameObject* land = eng::CreatePrimitive(eng::PrimitiveType::Plane, "FloorModel");
    // Passing false keeps the land's local values instead of preserving its world placement;
    // position and scale are set right after in the group's space.
    land->transform()->SetParent(mapGroup->transform(), false);
    // just under the rooms' floors, so that they stand on the land; under the water of the areas
    // whose rooms stand in the sea
    const int area = dark ? mapId - 800100 : mapId - 800000;
    land->transform()->SetLocalPosition({0, AreaHasWater(area) ? -0.3f : -0.03f, -20});
    land->transform()->SetLocalScale({40, 1, 40});
    DressLand(*land, area, dark);

    GameObject* bigArena = GameObject::Create("BigArena", mapGroup->transform());
    GameObject* walkIn = Point("PlayerWalkInPoint", bigArena->transform(), HeroStart());
    // Stands just outside the rooms' near edge: it covers 0.55 to 1.05 before kRoomNearZ, directly
    // behind the 0.5 thick south wall of a room.
    GameObject* blocker = Cube("SuperEntryBlocker", bigArena->transform(), {0, 1.3f, room_rows::kRoomNearZ - 0.8f},
                               {6, 2.6f, 0.5f}, wall, true);
    // Drawn only, so the banner cannot hold up anyone passing below it.
    GameObject* bossBanner = Cube("DoorBig_Boss", bigArena->transform(), {0, 3.2f, room_rows::kRoomNearZ - 0.8f},
                                  {6, 0.5f, 0.5f}, Color(0.85f, 0.15f, 0.15f), false);
    SmallArena small = BuildSmallArena(mapGroup->transform(), floor, wall, accent);

    GameObject* sun = GameObject::Create("Directional Light", root->transform());
    sun->transform()->SetEulerAngles({50, -30, 0});
    auto* sunLight = sun->AddComponent<eng::Light>();
    sunLight->intensity = dark ? 0.2f : 0.3f;
    PlaceMapLook(*root, sunLight, dark ? mapId - 800100 : mapId - 800000, dark);
    GameObject::Create("EventSystem", root->transform())->AddComponent<eng::EventSystem>();
    GameObject::Create("MapMeshBatching", root->transform())->AddComponent<MapMeshBatching>();

    GameObject* modeObject = GameObject::Create("BattleKillEnemyModeHandler", root->transform());
    // The object is inactive while the component is added and its fields are filled, so the
    // handler does not start with null references. Any new field has to be set before
    // SetActive(true) below.
    modeObject->SetActive(false);
    auto* mode = modeObject->AddComponent<BattleKillEnemyModeHandler>();
    // Start and walk-in share one transform in the big arena; the small arena has a start point of
    // its own.
    mode->playerStartPoint = walkIn->transform();
    mode->playerWalkInPoint = walkIn->transform();
    mode->playerStartPoint_Small = small.start->transform();
    mode->bigArena = bigArena;
    mode->smallArena = small.arena;
    mode->teleportDoor_Small = small.portal;
    mode->door_small_normal = small.doorNormal;
    mode->door_small_boss = small.doorBoss;
    mode->door_small_animation = small.doorAnimation;
    mode->door_big_boss = bossBanner;
    mode->superEntryBlocker = blocker;
    modeObject->SetActive(true);
    // Hidden after the handler has been activated, so the map begins with the big arena showing
    // and the yard must be switched on when it is wanted.
    small.arena->SetActive(false);
}

// The start area's skill choice, and its start coins: three chests along the west wall of the
// start yard, clear of the skill boxes and the hero's way to the portal, that share the coins the
// set-up draws from the start wheel; a page of their own replaces them when it is registered.
void RegisterStartAreaStandIns() {
    skill_choice_templates::Ensure();
    // Whatever is registered under this name first stays. The check also makes a second call
    // harmless.
    if (!eng::Resources::Exists(kStartMoneyTemplate))
        eng::Resources::RegisterTemplate(kStartMoneyTemplate, [](GameObject& root) {
            auto* setUp = root.AddComponent<QV_StartMoney3D>();
            setUp->blockPlane = GameObject::Create("BlockPlane", root.transform());
            GameObject* coins = GameObject::Create("SuckCoin", root.transform());
            coins->AddComponent<QV_StartMoney3D_SuckCoin>();
            // The coins are kept inactive, ready for the set-up to switch on through
            // suckCoinGroup.
            coins->SetActive(false);
            setUp->suckCoinGroup = coins;
            // The chest template has to be registered before the next line loads it, whatever ran
            // before this template is instantiated.
            trap_templates::RegisterTemplates();
            eng::Prefab chest = eng::Resources::LoadTemplate(trap_templates::kTreasureBox);
            for (int i = 0; i < 3; ++i) {
                GameObject* made = chest ? chest.Instantiate(root.transform()) : nullptr;
                auto* box = made ? made->GetComponent<QV_TreasureBox>() : nullptr;
                // A missing template or a template without QV_TreasureBox ends the loop, as the
                // next try would fail the same way. The set-up then keeps the chests pushed so
                // far, none if the first one failed.
                if (box == nullptr) {
                    eng::Log::Error("the start coins have no chest template; they pay nothing");
                    break;
                }
                made->set_name(eng::Format("StartCoinChest_{0}", i + 1));
                // The template root is not a child of the yard, so the yard's offset is added here
                // and the root is expected at the origin. The chests land at z -72, -70 and -68,
                // 1.5 from the west wall's inner face.
                made->transform()->SetLocalPosition({-5.5f, 0, kSmallArenaZ - 2.0f + 2.0f * static_cast<float>(i)});
                // A quarter turn makes the chests face into the yard, away from the wall behind
                // them.
                made->transform()->SetLocalEulerAngles({0, 90, 0});
                // coins only: the start pays its wheel's amount, not a fight's loot
                box->isDropCoins = true;
                box->isDropHeartSmaller = false;
                box->isDropGear = false;
                setUp->skillbox3D.push_back(box);
            }
        });
}

}  // namespace

void BuildBattleRoot() {
    // The loader stands for the whole set: once it exists, nothing here is made again, so this may
    // be called from any scene that needs the kept objects.
    if (MapManager::instance) return;
    // the layers by name and every template a battle loads, before the first map asks for one
    DefineBattleLayers();
    WeaponLayers::Ensure();
    hero_templates::RegisterTemplates();
    weapon_templates::RegisterTemplates();
    // the deciding controllers go on the enemy templates before those are built
    boss_controller_makers::Install();
    enemy_templates::RegisterTemplates();
    zombie_templates::Install();
    trap_templates::RegisterTemplates();
    RegisterStartAreaStandIns();
    BattleScreens::Get().RegisterEncounterCharacters();
    GameObject* loader = GameObject::Create("MapManager");
    eng::Object::DontDestroyOnLoad(loader);
    loader->AddComponent<MapManager>();
    // As a child of the loader the floor survives scene changes with it and needs no call of its
    // own.
    BuildLoadingFloor(loader->transform());

    // Works because the hero templates were registered above. The camera and the hub below both
    // need this object, so it comes before them.
    GameObject* hero = eng::Resources::Instantiate(hero_templates::kHeroTemplate, HeroStart(), eng::Quaternion::identity());
    hero->set_name("Hero");
    eng::Object::DontDestroyOnLoad(hero);
    // the bow's volley; a hero with another weapon keeps the shooter switched off
    if (auto* body = hero->GetComponent<BodyNode>()) weapon_templates::ArmHeroShooters(*body);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    eng::Object::DontDestroyOnLoad(cameraObject);
    // The tag marks this as the main camera, the one MapEnvironment gives its sky colour. Clearing
    // to a solid colour is what makes that colour visible as the background.
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<eng::Camera>();
    camera->clearFlags = eng::CameraClearFlags::SolidColor;
    auto* follow = cameraObject->AddComponent<v3rdPersonCamera>();
    follow->SetMainTarget(hero->transform());

    // the battle's input canvas: the move stick the hero steers by and the lock-on
    GameObject* input = GameObject::Create("BattleInput");
    eng::Object::DontDestroyOnLoad(input);
    auto* canvas = input->AddComponent<eng::Canvas>();
    input->AddComponent<EnemyTargetHandler>();
    auto* holder = input->AddComponent<UI_JoystickHolder>();
    holder->mainCanvas = canvas;
    holder->moveJoystick = GameObject::Create("MoveJoystick", canvas->rectTransform())->AddComponent<eng::Joystick>();

    // the portals' stage change
    GameObject* teleport = GameObject::Create("QV_TeleportMaster");
    eng::Object::DontDestroyOnLoad(teleport);
    teleport->AddComponent<QV_TeleportMaster>();

    // the run's quest counters: they last from the mission's start to its end, over its stages
    GameObject* counters = GameObject::Create("BattleQuestCounterManager");
    eng::Object::DontDestroyOnLoad(counters);
    counters->AddComponent<BattleQuestCounterManager>();

    // the hub comes last: it takes the main camera for the hp bars when it wakes
    GameObject* hubObject = GameObject::Create("BattleManager");
    eng::Object::DontDestroyOnLoad(hubObject);
    auto* hub = hubObject->AddComponent<BattleManager>();
    // Filled in after the component was added, so code that runs as the hub wakes cannot count on
    // it. It is null if the hero template has no DetectorHandler.
    hub->player = hero->GetComponent<DetectorHandler>();
}

void BuildPlayerGroup(GameObject& group) {
    // Must come first: it creates the hub whose player is copied below. If the kept objects exist
    // already, it returns at once and the same hero is taken.
    BuildBattleRoot();
    auto* master = group.AddComponent<PlayerMaster>();
    if (BattleManager::instance) master->masterPlayer = BattleManager::instance->player;
}

void BuildMapScene(int mapId) {
    RegisterRoomTemplates();
    // Has to be read before BuildBattleRoot, which creates the loader and would make the answer
    // false.
    const bool openedAlone = MapManager::instance == nullptr;
    if (openedAlone) {
        BuildBattleRoot();
        const bool dark = mapId > 800100;
        // A map opened alone has no mission chosen, so one is derived from its id before BuildMap
        // wakes the mode handler. For 800103 this gives dark mode, floor 3 and, with a session id
        // of 0, session 2; a session id of 1 or more is kept.
        BattleManager::isDarkMode = dark;
        BattleManager::missionFloorNumber = dark ? mapId - 800100 : mapId - 800000;
        if (BattleManager::missionSessionId < 1) BattleManager::missionSessionId = 2;
        BattleManager::missionId =
            BattleManager::MainMissionId(BattleManager::missionFloorNumber, BattleManager::missionSessionId, dark);
    }
    BuildMap(mapId);
    if (openedAlone) {
        // shown as it would be after the start area: no tutorial hand-over
        if (auto* mode = dynamic_cast<BattleKillEnemyModeHandler*>(BattleBase::instance)) mode->noDo = true;
        // Cleared before the call so that the initialisation starts from scratch; it comes after
        // BuildMap because the map's objects must already stand.
        MapManager::isMapInited = false;
        MapManager::instance->InitAll(false);
    }
}

bool IsMapScene(const std::string& name) {
    // One loop covers both ranges, which works while kDarkAreaCount is no larger than kAreaCount.
    // The match is on the exact text: "800101" passes, "800100" and "0800001" do not.
    for (int area = 1; area <= kAreaCount; ++area)
        if (name == std::to_string(800000 + area) || (area <= kDarkAreaCount && name == std::to_string(800100 + area)))
            return true;
    return false;
}

void RegisterMapScenes() {
    // the developers' scenes come with the battle's
    developer_scenes::RegisterDeveloperScenes();
    // The battle scene's own registration serves as the once-only mark. The developers' scenes are
    // registered ahead of this check, so that call is repeated each time.
    if (eng::SceneManager::IsRegistered(kBattleScene)) return;
    RegisterRoomTemplates();
    eng::SceneManager::Register(kBattleScene, [] { BuildBattleRoot(); });
    // The area is captured by value because the loop variable is gone by the time the scene is
    // loaded.
    for (int area = 1; area <= kAreaCount; ++area)
        eng::SceneManager::Register(std::to_string(800000 + area), [area] { BuildMapScene(800000 + area); });
    for (int area = 1; area <= kDarkAreaCount; ++area)
        eng::SceneManager::Register(std::to_string(800100 + area), [area] { BuildMapScene(800100 + area); });
}

}  // namespace map_content

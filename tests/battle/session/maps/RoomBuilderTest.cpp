/*
 * Builds rooms from the table of room rows and checks that they can be played. The walk test runs
 * once per row and looks for a path from the hero's start to each spawning point and the door,
 * while the navigation test places units first and then lets the mesh be built around them.
 * Further tests compare the rows with each other, follow the stage flow to collect the room paths
 * it can ask for, and open a door through the main mode. Rooms are built straight into an empty
 * test world, so no scene or loader is involved, and the mesh needs a few frames before it can be
 * queried.
 */
#include "battle/session/maps/RoomBuilder.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/session/BattleEnemySpawningHandler.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/StageRooms.h"
#include "battle/session/maps/MapRefs.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/RoomWalk.h"
#include "support/TestWorld.h"

namespace room_rows {
// GoogleTest finds this through the namespace of its argument, so it has to stand beside RoomRow.
// Without it, a failing row would be printed as raw bytes.
void PrintTo(const RoomRow& row, std::ostream* os) { *os << "variant " << row.variant; }
}  // namespace room_rows

namespace {

using room_rows::kRoomRows;
using room_rows::RoomRow;

// GoogleTest accepts only letters, digits and underscores in a parameter name, so the minus of a
// tutorial variant is turned into a word: -3 becomes Tutorial3. Names also have to be unique, so
// two rows must not share a variant.
std::string RowName(const RoomRow& row) {
    if (row.variant < 0) return eng::Format("Tutorial{0}", -row.variant);
    if (row.variant == room_rows::kBossVariant) return "Boss";
    if (row.variant == room_rows::kFallbackVariant) return "Fallback";
    return eng::Format("Variant{0}", row.variant);
}

class RoomRowWalk : public testing::TestWithParam<RoomRow> {};

// The hero must be able to reach every enemy and the exit from where it walks in; a spawning
// point inside an obstacle or behind a closed line of obstacles fails here.
TEST_P(RoomRowWalk, HeroStartReachesEverySpawningPointAndTheDoor) {
    const RoomRow& row = GetParam();
    testing_support::TestWorld tw;
    eng::GameObject* room = eng::GameObject::Create("Room");
    map_content::BuildRoom(*room, row, 1);
    // The mesh is built in these frames; walking the room before them would find no floor.
    tw.RunFrames(2);
    const int points = testing_support::ExpectRoomWalkable(tw.world(), *room);
    // Compares the points found in the built room with the number its row asks for, so a point
    // that is lost while building fails even if the others can be reached.
    ASSERT_EQ(points, room_rows::SpawnCount(row));
    EXPECT_GE(points, 1) << "a room without spawning points has nothing to fight";
}

// Takes its cases from the table itself, so a new row is tested without any change here.
INSTANTIATE_TEST_SUITE_P(EveryRow, RoomRowWalk, testing::ValuesIn(kRoomRows),
                         [](const testing::TestParamInfo<RoomRow>& info) { return RowName(info.param); });

// The mesh is built while the hero (and, on a later stage, an enemy) already stands in the room:
// their bodies must not cut holes in the floor, while the room's own obstacles still do.
TEST(RoomNavMesh, UnitsStandingInTheRoomAsItIsBuiltLeaveNoHole) {
    testing_support::TestWorld tw;
    // Comes before the room and the units, because both depend on layers that are looked up by
    // name.
    map_content::DefineBattleLayers();
    eng::GameObject* room = eng::GameObject::Create("Room");
    map_content::BuildRoom(*room, *room_rows::FindRoomRow(1), 1);
    // The room is built before the units because the enemy stands on one of its spawning points.
    // The mesh follows only when frames are run, so the units are still in place in time.
    auto* spawner = room->transform()->Find("BattleEnemySpawningHandler")->GetComponent<BattleEnemySpawningHandler>();
    ASSERT_FALSE(spawner->spawningPoints.empty());
    struct Standing {
        const char* layer;
        eng::Vector3 at;
    };
    const Standing units[] = {{"Player", map_content::HeroStart()},
                              {"Enemy", spawner->spawningPoints.front()->position()},
                              {"Weapon", map_content::HeroStart() + eng::Vector3(0, 0, 2)}};
    for (const Standing& unit : units) {
        eng::GameObject* body = eng::GameObject::Create(unit.layer);
        body->set_layer(map_content::NamedLayer(unit.layer));
        body->transform()->SetPosition(unit.at);
        body->AddComponent<eng::CapsuleCollider>()->set_center({0, 1, 0});
        // Kinematic, so that gravity and contacts cannot move the body away from the spot that is
        // checked later.
        body->AddComponent<eng::Rigidbody>()->set_isKinematic(true);
    }
    tw.RunFrames(2);
    auto& nav = tw.world().GetSystem<eng::NavigationSystem>();
    ASSERT_TRUE(room->GetComponentInChildren<RoomNavMesh>()->built());
    for (const Standing& unit : units) {
        SCOPED_TRACE(unit.layer);
        // The small search radius matters: a larger one could find floor beside a hole and hide
        // it.
        EXPECT_TRUE(nav.SamplePosition(unit.at, 0.2f).has_value()) << "a hole where the unit stood";
    }
    eng::Transform* obstacle = room->transform()->FindDeep("Obstacle_0");
    ASSERT_NE(obstacle, nullptr);
    // The counterpart to the check above: a mesh that ignored every collider would leave no holes
    // under units either, but it would fail here.
    EXPECT_FALSE(nav.SamplePosition(obstacle->position(), 0.2f).has_value()) << "the room's obstacle no longer blocks";
}

// Rows of one area must not repeat a layout: each variant is a room of its own.
TEST(RoomRows, EveryVariantOfTheStageTableHasADistinctRow) {
    std::set<int> variants;
    // A set, because stages may share a variant and each variant needs checking only once.
    for (int stage = 1; stage <= 41; ++stage) variants.insert(StageRooms::RoomVariant(stage));
    for (int variant : variants) {
        SCOPED_TRACE(variant);
        EXPECT_NE(room_rows::FindRoomRow(variant), nullptr);
    }
    for (const RoomRow& a : kRoomRows) {
        for (const RoomRow& b : kRoomRows) {
            // Skips a row compared with itself by address, not by value, so two identical rows in
            // different places are still caught.
            if (&a == &b) continue;
            // Two rows count as alike only if all five values match. Obstacles enter by number
            // alone, so moving them does not make a row distinct.
            const bool same = a.width == b.width && a.depth == b.depth && a.doorX == b.doorX && a.style == b.style &&
                              room_rows::ObstacleCount(a) == room_rows::ObstacleCount(b);
            EXPECT_FALSE(same) << RowName(a) << " looks like " << RowName(b);
        }
    }
}

// Every path the stage flow can build has a room of its own (never the fall-back by accident),
// with the spawner child and an exit door whose holders are filled.
TEST(RoomTemplates, EveryRoomAndEnvironmentPathOfTheStageFlowIsRegistered) {
    testing_support::TestWorld tw;
    map_content::RegisterRoomTemplates();
    std::set<std::string> rooms, environments;
    for (int area = 1; area <= map_content::kAreaCount; ++area) {
        for (bool dark : {false, true}) {
            // Only the first kDarkAreaCount areas have a dark form.
            if (dark && area > map_content::kDarkAreaCount) continue;
            for (int stage = -11; stage <= 70; ++stage) {
                // Negative stages are the tutorial's and exist in area 1 only; there the intro
                // step equals the stage. From stage 0 on it is 1, which stands for a finished
                // tutorial.
                const int introStep = stage < 0 ? stage : 1;
                if (stage < 0 && area != 1) continue;
                StageRoomChoice choice = StageRooms::Choose(area, stage, introStep, dark);
                // An empty choice means that the area's fall-back room is used, so that path is
                // collected in its place.
                rooms.insert(choice.room.empty() ? StageRooms::FallbackRoom(area) : choice.room);
                if (!choice.environment.empty()) environments.insert(choice.environment);
            }
        }
        // Added in any case, since the stages above may never lead to the fall-back.
        rooms.insert(StageRooms::FallbackRoom(area));
    }
    for (const std::string& path : environments) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(eng::Resources::LoadTemplate(path).valid());
    }
    for (const std::string& path : rooms) {
        SCOPED_TRACE(path);
        eng::Prefab prefab = eng::Resources::LoadTemplate(path);
        // Stops here if the template is missing, because the next line would instantiate it.
        ASSERT_TRUE(prefab.valid());
        eng::GameObject* room = prefab.Instantiate();
        eng::Transform* spawner = room->transform()->Find("BattleEnemySpawningHandler");
        ASSERT_NE(spawner, nullptr);
        ASSERT_NE(spawner->GetComponent<BattleEnemySpawningHandler>(), nullptr);
        EXPECT_FALSE(spawner->GetComponent<BattleEnemySpawningHandler>()->spawningPoints.empty());
        auto* door = room->GetComponentInChildren<QV_SmallMapRef>();
        ASSERT_NE(door, nullptr);
        EXPECT_TRUE(door->teleportDoor_Small && door->door_small_number && door->door_small_normal &&
                    door->door_small_animation && door->doorModel && door->astar);
        // Removed at once, because this loop runs no frames in which a delayed removal could take
        // place and the rooms would pile up.
        eng::Object::DestroyImmediate(room);
    }
}

// While a room stands, its portal is the main mode's exit: the mode's gate opens this door.
TEST(RoomDoor, OpensAsTheMainModesExit) {
    testing_support::TestWorld tw;
    // Created before the room, so that the door has a mode to join while the room is being built;
    // no frame is run before the link is checked.
    auto* mode = eng::GameObject::Create("Mode")->AddComponent<BattleKillEnemyModeHandler>();
    eng::GameObject* room = eng::GameObject::Create("Room");
    map_content::BuildRoom(*room, *room_rows::FindRoomRow(6), 3);
    auto* door = room->GetComponentInChildren<QV_SmallMapRef>();
    ASSERT_EQ(mode->teleportDoor.get(), door->teleportDoor_Small.get());
    ASSERT_EQ(mode->door_big_animation.get(), door->door_small_animation.get());

    QV_Teleport* portal = door->teleportDoor_Small.get();
    EXPECT_TRUE(portal->locker);
    EXPECT_TRUE(portal->blocker->activeSelf()) << "the gap is closed until the gate opens";
    EXPECT_FALSE(portal->triggerBox->enabled());
    // Opening takes two calls, one on the portal and one for the door's clip, and the checks below
    // look at the result of both.
    mode->teleportDoor->ShowTeleport();
    mode->door_big_animation->Play("OpenDoor");
    // Long enough for the clip to reach its end, where the leaf is switched off.
    tw.RunSeconds(0.7f);
    EXPECT_FALSE(portal->locker);
    EXPECT_FALSE(portal->blocker->activeSelf());
    EXPECT_TRUE(portal->triggerBox->enabled());
    EXPECT_FALSE(door->door_small_normal->activeSelf()) << "the leaf swings away at the end of the clip";
    mode->door_big_animation->Play("CloseDoor");
    tw.RunSeconds(0.7f);
    EXPECT_TRUE(door->door_small_normal->activeSelf());
}

}  // namespace

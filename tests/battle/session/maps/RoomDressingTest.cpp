/*
 * Checks what a finished room looks like to a caller of BuildRoom: which props and ground it wears
 * for its area, where the props stand, which colliders it holds, and how its still parts are
 * joined once a frame has run. Room() builds straight from a row and an area number, and the tests
 * then search the object tree by child path, such as "Looks/Props". Most expected values are read
 * from the tables of rows and area dress, so an edited row moves the expectation with it. Each
 * test that builds a room creates its TestWorld first.
 */
#include "battle/session/maps/RoomDressing.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/maps/RoomLooks.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatching.h"
#include "platform/render/Texture.h"
#include "support/TestWorld.h"

namespace {

using map_content::kAreaCount;

// The row is dereferenced unchecked, so the variant has to be one that FindRoomRow knows.
eng::GameObject* Room(int area, int variant) {
    eng::GameObject* root = eng::GameObject::Create("Room");
    map_content::BuildRoom(*root, *room_rows::FindRoomRow(variant), area);
    return root;
}

// Counts the starting transform too, then every descendant, whatever its depth. The whole name
// must match, so "StaticBatches" is not counted as "StaticBatch".
int Count(const eng::Transform* t, const std::string& name) {
    int n = t->gameObject()->name() == name ? 1 : 0;
    for (int i = 0; i < t->childCount(); ++i) n += Count(t->GetChild(i), name);
    return n;
}

}  // namespace

// Each area's rooms stand among props of the area's kinds, on its own ground, and the props stop
// nobody: none carries a collider, and the room holds exactly the colliders it had without them.
TEST(RoomDressing, EveryAreasRoomsWearItsSurfacesAndPropsWithoutNewColliders) {
    for (int area = 1; area <= kAreaCount; ++area) {
        for (int variant : {1, room_rows::kBossVariant}) {
            // Area and variant share one number in the trace: area 3 with variant 1 prints 3001.
            SCOPED_TRACE(area * 1000 + variant);
            testing_support::TestWorld tw;
            eng::GameObject* room = Room(area, variant);
            const map_content::AreaDressRow& dress = map_content::AreaDressOf(area);
            const eng::Transform* props = room->transform()->Find("Looks/Props");
            // An assertion, not an expectation, because the lines below dereference the pointer.
            ASSERT_NE(props, nullptr);
            EXPECT_GT(props->childCount(), 20);
            EXPECT_TRUE(props->gameObject()->GetComponentsInChildren<eng::Collider>(true).empty());
            // every prop is of the area's kinds
            static const char* kNames[] = {"Tree", "Rock", "Pillar", "Barrel", "Torch", "Crystal"};
            std::set<std::string> allowed;
            // The enum value is the index into the names, so kNames has to follow the order of
            // Prop: value 0 is "Tree" and value 5 is "Crystal". A kind added to Prop needs its
            // name added here.
            for (map_content::Prop p : dress.props) allowed.insert(kNames[static_cast<int>(p)]);
            for (int i = 0; i < props->childCount(); ++i)
                EXPECT_TRUE(allowed.count(props->GetChild(i)->gameObject()->name())) << props->GetChild(i)->gameObject()->name();

            const auto* floor = room->transform()->Find("Floor")->gameObject()->GetComponent<eng::MeshRenderer>();
            const auto texture = floor->sharedMaterial()->mainTexture();
            ASSERT_NE(texture, nullptr);
            const char* kSurfaceNames[] = {"StoneTiles", "Bricks", "Grass", "Sand", "Snow", "LavaCracks", "Planks", "Rock", "Leaves"};
            // The same indexing by enum value: the names must stand in the order of Surface.
            EXPECT_EQ(texture->name, kSurfaceNames[static_cast<int>(dress.ground)]);
        }
    }
}

// Counts over the whole tree, looks and props included, so a collider slipped onto any piece of
// scenery makes the sum too large.
TEST(RoomDressing, TheRoomsCollidersAreTheLayoutsAlone) {
    testing_support::TestWorld tw;
    const room_rows::RoomRow& row = *room_rows::FindRoomRow(6);
    eng::GameObject* room = Room(5, 6);
    const auto colliders = room->GetComponentsInChildren<eng::Collider>(true);
    // the floor, the south, west and east walls and the far wall's two pieces, the obstacles,
    // the portal's trigger and its blocker
    const int expected = 1 + 3 + 2 + room_rows::ObstacleCount(row) + 2;
    // A row with 4 obstacles, for instance, would expect 1 + 3 + 2 + 4 + 2 = 12.
    EXPECT_EQ(static_cast<int>(colliders.size()), expected);
}

TEST(RoomDressing, PropsMoveWithTheRoomsVariantAndKeepOffTheFightingFloor) {
    testing_support::TestWorld tw;
    // Reduces a room to the set of its props' places in tenths of a unit: x = 1.26 becomes 13.
    // Being a set, it ignores the order of the children, and the height is left out.
    auto spots = [](eng::GameObject* room) {
        std::set<std::tuple<int, int>> out;
        const eng::Transform* props = room->transform()->Find("Looks/Props");
        for (int i = 0; i < props->childCount(); ++i) {
            const eng::Vector3 p = props->GetChild(i)->localPosition();
            out.insert({static_cast<int>(std::round(p.x * 10)), static_cast<int>(std::round(p.z * 10))});
        }
        return out;
    };
    for (int variant : {1, 12, 31}) {
        SCOPED_TRACE(variant);
        const room_rows::RoomRow& row = *room_rows::FindRoomRow(variant);
        eng::GameObject* room = Room(3, variant);
        const eng::Transform* props = room->transform()->Find("Looks/Props");
        // The room is centred on x = 0 but not on z, so x is tested against half the width and z
        // against two separate bounds.
        const float halfW = row.width / 2, nearZ = room_rows::kRoomNearZ, farZ = nearZ + row.depth;
        for (int i = 0; i < props->childCount(); ++i) {
            const eng::Vector3 p = props->GetChild(i)->localPosition();
            const bool inside = std::abs(p.x) < halfW && p.z > nearZ && p.z < farZ;
            if (!inside) continue;
            // inside, only by a wall, where nobody fights
            const float toWall = std::min({halfW - std::abs(p.x), p.z - nearZ, farZ - p.z});
            // The smallest of the distances to the side, near and far walls counts. With a half
            // width of 8, a prop at x = -7.5 in mid-depth is 0.5 from its wall and passes, while
            // one at x = -7 is 1 away and fails.
            EXPECT_LE(toWall, 0.7f) << props->GetChild(i)->gameObject()->name() << " at " << p.x << "," << p.z;
        }
    }
    EXPECT_NE(spots(Room(3, 1)), spots(Room(3, 12))) << "the layouts differ by variant";
    // Two separate builds are compared, so the placement has to follow from area and variant
    // alone.
    EXPECT_EQ(spots(Room(3, 1)), spots(Room(3, 1))) << "and a variant is always the same";
}

TEST(RoomDressing, NoTwoAreasLookAlike) {
    std::set<std::tuple<int, int, int, int, int, int>> seen;
    for (int area = 1; area <= kAreaCount; ++area) {
        const map_content::AreaDressRow& d = map_content::AreaDressOf(area);
        // Guards the lookup itself: the row returned for an area must carry that area's number.
        EXPECT_EQ(d.area, area);
        // The sky is folded into one whole number from red and green: r = 0.5 and g = 0.25 give
        // 52. Blue is not in the key, so areas that differ in nothing else count as alike.
        const auto key = std::make_tuple(static_cast<int>(d.ground), static_cast<int>(d.wall), static_cast<int>(d.land),
                                         static_cast<int>(d.props[0]), static_cast<int>(d.props[1]),
                                         static_cast<int>(d.sky.r * 100 + d.sky.g * 10));
        // The second part of the result is false when the key was already there, which names the
        // later of two equal areas.
        EXPECT_TRUE(seen.insert(key).second) << "area " << area;
    }
}

// On its first frame the room draws what never moves as a few joined meshes.
TEST(RoomDressing, TheRoomsStillPartsAreDrawnJoinedFromItsFirstFrame) {
    testing_support::TestWorld tw;
    eng::GameObject* room = Room(1, 1);
    // Has to be counted before the first frame runs, because the joining happens in that frame.
    int before = 0;
    for (auto* r : room->GetComponentsInChildren<eng::MeshRenderer>()) before += r->enabled() ? 1 : 0;
    tw.RunFrames(1);
    int after = 0;
    for (auto* r : room->GetComponentsInChildren<eng::MeshRenderer>()) after += r->enabled() ? 1 : 0;
    auto* batching = room->GetComponent<eng::StaticBatchRoot>();
    ASSERT_NE(batching, nullptr);
    EXPECT_GT(batching->joined(), 100);
    // Whole-number division: with 200 drawn before, fewer than 50 may be left.
    EXPECT_LT(after, before / 4) << before << " drawn before";
    // the door's leaf opens and closes, so it is drawn on its own
    EXPECT_TRUE(room->transform()->Find("ExitDoor/DoorNormal")->gameObject()->GetComponent<eng::MeshRenderer>()->enabled());
    // The count over the whole room equals the container's children only if no joined mesh hangs
    // elsewhere in the room.
    EXPECT_EQ(Count(room->transform(), "StaticBatch"), static_cast<int>(room->transform()->Find("StaticBatches")->childCount()));
}

#include "screens/modes/QV_PlantsVsZombie.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/enemies/EnemyAIController.h"
#include "battle/session/v3rdPersonCamera.h"
#include "platform/render/Camera.h"
#include "screens/modes/ArenaScenes.h"
#include "support/TowerWorld.h"

namespace {

using tower_testing::TowerWorld;

struct LawnWorld : TowerWorld {
    QV_PlantsVsZombie* mode = nullptr;
    LawnWorld() {
        EnterScene(arena_scenes::kPlantsVsZombiesScene, MultiPlayMode::None);
        mode = QV_PlantsVsZombie::instance;
        // the stream is stepped by hand
        if (mode) mode->StopAllCoroutines();
    }
};

// Each lane's zombie walks at its lane's model and notices what comes within 10 of it.
TEST(QVPlantsVsZombie, EachLanesZombieWalksAtItsLanesModel) {
    LawnWorld w;
    ASSERT_TRUE(w.mode);
    const auto& points = w.mode->spawningHandler->spawningPoints;
    ASSERT_EQ(points.size(), static_cast<size_t>(arena_scenes::kLanes));
    ASSERT_EQ(w.mode->objTarget.size(), points.size());
    std::set<int> lanes;
    for (int i = 0; i < 200 && lanes.size() < points.size(); ++i) {
        DetectorHandler* zombie = w.mode->StreamTick();
        ASSERT_TRUE(zombie);
        const eng::Vector3 at = zombie->transform()->position();
        int lane = -1;
        for (int k = 0; k < static_cast<int>(points.size()); ++k)
            if (std::abs(points[k]->position().z - at.z) < 0.01f) lane = k;
        SCOPED_TRACE(lane);
        ASSERT_GE(lane, 0) << "made at a lane's spawning point";
        lanes.insert(lane);
        EnemyAIController* ai = zombie->enemyAIController();
        ASSERT_TRUE(ai);
        EXPECT_EQ(ai->_detectClosestRange, QV_PlantsVsZombie::kDetectRange);
        EXPECT_EQ(ai->targetDetector(), w.mode->objTarget[lane].get());
    }
    EXPECT_EQ(lanes.size(), points.size()) << "every lane sends zombies";
}

// The arena plays as cut grass, with its own camera in place of the follow camera and no hero on
// the field; what it hid comes back when it goes.
TEST(QVPlantsVsZombie, TheArenaHidesTheFollowCameraAndTheHeroUntilItGoes) {
    LawnWorld w;
    ASSERT_TRUE(w.mode);
    w.tw.RunFrames(2);
    EXPECT_EQ(w.hub().CurrentGameMode, MultiPlayMode::CutGrass);
    v3rdPersonCamera* follow = v3rdPersonCamera::instance();
    ASSERT_TRUE(follow);
    EXPECT_FALSE(follow->gameObject()->activeSelf());
    EXPECT_FALSE(w.hero()->gameObject()->activeSelf());
    ASSERT_TRUE(eng::Camera::main());
    EXPECT_EQ(eng::Camera::main()->gameObject()->name(), "PZ_Camera");
    eng::Object::DestroyImmediate(w.mode->gameObject());
    EXPECT_TRUE(follow->gameObject()->activeSelf());
    EXPECT_TRUE(w.hero()->gameObject()->activeSelf());
}

// A drag slides the camera by 0.025 of its horizontal pixels, within 7 of the middle either way;
// its height and depth stay.
TEST(QVPlantsVsZombie, ADragSlidesTheCameraWithinSevenEitherWay) {
    struct Row {
        float from, drag, to;
    };
    const Row rows[] = {{0, 40, 1}, {5, 400, 7}, {-6.5f, -100, -7}, {2, -80, 0}, {7, 40, 7}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        SCOPED_TRACE(row.drag);
        EXPECT_FLOAT_EQ(QV_PZDragCamera::Slide(row.from, row.drag), row.to);
    }
    LawnWorld w;
    eng::Camera* camera = eng::Camera::main();
    ASSERT_TRUE(camera);
    auto* area = w.tw.world().FindObjectOfType<QV_PZDragCamera>();
    ASSERT_TRUE(area);
    const eng::Vector3 start = camera->transform()->position();
    for (const Row& row : rows) {
        camera->transform()->SetPosition({row.from, start.y, start.z});
        eng::PointerEventData drag;
        drag.delta = {row.drag, 33};
        area->OnDrag(drag);
        const eng::Vector3 at = camera->transform()->position();
        EXPECT_FLOAT_EQ(at.x, row.to);
        EXPECT_FLOAT_EQ(at.y, start.y);
        EXPECT_FLOAT_EQ(at.z, start.z);
    }
}

}  // namespace

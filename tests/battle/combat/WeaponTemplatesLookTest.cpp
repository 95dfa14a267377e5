// How the shots look: bullets of light drawn in their own colour with a fading tail, a muzzle
// flash for the hero's and the gunners' shots, and the thrown rock left as it is.
#include "battle/combat/WeaponTemplates.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/ProjectileMover.h"
#include "platform/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace {

TEST(WeaponTemplates, ShotsOfLightGlowTrailAndFlashAndTheThrownRockDoesNot) {
    testing_support::TestWorld tw;
    weapon_templates::RegisterTemplates();
    const struct {
        std::string path;
        bool light;
        bool flashes;
    } cases[] = {
        {std::string(weapon_templates::kHeroBulletPrefix) + "0", true, true},
        {std::string(weapon_templates::kHeroBulletPrefix) + "3", true, true},
        {std::string(weapon_templates::kSwordWindPrefix) + "1", true, false},
        {weapon_templates::kEnemyBullet, true, true},
        {weapon_templates::kEnemyLobBullet, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        eng::GameObject* bullet = eng::Resources::LoadTemplate(c.path).Instantiate();
        ASSERT_NE(bullet, nullptr);
        eng::Transform* ball = bullet->transform()->Find("Ball");
        ASSERT_NE(ball, nullptr);
        const std::string shader = ball->gameObject()->GetComponent<eng::MeshRenderer>()->sharedMaterial()->shaderName();
        EXPECT_EQ(shader.rfind("Unlit/", 0) == 0, c.light) << shader;
        auto* tail = bullet->GetComponent<eng::TrailRenderer>();
        EXPECT_EQ(tail != nullptr, c.light);
        if (tail != nullptr) {
            EXPECT_FLOAT_EQ(tail->time, weapon_templates::kBulletTailSeconds);
            EXPECT_EQ(tail->endColor.a, 0.0f) << "the tail fades out";
        }
        EXPECT_EQ(bullet->GetComponent<ProjectileMover>()->flash.valid(), c.flashes);
    }
}

// A few dozen shots of light fly at once: each ball is a coarse sphere, one mesh shared by them
// all, still round (every corner at the same distance from its centre) and closed.
TEST(WeaponTemplates, ShotsOfLightShareOneCoarseRoundBall) {
    testing_support::TestWorld tw;
    weapon_templates::RegisterTemplates();
    const std::string paths[] = {std::string(weapon_templates::kHeroBulletPrefix) + "0",
                                 std::string(weapon_templates::kSwordWindPrefix) + "2", weapon_templates::kEnemyBullet};
    std::shared_ptr<eng::Mesh> first;
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        eng::GameObject* bullet = eng::Resources::LoadTemplate(path).Instantiate();
        ASSERT_NE(bullet, nullptr);
        auto mesh = bullet->transform()->Find("Ball")->gameObject()->GetComponent<eng::MeshFilter>()->sharedMesh();
        ASSERT_NE(mesh, nullptr);
        if (!first) first = mesh;
        EXPECT_EQ(mesh, first) << "one mesh for every shot";
        EXPECT_LE(mesh->triangles.size() / 3, 80u);
        EXPECT_GE(mesh->triangles.size() / 3, 48u);
        for (const eng::Vector3& v : mesh->vertices) EXPECT_NEAR(v.magnitude(), 0.5f, 1e-4f);
        EXPECT_NEAR(mesh->bounds().size().x, 1.0f, 0.05f);
        EXPECT_NEAR(mesh->bounds().size().y, 1.0f, 1e-4f);
    }
    // the thrown rock is no shot of light and keeps its own ball
    eng::GameObject* rock = eng::Resources::LoadTemplate(weapon_templates::kEnemyLobBullet).Instantiate();
    EXPECT_NE(rock->transform()->Find("Ball")->gameObject()->GetComponent<eng::MeshFilter>()->sharedMesh(), first);
}

}  // namespace

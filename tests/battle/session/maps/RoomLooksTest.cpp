/*
 * Checks that a stage's environment and the looks of its rooms agree on shadow, fog, foam and
 * light, and that one environment gives way to the next. Most tests register the templates,
 * instantiate an environment by its path, run a frame or more, and then read what it left behind.
 * That result lives in shared state: SuperChangeEnvironment::instance, the current RenderSettings
 * and the materials shared by rooms. Values wanted for a comparison are therefore copied out
 * before the next environment or room is instantiated.
 */
#include "battle/session/maps/RoomLooks.h"

#include <gtest/gtest.h>

#include "battle/effects/SuperChangeEnvironment.h"
#include "battle/session/StageRooms.h"
#include "battle/session/maps/RoomBuilder.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

namespace {

// Needs an object with a MeshRenderer; the component is not checked for null. What comes back is
// the shared material itself, not a copy.
std::shared_ptr<eng::Material> MaterialOf(const eng::GameObject* go) {
    return go->GetComponent<eng::MeshRenderer>()->sharedMaterial();
}

}  // namespace

TEST(RoomLooks, EachAreaShowsTheLooksItsEnvironmentColours) {
    struct Case {
        int area;
        bool dark;
        bool water;
        bool fogBanks;
    };
    // Area 3 appears by day and in the dark, so the shadow's strength is seen to follow the
    // environment and not the area.
    const Case cases[] = {
        {1, false, false, false},
        {3, false, false, true},
        {3, true, false, true},
        {8, false, true, false},
    };
    for (const Case& c : cases) {
        // The flag adds one to the trace: area 3 prints 30 by day and 31 in the dark.
        SCOPED_TRACE(c.area * 10 + c.dark);
        testing_support::TestWorld tw;
        // A static setting that outlives the world, so every case sets it before instantiating
        // anything.
        GameSettings::QualitySettingNum = 4;
        // Comes before the Instantiate calls, which name their templates by path.
        map_content::RegisterRoomTemplates();
        eng::Resources::Instantiate(StageRooms::EnvironmentOf(c.area, 2, c.dark), {}, eng::Quaternion::identity());
        eng::GameObject* room =
            eng::Resources::Instantiate(map_content::RoomPath(c.area, 1), {}, eng::Quaternion::identity());
        tw.RunFrames(2);

        SuperChangeEnvironment* environment = SuperChangeEnvironment::instance;
        ASSERT_NE(environment, nullptr);
        EXPECT_TRUE(eng::RenderSettings::Current().fog) << "no follow camera: the engine's fog is on";
        ASSERT_TRUE(environment->light);
        EXPECT_EQ(environment->light->shadows, eng::LightShadows::Hard);

        const eng::Transform* looks = room->transform()->Find("Looks");
        ASSERT_NE(looks, nullptr);
        const eng::Transform* decals = looks->Find("ShadowDecals");
        ASSERT_NE(decals, nullptr);
        ASSERT_GT(decals->childCount(), 0);
        const eng::Color decal = MaterialOf(decals->GetChild(0)->gameObject())->color();
        // Compared twice: with the environment, to show where the value comes from, and with the
        // fixed number, so that both cannot drift together.
        EXPECT_FLOAT_EQ(decal.a, environment->shadowColor.a);
        EXPECT_FLOAT_EQ(decal.a, c.dark ? 0.5f : 0.35f);

        const eng::Transform* water = looks->Find("Water");
        // Comparing presence with the flag catches water that is missing in area 8 as well as
        // water that turns up in areas 1 and 3.
        EXPECT_EQ(water != nullptr, c.water);
        if (water) {
            EXPECT_NE(water->gameObject()->GetComponent<MovingTexture_NormalMap>(), nullptr);
            EXPECT_NE(looks->Find("SeaCaustic")->gameObject()->GetComponent<MovingTexture_Sine>(), nullptr);
            // The foam takes the environment's second shadow colour, while the decals above follow
            // the first. Only red is compared.
            EXPECT_FLOAT_EQ(MaterialOf(looks->Find("FoamWest")->gameObject())->color().r, environment->shadowColor2.r);
        }
        const eng::Transform* bank = looks->Find("FogBankNear");
        EXPECT_EQ(bank != nullptr, c.fogBanks);
        if (bank) {
            const eng::Color fog = MaterialOf(bank->gameObject())->color();
            EXPECT_FLOAT_EQ(fog.r, environment->fogColor.r);
            EXPECT_FLOAT_EQ(fog.a, 0.55f) << "half see-through";
        }
        const eng::Transform* hills = looks->Find("Hills");
        ASSERT_NE(hills, nullptr);
        const eng::Color hill = MaterialOf(hills->GetChild(0)->gameObject())->color();
        // The same constant is expected in all four cases, so the hills' red depends neither on
        // the area nor on the time of day.
        EXPECT_FLOAT_EQ(hill.r, RefreshMapMaterial::MOBILE_BRIGHTNESS);
    }
}

TEST(RoomLooks, TheNextStagesEnvironmentReplacesTheLast) {
    testing_support::TestWorld tw;
    map_content::RegisterRoomTemplates();
    eng::GameObject* day = eng::Resources::Instantiate(StageRooms::EnvironmentOf(2, 2, false), {}, eng::Quaternion::identity());
    // A handle turns false once its object is destroyed, which the raw pointer could not show.
    eng::Handle<eng::GameObject> first = day;
    tw.RunFrames(1);
    // Copied as a number now, because the second environment overwrites the current settings.
    const float dayFogEnd = eng::RenderSettings::Current().fogEndDistance;
    eng::Resources::Instantiate(StageRooms::EnvironmentOf(2, 2, true), {}, eng::Quaternion::identity());
    tw.RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_LT(eng::RenderSettings::Current().fogEndDistance, dayFogEnd) << "the dark fog closes in";
}

TEST(RoomLooks, TheTutorialsEnvironmentTakesOverWithoutStaying) {
    testing_support::TestWorld tw;
    map_content::RegisterRoomTemplates();
    eng::Handle<eng::GameObject> stage =
        eng::Resources::Instantiate(StageRooms::EnvironmentOf(1, 2, false), {}, eng::Quaternion::identity());
    tw.RunFrames(1);
    ASSERT_NE(SuperChangeEnvironment::instance, nullptr);
    // This environment replaces the stage's one but does not become the instance: afterwards the
    // old handle is false and the instance is null, yet its fog and shadow colour are in force.
    eng::Resources::Instantiate("Maps/800001/TUT_Env_Day", {}, eng::Quaternion::identity());
    tw.RunFrames(1);
    EXPECT_FALSE(stage);
    EXPECT_EQ(SuperChangeEnvironment::instance, nullptr);
    EXPECT_TRUE(eng::RenderSettings::Current().fog);
    EXPECT_FLOAT_EQ(map_content::RoomMaterials().shadowDecal->color().a, 0.35f)
        << "the shared shadows are coloured by the tutorial's environment itself";
}

TEST(RoomLooks, TheBossRoomTintsTheStagesLight) {
    testing_support::TestWorld tw;
    map_content::RegisterRoomTemplates();
    eng::Resources::Instantiate(StageRooms::EnvironmentOf(2, 2, false), {}, eng::Quaternion::identity());
    tw.RunFrames(1);
    // A copy, taken before the boss room changes the ambient light.
    const eng::Color stageAmbient = eng::RenderSettings::Current().ambientLight;
    eng::Resources::Instantiate(map_content::RoomPath(2, room_rows::kBossVariant), {}, eng::Quaternion::identity());
    tw.RunFrames(1);
    const eng::RenderSettingsData& settings = eng::RenderSettings::Current();
    // Measures warmth, not brightness, as red minus blue. Going from (0.5, 0.5, 0.5) to (0.6, 0.5,
    // 0.4) raises it from 0 to 0.2, whereas adding the same amount to every channel would leave it
    // unchanged and fail.
    EXPECT_GT(settings.ambientLight.r - settings.ambientLight.b, stageAmbient.r - stageAmbient.b);
    EXPECT_FLOAT_EQ(settings.fogColor.r, 0.35f);
}

TEST(RoomLooks, TheMapsOwnLookIsKeptByNothing) {
    testing_support::TestWorld tw;
    auto* root = eng::GameObject::Create("Map");
    auto* sun = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
    // No frame is run after this call, so the component and the fog distance must both be in place
    // when it returns.
    map_content::PlaceMapLook(*root, sun, 5, true);
    EXPECT_NE(root->GetComponentInChildren<SuperChangeEnvironment_NoInstance>(), nullptr);
    EXPECT_EQ(SuperChangeEnvironment::instance, nullptr);
    EXPECT_FLOAT_EQ(eng::RenderSettings::Current().fogEndDistance, 70.0f);
}

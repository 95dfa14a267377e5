/*
 * Checks the components that set a scene's look: fog, ambient light, sun shadows, material colours
 * and scrolling textures. The environment components apply their fields when their object is
 * switched on, so the helpers fill them on an inactive object and activate it last; the tests then
 * read the shared RenderSettings or the materials. The environment variants also share a static
 * instance, which decides who survives when a second one appears and which the shadow companions
 * depend on. The moving textures are run with a fixed frame time, so that a number of frames
 * stands for a known number of seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battle/effects/MAZEMap_SuperChangeEnvironment.h"
#include "battle/effects/SuperChangeEnvironment.h"
#include "battle/session/v3rdPersonCamera.h"
#include "data/settings/GameSettings.h"
#include "platform/render/Renderer.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {
// The object is inactive while the fields are set, so the look is applied once with the caller's
// values and not first with the defaults. The returned component belongs to the world's object,
// not to the caller.
SuperChangeEnvironment* MakeEnvironment(const std::function<void(SuperChangeEnvironment&)>& set) {
    auto* go = eng::GameObject::Create("Environment");
    go->SetActive(false);
    auto* env = go->AddComponent<SuperChangeEnvironment>();
    set(*env);
    go->SetActive(true);
    return env;
}
}  // namespace

TEST(SuperChangeEnvironment, SunShadowsFollowTheQualityLevel) {
    // Levels 2 and 3 stand on either side of the limit: 2 still has no shadows, 3 has hard ones.
    for (int level : {0, 2, 3, 4}) {
        SCOPED_TRACE(level);
        TestWorld tw;
        // Set before the environment is activated, because the shadow mode is chosen from it at
        // that moment.
        GameSettings::QualitySettingNum = level;
        auto* sun = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
        MakeEnvironment([&](SuperChangeEnvironment& e) {
            e.light = sun;
            e.fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
            e.fogEndDistance = 80.0f;
        });
        EXPECT_EQ(sun->shadows, level > 2 ? eng::LightShadows::Hard : eng::LightShadows::None);
        const auto& settings = eng::RenderSettings::Current();
        EXPECT_TRUE(settings.fog);  // no follow camera: the engine's fog stays on
        EXPECT_FLOAT_EQ(settings.fogColor.b, 0.3f);
        EXPECT_FLOAT_EQ(settings.fogEndDistance, 80.0f);
        EXPECT_FLOAT_EQ(settings.shadowDistance, 40.0f);
    }
}

TEST(SuperChangeEnvironment, ListWithEmptyFirstEntryIsSkippedWhole) {
    TestWorld tw;
    auto second = std::make_shared<eng::Material>();
    const eng::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    MakeEnvironment([&](SuperChangeEnvironment& e) {
        // The empty first entry makes the component pass over the list as a whole, so the valid
        // second material is not tinted either. The maze's variant differs: there a gap skips only
        // its own entry.
        e.changeMaterial = {nullptr, second};
        e.changeMaterialColor = {red, red};
    });
    // Red has a green part of 0, so a green part other than 0 shows that the colour never arrived.
    EXPECT_NE(second->GetColor("_Color").g, 0.0f);
}

TEST(SuperChangeEnvironment, NewcomerReplacesThePreviousOne) {
    TestWorld tw;
    auto* first = MakeEnvironment([](SuperChangeEnvironment&) {});
    // A handle turns false once its object is destroyed, which the raw pointer could not tell.
    eng::Handle<eng::GameObject> firstObject = first->gameObject();
    auto* second = MakeEnvironment([](SuperChangeEnvironment&) {});
    // The old object's removal is checked after a frame has run, not straight after the newcomer
    // is switched on.
    tw.RunFrames(1);
    EXPECT_FALSE(firstObject);
    EXPECT_EQ(SuperChangeEnvironment::instance, second);
}

TEST(MovingTexture, DefaultsScrollOneUnitPerSecondAlongTheWidth) {
    TestWorld tw({.frameTime = 0.05f});
    auto* go = eng::GameObject::Create("Water");
    auto material = std::make_shared<eng::Material>();
    go->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(material);
    go->AddComponent<MovingTexture>();
    // Twenty frames of 0.05 s make one second, so at one unit per second the offset is 1; the
    // tolerance takes up the rounding of twenty small steps.
    tw.RunFrames(20);
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").y, 0.0f);
}

namespace {
// A follow camera with a fog plane, on or off as the case says.
struct FollowCamera {
    v3rdPersonCamera* camera = nullptr;
    // Made even when there is no camera, so that the fog test can read its colour in each case.
    std::shared_ptr<eng::Material> fogPlane = std::make_shared<eng::Material>();
};
// The plane and its material are built either way; planeOn decides only whether the camera is told
// of them through fakeFog.
FollowCamera MakeFollowCamera(bool planeOn) {
    FollowCamera out;
    auto* go = eng::GameObject::Create("Camera");
    out.camera = go->AddComponent<v3rdPersonCamera>();
    auto* plane = eng::GameObject::Create("FakeFog", go->transform());
    plane->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(out.fogPlane);
    if (planeOn) out.camera->fakeFog = plane;
    return out;
}

// The same order as MakeEnvironment, for whichever environment type the test names: inactive,
// filled, then activated.
template <class T>
T* MakeLook(const std::function<void(T&)>& set) {
    auto* go = eng::GameObject::Create("Environment");
    go->SetActive(false);
    auto* env = go->AddComponent<T>();
    set(*env);
    go->SetActive(true);
    return env;
}
}  // namespace

TEST(MAZEMapSuperChangeEnvironment, FogFollowsTheCameraUnlessTheMazeForbidsIt) {
    // fogOn is the engine's own fog, planeColoured whether the camera's plane took the fog colour.
    struct Case {
        const char* name;
        bool camera;
        bool plane;
        bool forceUseFog;
        bool forceNoFog;
        bool fogOn;
        bool planeColoured;
    };
    // A camera with a plane turns the engine's fog off and colours the plane instead. forceUseFog
    // keeps the engine's fog and leaves the plane alone, and forceNoFog beats both: with the two
    // flags set the fog is off and the plane stays uncoloured. A camera without a plane counts as
    // no camera.
    const Case cases[] = {
        {"no camera", false, false, false, false, true, false},
        {"no camera, no fog forced", false, false, false, true, false, false},
        {"camera without a fog plane", true, false, false, false, true, false},
        {"fog plane stands in", true, true, false, false, false, true},
        {"fog kept on purpose", true, true, true, false, true, false},
        {"fog kept, then forbidden", true, true, true, true, false, false},
    };
    const eng::Color fog{0.3f, 0.6f, 0.9f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        FollowCamera camera;
        // The camera has to stand before the environment is activated, since the fog is decided
        // there.
        if (c.camera) camera = MakeFollowCamera(c.plane);
        MakeLook<MAZEMap_SuperChangeEnvironment>([&](MAZEMap_SuperChangeEnvironment& e) {
            e.fogColor = fog;
            e.forceUseFog = c.forceUseFog;
            e.forceNoFog = c.forceNoFog;
        });
        EXPECT_EQ(eng::RenderSettings::Current().fog, c.fogOn);
        // The fog colour is stored in each case, even where the fog itself is off.
        EXPECT_FLOAT_EQ(eng::RenderSettings::Current().fogColor.g, 0.6f);
        // Exact comparison works here because the colour is handed on and not computed; a fresh
        // material's green is not 0.6.
        EXPECT_EQ(camera.fogPlane->GetColor("_Color").g == 0.6f, c.planeColoured);
    }
}

TEST(MAZEMapSuperChangeEnvironment, MaterialListsTakeColourAndTexture) {
    TestWorld tw;
    auto first = std::make_shared<eng::Material>(), third = std::make_shared<eng::Material>();
    auto extraShadow2 = std::make_shared<eng::Material>(), extraShadow3 = std::make_shared<eng::Material>();
    auto sand = std::make_shared<eng::Texture>(2, 2);
    const eng::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    MakeLook<MAZEMap_SuperChangeEnvironment>([&](MAZEMap_SuperChangeEnvironment& e) {
        // The three lists are matched by index. The gap at index 1 is skipped and index 2 still
        // gets its own blue and sand, which would fail if the entries after a gap moved up.
        e.changeMaterial = {first, nullptr, third};
        e.changeMaterialColor = {red, red, blue};
        e.changeMaterialTexture = {nullptr, nullptr, sand};
        e.shadowColor2 = green;
        e.shadowColor3 = blue;
        // The numbered material fields take the shadow colour of their own number: green for
        // shadowColor2Mat2, so its red is 0, and blue for shadowColor3Mat5, so its green is 0.
        e.shadowColor2Mat2 = extraShadow2;
        e.shadowColor3Mat5 = extraShadow3;
    });
    EXPECT_FLOAT_EQ(first->GetColor("_Color").g, 0.0f);
    EXPECT_EQ(first->mainTexture(), nullptr) << "an empty texture entry keeps the material's own";
    EXPECT_FLOAT_EQ(third->GetColor("_Color").b, 1.0f);
    EXPECT_EQ(third->mainTexture(), sand);
    EXPECT_FLOAT_EQ(extraShadow2->GetColor("_Color").r, 0.0f);
    EXPECT_FLOAT_EQ(extraShadow3->GetColor("_Color").g, 0.0f);
}

// Each case starts with a plain environment, adds one variant and asks two things after a frame:
// is the first object still there, and is it still the registered instance. The three variants
// give different answers, so a change to the shared instance has to be checked against all of
// them.
TEST(SuperChangeEnvironment, VariantsKeepTheirOwnSingletonRules) {
    struct Case {
        const char* name;
        std::function<void()> make;  // made after a plain environment
        bool firstSurvives;
        bool firstIsInstance;
    };
    const Case cases[] = {
        {"a plain newcomer replaces", [] { MakeLook<SuperChangeEnvironment>([](auto&) {}); }, false, false},
        {"delete-others removes and stays out",
         [] {
             // This variant is read at once, before the frame runs: it has already cleared the
             // instance and not put itself there.
             MakeLook<SuperChangeEnvironment_DeleteOthers>([](auto&) {});
             EXPECT_EQ(SuperChangeEnvironment_DeleteOthers::instance, nullptr);
         },
         false, false},
        {"no-instance leaves the environment",
         [] { MakeLook<SuperChangeEnvironment_NoInstance>([](auto&) {}); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        auto* first = MakeLook<SuperChangeEnvironment>([](auto&) {});
        eng::Handle<eng::GameObject> firstObject = first->gameObject();
        c.make();
        tw.RunFrames(1);
        EXPECT_EQ(static_cast<bool>(firstObject), c.firstSurvives);
        // Compares the pointer only; the first environment may be gone by now and must not be read
        // through it.
        EXPECT_EQ(SuperChangeEnvironment::instance == first, c.firstIsInstance);
        // The row is recognised by its label, so a new label for it must still begin with "delete"
        // or this check no longer runs. The plain newcomer is left out because it registers
        // itself.
        if (!c.firstSurvives && std::string(c.name).starts_with("delete")) {
            EXPECT_EQ(SuperChangeEnvironment::instance, nullptr) << "companions placed later find none";
        }
    }
}

TEST(SuperChangeEnvironment, DeleteOthersStillAppliesItsLook) {
    TestWorld tw;
    // A red ambient light comes first, so the green found at the end must have been set by the
    // second look.
    MakeLook<SuperChangeEnvironment>([](auto& e) { e.ambientColor = {1, 0, 0, 1}; });
    auto shadow9 = std::make_shared<eng::Material>(), tinted = std::make_shared<eng::Material>();
    MakeLook<SuperChangeEnvironment_DeleteOthers>([&](auto& e) {
        e.ambientColor = {0, 1, 0, 1};
        e.shadowColor9 = {0, 0, 1, 1};
        e.shadowColor9Mat1 = shadow9;
        // These colours go to "_TintColor", a property apart from the "_Color" that the other
        // lists write.
        e.changeMaterialTintColor = {tinted};
        e.changeMaterialTintColor_Color = {{0.25f, 0.5f, 0.75f, 1}};
    });
    EXPECT_FLOAT_EQ(eng::RenderSettings::Current().ambientLight.g, 1.0f);
    EXPECT_FLOAT_EQ(shadow9->GetColor("_Color").r, 0.0f);
    EXPECT_FLOAT_EQ(tinted->GetColor("_TintColor").b, 0.75f);
}

// The five shades differ in their red part, 0.1 to 0.5, so a companion that took its neighbour's
// colour would fail.
TEST(SuperChangeEnvironment, ShadowCompanionsTakeTheirColour) {
    TestWorld tw;
    const eng::Color shades[] = {{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1}, {0.4f, 0, 0, 1}, {0.5f, 0, 0, 1}};
    MakeLook<SuperChangeEnvironment>([&](SuperChangeEnvironment& e) {
        e.shadowColor = shades[0];
        e.shadowColor2 = shades[1];
        e.shadowColor3 = shades[2];
        e.shadowColor4 = shades[3];
        e.shadowColor5 = shades[4];
    });
    using Adder = std::function<void(eng::GameObject*)>;
    // The order must match the shades: entry i adds the companion that takes shades[i]. Functions
    // are stored because a loop cannot step through types.
    const Adder adders[] = {
        [](eng::GameObject* g) { g->AddComponent<SuperChangeShadowColor>(); },
        [](eng::GameObject* g) { g->AddComponent<SuperChangeShadowColor2>(); },
        [](eng::GameObject* g) { g->AddComponent<SuperChangeShadowColor3>(); },
        [](eng::GameObject* g) { g->AddComponent<SuperChangeShadowColor4>(); },
        [](eng::GameObject* g) { g->AddComponent<SuperChangeShadowColor5>(); },
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i + 1);
        auto* go = eng::GameObject::Create("Decal");
        auto material = std::make_shared<eng::Material>();
        go->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(material);
        adders[i](go);
        // The companion's colour is read after a frame, which gives it time to start and find the
        // environment made above.
        tw.RunFrames(1);
        EXPECT_FLOAT_EQ(material->GetColor("_Color").r, shades[i].r);
    }
}

// Each axis is range * sin(t * time) plus range2 * sin(t * time2). At t = 1 the first sine gives
// about 0.048 and the second about 0.040; x subtracts it through its negative range and comes to
// 0.008, y adds it and comes to 0.088.
TEST(MovingTextureSine, OffsetIsTheSumOfTwoSines) {
    struct Case {
        float t;
        eng::Vector2 expected;
    };
    // the maze's sea caustic: ranges 0.1 and -0.2 / 0.2, rates 0.5 and 0.2
    const Case cases[] = {
        {0.0f, {0.0f, 0.0f}},
        {1.0f, {0.1f * std::sin(0.5f) - 0.2f * std::sin(0.2f), 0.1f * std::sin(0.5f) + 0.2f * std::sin(0.2f)}},
        {2.5f, {0.1f * std::sin(1.25f) - 0.2f * std::sin(0.5f), 0.1f * std::sin(1.25f) + 0.2f * std::sin(0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        TestWorld tw({.frameTime = 0.05f});
        auto* go = eng::GameObject::Create("Caustic");
        auto material = std::make_shared<eng::Material>();
        go->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(material);
        auto* sine = go->AddComponent<MovingTexture_Sine>();
        sine->xRange = sine->yRange = 0.1f;
        sine->xTime = sine->yTime = 0.5f;
        sine->xRange2 = -0.2f;
        sine->yRange2 = 0.2f;
        sine->xTime2 = sine->yTime2 = 0.2f;
        // The formula is checked on its own first, so a failure further down points to the clock
        // and not to the sum.
        EXPECT_NEAR(sine->OffsetAt(c.t).x, c.expected.x, 1e-6f);
        EXPECT_NEAR(sine->OffsetAt(c.t).y, c.expected.y, 1e-6f);
        tw.RunFrames(1);  // starts the clock of the sway
        // Rounded and not cut, since 2.5 / 0.05f may fall just short of 50 and would lose a frame.
        // At t = 0 no further frame is run.
        tw.RunFrames(static_cast<int>(std::lround(c.t / 0.05f)));
        // The tolerance is wider than for the direct call because the time is now added up frame
        // by frame.
        EXPECT_NEAR(material->GetTextureOffset("_MainTex").x, c.expected.x, 1e-4f);
        EXPECT_NEAR(material->GetTextureOffset("_MainTex").y, c.expected.y, 1e-4f);
    }
}

TEST(MovingTextureNormalMap, ScrollsTheNormalMapOnly) {
    TestWorld tw({.frameTime = 0.05f});
    auto* go = eng::GameObject::Create("Water");
    auto material = std::make_shared<eng::Material>();
    go->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(material);
    go->AddComponent<MovingTexture_NormalMap>()->uvAnimationRate = {0.01f, -0.05f};
    // One second in all, so the offset should equal the rate itself.
    tw.RunFrames(20);
    EXPECT_NEAR(material->GetTextureOffset("_BumpMap").x, 0.01f, 1e-4f);
    EXPECT_NEAR(material->GetTextureOffset("_BumpMap").y, -0.05f, 1e-4f);
    // Looks for a stored entry and not for an offset of zero, so even writing a zero to the main
    // texture would be noticed.
    EXPECT_FALSE(material->properties().FindTextureST("_MainTex"));
}

// The shader's name has to begin with "UNOShader"; having it further in, as in "Mobile/UNOShader",
// is not enough.
TEST(RefreshMapMaterial, DimsTheMapShaderOnly) {
    struct Case {
        const char* shader;
        bool dimmed;
    };
    for (const Case c : {Case{"UNOShader/Unlit", true}, Case{"UNOShader", true}, Case{"Standard", false},
                         Case{"Mobile/UNOShader", false}}) {
        SCOPED_TRACE(c.shader);
        TestWorld tw;
        auto* go = eng::GameObject::Create("Ground");
        auto material = std::make_shared<eng::Material>(c.shader);
        // The channels and the alpha all differ from the dimmed result, so it shows that the
        // colour is replaced by 0.65 grey with alpha 1 and not multiplied.
        material->SetColor("_Color", {0.9f, 0.8f, 0.7f, 0.5f});
        go->AddComponent<eng::MeshRenderer>()->set_sharedMaterials({material});
        go->AddComponent<RefreshMapMaterial>();
        tw.RunFrames(1);
        const eng::Color colour = material->GetColor("_Color");
        EXPECT_FLOAT_EQ(colour.r, c.dimmed ? 0.65f : 0.9f);
        EXPECT_FLOAT_EQ(colour.b, c.dimmed ? 0.65f : 0.7f);
        EXPECT_FLOAT_EQ(colour.a, c.dimmed ? 1.0f : 0.5f);
        // Other shaders must not even gain the property, which is why its value is read only in
        // the dimmed cases.
        EXPECT_EQ(material->HasProperty("_brightness"), c.dimmed);
        if (c.dimmed) {
            EXPECT_FLOAT_EQ(material->GetFloat("_brightness"), 0.65f);
        }
    }
}

TEST(SwitchTransparentMat, AnimationEventsSwapTheMaterial) {
    TestWorld tw;
    auto* go = eng::GameObject::Create("Wall");
    auto solid = std::make_shared<eng::Material>(), seeThrough = std::make_shared<eng::Material>();
    auto* renderer = go->AddComponent<eng::MeshRenderer>();
    renderer->set_sharedMaterial(solid);
    auto* swap = go->AddComponent<SwitchTransparentMat>();
    swap->objectHere = renderer;
    swap->materialHere = seeThrough;
    // The material to go back to is given here by hand, so the way back leads to this field's
    // value.
    swap->Ori_Material = solid;
    // A true result means that some component took the message, so a misspelt event name fails
    // here and not only at the material.
    EXPECT_TRUE(go->SendMessage("X_ChangeShader"));
    EXPECT_EQ(renderer->sharedMaterial(), seeThrough);
    EXPECT_TRUE(go->SendMessage("X_ChangeToOriMaterial"));
    EXPECT_EQ(renderer->sharedMaterial(), solid);
}

TEST(SuperChangeAmbientFogColor, SetsAmbientAndFogColourOnly) {
    TestWorld tw;
    auto& settings = eng::RenderSettings::Current();
    // Both values are set beforehand to something recognisable, so that any write to them by the
    // component would show.
    settings.fog = false;
    settings.fogEndDistance = 77.0f;
    auto* c = eng::GameObject::Create("Tint")->AddComponent<SuperChangeAmbientFogColor>();
    c->ambientColor = {0.4f, 0.4f, 0.4f, 1};
    c->fogColor = {0.7f, 0.1f, 0.1f, 1};
    tw.RunFrames(1);
    EXPECT_FLOAT_EQ(settings.ambientLight.r, 0.4f);
    EXPECT_FLOAT_EQ(settings.fogColor.r, 0.7f);
    EXPECT_FALSE(settings.fog);
    EXPECT_FLOAT_EQ(settings.fogEndDistance, 77.0f);
}

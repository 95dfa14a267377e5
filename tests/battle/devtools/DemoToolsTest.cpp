/*
 * These tests build small scenes in a simulated world, feed the demo components scripted input,
 * string messages or direct calls, and then check the objects, materials and log lines that
 * result. Spawned copies are recognised by the tag "Dropped", which the registered templates put
 * on them, so the templates are registered before a component receives them. The two tests that
 * spawn copies make a fresh world per table row, so drops from one row cannot be counted in the
 * next. The advertising service and the unlocked state are reached through static calls instead,
 * so the test that uses them sets them up itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/effects/DemoSceneHelpers.h"
#include "battle/effects/SuperFPS.h"
#include "battle/effects/SuperQuickTestPassword.h"
#include "battle/effects/UIController.h"
#include "data/services/OneAdsManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdInspector.h"
#include "platform/services/AdService.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {
// A camera high over the middle of a ground slab, looking straight down.
void Ground(const char* name) {
    // With a 90 degree pitch the ray through the screen centre runs down the y axis and meets the
    // slab at x = 0, the point the drop test expects.
    auto* cam = eng::GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform()->SetPosition({0, 10, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    cam->AddComponent<eng::Camera>();
    auto* ground = eng::GameObject::Create(name);
    // The slab is 1 high and centred on y = 0, so its top face lies at y = 0.5. Changing this size
    // moves the expected height of a drop.
    ground->AddComponent<eng::BoxCollider>()->set_size({20, 1, 20});
}

// Gives one entry per tagged object with this name, so callers use the size of the result as a
// count. An object without the tag is missed even if its name matches.
std::vector<std::string> Named(const std::string& name) {
    std::vector<std::string> out;
    for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("Dropped"))
        if (go->name() == name) out.push_back(go->name());
    return out;
}
}  // namespace

// The dropped copies are looked up as "Target" and "WarHammer", not by their template names "Prop"
// and "Hammer", so the component has to rename what it spawns. Button 0 over "Plane" must give one
// Target and no WarHammer, and button 2 the reverse. The "Wall" row has the same collider and
// differs only in name, which shows that the name of the object decides whether it takes a drop.
TEST(MouseClick, DropsAPropOrAHammerWhereThePointerMeetsThePlane) {
    struct Case {
        const char* ground;
        int button;
        size_t targets;
        size_t hammers;
    };
    const Case cases[] = {
        {"Plane", 0, 1, 0},
        {"Plane", 2, 0, 1},
        {"Plane", 1, 0, 0},  // the right button drops nothing
        {"Wall", 0, 0, 0},   // only the ground plane takes drops
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ground) + " " + std::to_string(c.button));
        TestWorld tw;
        Ground(c.ground);
        // Both templates carry the same tag, so the loop at the end checks the landing point of
        // whichever one was dropped.
        eng::Resources::RegisterTemplate("Tests/Prop", [](eng::GameObject& g) { g.set_tag("Dropped"); });
        eng::Resources::RegisterTemplate("Tests/Hammer", [](eng::GameObject& g) { g.set_tag("Dropped"); });
        auto* click = eng::GameObject::Create("Demo")->AddComponent<mouseClick>();
        click->ObjKillerProp = eng::Resources::LoadTemplate("Tests/Prop");
        click->ObjKillerWarHammer = eng::Resources::LoadTemplate("Tests/Hammer");
        // This frame passes before any input is scripted, so the button first goes down after the
        // component has already been through a frame.
        tw.RunFrames(1);
        // The script runs during later frames, so it holds its own copy of the button instead of
        // referring to the table row.
        const int button = c.button;
        tw.host().SetInputScript([button](eng::InputState& input, long long) {
            input.mousePosition = {eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f};
            // The script reports the button as down in each of the three frames. A component that
            // reacted to the held state instead of the press would leave three drops, and the
            // counts below would fail.
            input.MouseButton(button, true);
        });
        tw.RunFrames(3);  // held: one drop for the press, none while held
        EXPECT_EQ(Named("Target").size(), c.targets);
        EXPECT_EQ(Named("WarHammer").size(), c.hammers);
        for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("Dropped")) {
            EXPECT_NEAR(go->transform()->position().y, 0.5f, 1e-3f) << "on the top of the ground";
            EXPECT_NEAR(go->transform()->position().x, 0.0f, 1e-2f);
        }
    }
}

// Looks 1 and 2 both lead to entry 1, so the look is not used directly as an index: it is look 0
// or any other. With no SingleDemo above the body, entry 0 is chosen. For the third look the test
// therefore expects Blast1 at the spawn point, Die1 switched on, Die0 still off and the fire
// object off.
TEST(AnimEvent, TheDemoLookChoosesTheExplosionAndTheDeath) {
    struct Case {
        const char* name;
        bool demo;
        int curmat;
        int entry;
    };
    const Case cases[] = {
        {"first look", true, 0, 0},
        {"second look", true, 1, 1},
        {"third look", true, 2, 1},
        {"no demo above", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        eng::Resources::RegisterTemplate("Tests/Blast0", [](eng::GameObject& g) { g.set_tag("Dropped"); });
        eng::Resources::RegisterTemplate("Tests/Blast1", [](eng::GameObject& g) { g.set_tag("Dropped"); });
        auto* root = eng::GameObject::Create("Monster");
        if (c.demo) {
            auto* demo = root->AddComponent<SingleDemo>();
            // Three materials make look 2 a valid choice although there are only two explosions
            // and two deaths to pick from.
            demo->materials = {std::make_shared<eng::Material>(), std::make_shared<eng::Material>(),
                               std::make_shared<eng::Material>()};
            demo->SetMaterial(c.curmat);
        }
        // The event component sits on a child while SingleDemo sits on the root, so the look has
        // to be found by searching upward.
        auto* body = eng::GameObject::Create("Body", root->transform());
        auto* events = body->AddComponent<animEvent>();
        auto* spawn = eng::GameObject::Create("Spawn");
        spawn->transform()->SetPosition({3, 1, 2});
        events->Istancer = spawn->transform();
        events->Explosion = {eng::Resources::LoadTemplate("Tests/Blast0"), eng::Resources::LoadTemplate("Tests/Blast1")};
        for (const char* name : {"Die0", "Die1"}) {
            auto* die = eng::GameObject::Create(name);
            // The death objects start switched off, so an active one after DieEvent can only have
            // been switched on by that message.
            die->SetActive(false);
            events->DieAnim.emplace_back(die);
        }
        auto* fire = eng::GameObject::Create("FireElemental");
        events->FireElemental = fire;
        tw.RunFrames(1);

        EXPECT_TRUE(body->SendMessage("ExplosionEvent"));
        // A copy is named after the last part of its template path plus "(Clone)", so
        // "Tests/Blast1" becomes "Blast1(Clone)".
        const std::string blast = "Blast" + std::to_string(c.entry) + "(Clone)";
        EXPECT_EQ(Named(blast).size(), 1u);
        // The total count catches a second explosion, which the lookup by name above would miss.
        EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Dropped").size(), 1u);
        EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Dropped").front()->transform()->position(),
                  (eng::Vector3{3, 1, 2}));
        EXPECT_TRUE(body->SendMessage("DieEvent"));
        EXPECT_EQ(events->DieAnim[0]->activeSelf(), c.entry == 0);
        EXPECT_EQ(events->DieAnim[1]->activeSelf(), c.entry == 1);
        EXPECT_FALSE(fire->activeSelf());
    }
}

// With two materials the index goes from 0 to 1, wraps to 0 and goes to 1 again. No frame is run
// between the steps, so the index and the renderer's shared material must both change inside the
// call.
TEST(SingleDemo, NextMaterialCyclesTheLooks) {
    TestWorld tw;
    auto* go = eng::GameObject::Create("Monster");
    auto* renderer = go->AddComponent<eng::MeshRenderer>();
    auto* demo = go->AddComponent<SingleDemo>();
    demo->body = renderer;
    demo->materials = {std::make_shared<eng::Material>(), std::make_shared<eng::Material>()};
    const int expected[] = {1, 0, 1};
    for (int want : expected) {
        demo->NextMaterial();
        EXPECT_EQ(demo->curmat, want);
        EXPECT_EQ(renderer->sharedMaterial(), demo->materials[static_cast<size_t>(want)]);
    }
}

// The first request is made before the inspector opens and the second while it is open, so the
// list has to include earlier requests as well as new ones. The outcome in a line follows the mode
// in force when that request was made: kind 19 reads "rewarded" and kind 9 reads "failed".
TEST(SuperFPS, AdTestOpensTheInspectorOnTheGamesAdLayer) {
    TestWorld tw;
    auto* entry = eng::GameObject::Create("Gate")->AddComponent<SuperQuickTestPassword>();
    entry->password = eng::GameObject::Create("Code")->AddComponent<eng::InputField>();
    entry->password->SetText(SuperQuickTestPassword::kDefaultPassCode);
    entry->chkFPSPassword();
    ASSERT_TRUE(SuperQuickTestPassword::Unlocked());
    auto* overlay = eng::GameObject::Create("Overlay")->AddComponent<SuperFPS>();

    eng::AdService& ads = OneAdsManager::Ads();
    // Requests left from earlier use would shift the numbering, and the line expected below starts
    // with "1.".
    ads.ClearCalls();
    ads.SetMode(eng::AdMode::Succeed);
    ads.ShowRewarded(19, [](bool) {});
    overlay->ADTest();
    eng::AdInspector* inspector = eng::AdInspector::Current();
    ASSERT_NE(inspector, nullptr);
    ASSERT_EQ(inspector->Lines().size(), 1u);
    EXPECT_EQ(inspector->Lines()[0], "1. rewarded, kind 19: rewarded");
    ads.SetMode(eng::AdMode::Fail);
    ads.ShowRewarded(9, [](bool) {});
    // A frame passes before the lines are read again, which gives the open inspector time to take
    // in the new request.
    tw.RunFrames(1);
    ASSERT_EQ(inspector->Lines().size(), 2u) << "requests made while it is open are added";
    EXPECT_EQ(inspector->Lines()[1], "2. rewarded, kind 9: failed");
    inspector->closeButton()->Press();
    tw.RunFrames(1);
    EXPECT_EQ(eng::AdInspector::Current(), nullptr);
    EXPECT_EQ(eng::GameObject::Find("AdInspector"), nullptr);
    // The service is reached through a static accessor, so the failing mode and the two requests
    // would otherwise still be there for the next user.
    ads.SetMode(eng::AdMode::House);
    ads.ClearCalls();
}

// Night switches the sun off and day switches it on again, and each change must cause exactly one
// new probe render. The captured sky is compared by pointer, so a render made before the sky was
// swapped would hold the old material and fail.
TEST(UIController, DayAndNightReRenderTheProbeWithTheNewSky) {
    TestWorld tw;
    auto* viewer = eng::GameObject::Create("Viewer")->AddComponent<UIController>();
    auto* sun = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
    auto* probe = eng::GameObject::Create("Probe")->AddComponent<eng::ReflectionProbe>();
    viewer->directionalLight = sun;
    viewer->reflectionProbe = probe;
    viewer->daySkyboxMaterial = std::make_shared<eng::Material>("Skybox/Day");
    viewer->nightSkyboxMaterial = std::make_shared<eng::Material>("Skybox/Night");
    tw.RunFrames(1);
    // Starting the viewer must not render the probe, otherwise the count kept in the loop would be
    // off by one.
    EXPECT_EQ(probe->renderCount(), 0);

    struct Step {
        eng::KeyCode key;
        bool sunOn;
        std::shared_ptr<eng::Material> sky;
    };
    const Step steps[] = {{eng::KeyCode::E, false, viewer->nightSkyboxMaterial},
                          {eng::KeyCode::Q, true, viewer->daySkyboxMaterial}};
    int renders = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.sky->shaderName());
        const eng::KeyCode key = s.key;
        tw.host().SetInputScript([key](eng::InputState& input, long long) { input.KeyDown(key); });
        tw.RunFrames(1);
        // Releasing the key in a frame of its own ends the press, so the next step begins with no
        // key held and the count rises by one per step: 1 after E, 2 after Q.
        tw.host().SetInputScript([key](eng::InputState& input, long long) { input.KeyUp(key); });
        tw.RunFrames(1);
        ++renders;
        EXPECT_EQ(sun->enabled(), s.sunOn);
        ASSERT_EQ(probe->renderCount(), renders);
        EXPECT_EQ(probe->captures().back().skybox, s.sky) << "the re-render sees the sky it was asked for";
        EXPECT_TRUE(probe->IsFinishedRendering(probe->captures().back().renderId));
    }
}

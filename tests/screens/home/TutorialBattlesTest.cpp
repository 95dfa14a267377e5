// The scripted tutorial rooms of the first area: their staged openings, the camera glide into
// the follow camera, the extra lives, the level-bar popup over a frozen battle and the last
// room's ending trigger; and the stand points of a hub room.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/MapManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/v3rdPersonCamera.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/profile/ProfileChecker.h"
#include "data/profile/SaveDataManager.h"
#include "platform/tween/Ease.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/home/BasementGuildelineData.h"
#include "screens/home/TUT1.h"
#include "screens/home/TUT3.h"
#include "screens/home/TUT6.h"
#include "screens/home/TutorialRooms.h"
#include "screens/home/TutorialStage.h"
#include "support/LayoutFit.h"
#include "support/ProfileWorld.h"

namespace {

// A skill taken several times stands in the list once for each time, so the number of extra lives
// is the number of equal entries.
int ExtraLives() {
    const auto& taken = BattleSkillManager::listOfSkillInt;
    return static_cast<int>(std::count(taken.begin(), taken.end(), tutorial_stage::kExtraLifeSkill));
}

// A tutorial room of the first area entered from the home scene at an intro step.
struct TutorialRoom {
    testing_support::ProfileWorld pw;
    // A reference into pw, so pw has to stay declared before it: members are initialized in the
    // order of their declaration.
    testing_support::TestWorld& tw = pw.tw;

    // Sets the step before CheckProfile and before either scene loads, so that whatever reads the
    // profile on the way already sees it. The battle scene is loaded first and the home scene
    // after it, each with a frame to settle; the test then stands in the home scene, and Enter
    // does the rest.
    explicit TutorialRoom(int introStep) {
        map_content::RegisterMapScenes();
        eng::SceneManager::Register(MapManager::MenuUI, [] {
            eng::GameObject::Create("Home");
            eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        });
        pw.profile->userIntroStep = introStep;
        ProfileChecker::CheckProfile();
        StaticBattleSkill::MakeFakeSkillList();
        // The object that holds the profile has to outlive the two scene loads below and the
        // teleport in Enter, as a scene load destroys what is not marked to stay.
        eng::Object::DontDestroyOnLoad(eng::World::Get().FindObjectOfType<SaveDataManager>()->gameObject());
        eng::SceneManager::LoadScene(map_content::kBattleScene);
        tw.RunFrames(1);
        eng::SceneManager::LoadScene(MapManager::MenuUI);
        tw.RunFrames(1);
    }

    // Kept apart from the constructor because a fatal gtest assertion can stand only in a function
    // that returns void. If the map is not ready within 600 frames, the assertion leaves Enter
    // alone: the test that called it still goes on to its next line.
    void Enter() {
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 1;
        BattleManager::isDarkMode = false;
        MapManager::instance->TeleportFloor(800001);
        ASSERT_TRUE(tw.RunUntil([&] { return MapManager::instance->mapReady(); }, 600));
    }

    DetectorHandler* hero() { return BattleManager::instance->player.get(); }
};

TEST(TutorialBattles, EachTutorialRoomCarriesItsScript) {
    // The step selects no room here, as the template is loaded by the script's name. It marks the
    // last room, step -1, which is the one row expected to have the end trigger.
    struct Row {
        int step;
        const char* script;
        bool cameras;
    };
    const Row rows[] = {
        {-11, "TUT1", true}, {-10, "TUT2", false}, {-6, "TUT3", false},
        {-5, "TUT4", false}, {-4, "TUT5", false},  {-1, "TUT6", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.script);
        testing_support::TestWorld tw;
        map_content::RegisterRoomTemplates();
        eng::Prefab room = eng::Resources::LoadTemplate(eng::Format("Maps/800001/{0}", row.script));
        ASSERT_TRUE(room);
        // The template is instantiated without a battle around it, so the checks see just what the
        // room builder put there.
        eng::GameObject* made = room.Instantiate();
        EXPECT_NE(made->transform()->Find(row.script), nullptr);
        EXPECT_EQ(made->transform()->Find(map_content::kTutorialCamera1) != nullptr, row.cameras);
        EXPECT_EQ(made->transform()->Find(map_content::kTutorialCamera2) != nullptr, row.cameras);
        EXPECT_EQ(made->transform()->Find(map_content::kTutorialEndTrigger) != nullptr, row.step == -1);
    }
}

// The last room holds TUT6 twice: the script proper, and a copy on the end trigger with
// colliderOnly set. Both come to life in the same Instantiate, so the copy must leave
// TUT6::instance to the main one and must not answer InitTUT6, or the opening could be staged
// twice.
TEST(TutorialBattles, ATriggerOnlyCopyNeitherRegistersNorStagesButEndsTheRun) {
    testing_support::TestWorld tw;
    map_content::RegisterRoomTemplates();
    eng::GameObject* made = eng::Resources::LoadTemplate("Maps/800001/TUT6").Instantiate();
    TUT6* main = made->transform()->Find("TUT6")->GetComponent<TUT6>();
    TUT6* end = made->transform()->Find(map_content::kTutorialEndTrigger)->GetComponent<TUT6>();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(end, nullptr);
    EXPECT_FALSE(main->colliderOnly);
    EXPECT_TRUE(end->colliderOnly);
    EXPECT_EQ(TUT6::instance, main);
    EXPECT_FALSE(end->HasMessage("InitTUT6"));
    EXPECT_TRUE(main->HasMessage("InitTUT6"));
    auto* trigger = end->GetComponent<eng::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
}

TEST(TutorialBattles, ShowUIAddsSixExtraLivesToWhatTheHeroHolds) {
    struct Row {
        const char* name;
        std::function<void(eng::GameObject&)> showUI;
    };
    const Row rows[] = {
        {"TUT1", [](eng::GameObject& go) { go.AddComponent<TUT1>()->ShowUI(); }},
        {"TUT6", [](eng::GameObject& go) { go.AddComponent<TUT6>()->ShowUI(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::TestWorld tw;
        // One extra life and one other skill are held beforehand, to show that ShowUI adds to the
        // list and does not replace it: the count of extra lives ends one above kExtraLifeCount,
        // and the whole list is six entries longer.
        BattleSkillManager::AddSkill(tutorial_stage::kExtraLifeSkill);
        BattleSkillManager::AddSkill(5);
        const size_t before = BattleSkillManager::listOfSkillInt.size();
        row.showUI(*eng::GameObject::Create(row.name));
        EXPECT_EQ(ExtraLives(), 1 + tutorial_stage::kExtraLifeCount);
        EXPECT_EQ(BattleSkillManager::listOfSkillInt.size(), before + 6);
    }
}

// A follow camera at a pose of its own and two cinematic cameras elsewhere.
struct GlideScene {
    // A frame of 0.01 s makes frame counts readable as time: 33 frames are 0.33 s into the glide.
    testing_support::TestWorld tw{{.frameTime = 0.01f}};
    eng::Camera* follow = nullptr;
    eng::Camera* cam1 = nullptr;
    eng::Camera* cam2 = nullptr;

    GlideScene() {
        eng::GameObject* main = eng::GameObject::Create("Main Camera");
        main->set_tag("MainCamera");
        follow = main->AddComponent<eng::Camera>();
        // The field of view the glide has to reach; the cinematic cameras start from 38 and 48, so
        // both have a real way to go.
        follow->set_fieldOfView(60);
        main->AddComponent<v3rdPersonCamera>();
        main->transform()->SetPosition({2, 12, -20});
        main->transform()->SetEulerAngles({50, 0, 0});
        cam1 = MakeCamera("CinematicCamera1", {0, 16, -34}, {32, 0, 0}, 38);
        cam2 = MakeCamera("CinematicCamera2", {9, 11, -30}, {28, -18, 0}, 48);
    }
    static eng::Camera* MakeCamera(const char* name, eng::Vector3 at, eng::Vector3 euler, float fov) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles(euler);
        auto* camera = go->AddComponent<eng::Camera>();
        camera->set_fieldOfView(fov);
        return camera;
    }
};

TEST(TutorialBattles, TheGlideEndsOnTheFollowCamerasPoseAndPassesItsStepsOnTheWay) {
    struct Row {
        const char* name;
        std::function<void(GlideScene&)> start;
    };
    const Row rows[] = {
        {"TUT1", [](GlideScene& s) {
             auto* script = eng::GameObject::Create("TUT1")->AddComponent<TUT1>();
             script->cam1 = s.cam1;
             script->cam2 = s.cam2;
             script->doZoomFov();
         }},
        {"TUT6", [](GlideScene& s) {
             auto* script = eng::GameObject::Create("TUT6")->AddComponent<TUT6>();
             script->cam1 = s.cam1;
             script->cam2 = s.cam2;
             // Set by hand because doZoomFov is called without the script's first frame. The check
             // at the end then shows that the glide itself clears the flag.
             TUT6::showing = true;
             script->doZoomFov();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GlideScene s;
        // Poses are copied before the glide starts, since it moves cam1 and the expected curve
        // needs the place it set out from.
        const eng::Vector3 targetAt = s.follow->transform()->position();
        const eng::Quaternion targetTurn = s.follow->transform()->rotation();
        const eng::Vector3 fromAt = s.cam1->transform()->position();
        const float fromFov = s.cam1->fieldOfView();
        row.start(s);

        // mid way: the extra lives come at the first step, the fields of view are on the curve
        struct Mid {
            int frames;
            int lives;
        };
        int ran = 0;
        // Frames are counted from the start of the glide while RunFrames adds to those already
        // run, hence the subtraction: 33 frames first, then 10 more to reach 43. Finding six lives
        // both times shows that they are handed out once and not again on the way.
        for (const Mid& mid : {Mid{33, 6}, Mid{43, 6}}) {
            s.tw.RunFrames(mid.frames - ran);
            ran = mid.frames;
            const float t = static_cast<float>(mid.frames) * 0.01f;
            // Half way through the glide InOutQuad gives 0.5, so the field of view would be 38 +
            // (60 - 38) * 0.5 = 49 and z would be -34 + (-20 + 34) * 0.5 = -27. Before that point
            // the values lag behind a straight line, after it they run ahead.
            const float eased = eng::EaseValue(eng::Ease::InOutQuad, t / tutorial_stage::kGlideSeconds);
            EXPECT_NEAR(s.cam1->fieldOfView(), fromFov + (60 - fromFov) * eased, 0.05f) << t;
            EXPECT_NEAR(s.cam1->transform()->position().z, fromAt.z + (targetAt.z - fromAt.z) * eased, 0.05f) << t;
            EXPECT_EQ(ExtraLives(), mid.lives) << t;
            EXPECT_TRUE(s.cam1->gameObject()->activeSelf());
        }
        // Brings the total to 73 frames, 0.73 s, by which time the glide has to be over.
        s.tw.RunFrames(30);
        for (eng::Camera* cam : {s.cam1, s.cam2}) {
            EXPECT_FLOAT_EQ(cam->fieldOfView(), 60);
            EXPECT_NEAR((cam->transform()->position() - targetAt).magnitude(), 0, 1e-4f);
            EXPECT_NEAR(eng::Quaternion::Angle(cam->transform()->rotation(), targetTurn), 0, 0.01f);
            EXPECT_FALSE(cam->gameObject()->activeSelf()) << "the cinematic cameras go once the glide ends";
        }
        EXPECT_TRUE(s.follow->enabled()) << "the follow camera takes over";
        EXPECT_FALSE(TUT6::showing);
    }
}

TEST(TutorialBattles, TheSkillChoiceStopsTheOpeningsPlayerOnlyTheFirstTime) {
    testing_support::TestWorld tw;
    eng::GameObject* holder = eng::GameObject::Create("TUT6");
    auto* anim = holder->AddComponent<eng::Animation>();
    auto* script = holder->AddComponent<TUT6>();
    script->anim = anim;
    tw.RunFrames(2);
    EXPECT_TRUE(anim->enabled()) << "no choice is open";
    EXPECT_TRUE(TUT6::showing) << "the opening runs from the script's first frame";
    // a choice popup that stands without running, as far as the script can tell an open one
    eng::GameObject* choice = eng::GameObject::Create("Choice");
    choice->SetActive(false);
    // The instance is set by hand because the component sits on an inactive object and does not
    // start up by itself.
    QV_RandomGameSkill::instance = choice->AddComponent<QV_RandomGameSkill>();
    tw.RunFrames(1);
    EXPECT_FALSE(anim->enabled());
    EXPECT_TRUE(script->closed);
    // the choice's close switches the player on again; the script leaves it on from then
    anim->set_enabled(true);
    // The choice still counts as open during these frames, so the player stays on only because
    // closed was set the first time.
    tw.RunFrames(3);
    EXPECT_TRUE(anim->enabled());
    // The static pointer would otherwise outlive this world and look like an open choice to a
    // later test.
    QV_RandomGameSkill::instance = nullptr;
}

TEST(TutorialBattles, TheLastRoomsOpeningWithoutAnEnemyLogsAndGoesOn) {
    testing_support::TestWorld tw;
    auto* hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    ASSERT_TRUE(hub->enemys.empty());
    auto* script = eng::GameObject::Create("TUT6")->AddComponent<TUT6>();
    // InitTUT6 and PlayerRun are called directly, one after the other, on a battle whose enemy
    // list is empty. Each has to log its own warning and return, so that EndTUT6 can still bring
    // the opening to its end.
    script->InitTUT6();
    script->PlayerRun();
    EXPECT_TRUE(tw.log().Contains("InitTUT6: the battle has no enemy", eng::LogLevel::Warning));
    EXPECT_TRUE(tw.log().Contains("PlayerRun: the battle has no enemy", eng::LogLevel::Warning));
    script->EndTUT6();
    EXPECT_FALSE(TUT6::showing);
}

TEST(TutorialBattles, BasementStandPointsFollowTheirIndexTable) {
    testing_support::TestWorld tw;
    auto* data = eng::GameObject::Create("Basement")->AddComponent<BasementGuildelineData>();
    std::vector<eng::Handle<eng::Transform>*> points = {
        &data->standPoint_LevelUp, &data->standPoint_Weapon,    &data->standPoint_Equipment,
        &data->standPoint_Chips,   &data->standPoint_MythCube,  &data->standPoint_Fishing,
        &data->standPoint_SafeBox, &data->standPoint_Quest,     &data->standPoint_MailBox,
        &data->standPoint_InBox,   &data->standPoint_DailyReward, &data->standPoint_Pvp,
        &data->standPoint_Battle};
    // Gives each of the thirteen fields an object of its own, so that comparing pointers tells
    // exactly which point was returned.
    for (size_t i = 0; i < points.size(); ++i)
        *points[i] = eng::GameObject::Create(eng::Format("Point{0}", i), data->transform())->transform();
    struct Row {
        int index;
        eng::Handle<eng::Transform>* point;
    };
    // Indexes without a point of their own fall back to level-up: 4 and 5 inside the range, and
    // -1, 10 and 13 outside it. The index does not follow the order of the fields: 9 is Pvp,
    // although DailyReward stands between InBox and Pvp.
    const Row rows[] = {
        {-1, &data->standPoint_LevelUp}, {0, &data->standPoint_LevelUp},   {1, &data->standPoint_Weapon},
        {2, &data->standPoint_Equipment}, {3, &data->standPoint_Chips},    {4, &data->standPoint_LevelUp},
        {5, &data->standPoint_LevelUp},   {6, &data->standPoint_Quest},    {7, &data->standPoint_MailBox},
        {8, &data->standPoint_InBox},     {9, &data->standPoint_Pvp},      {10, &data->standPoint_LevelUp},
        {13, &data->standPoint_LevelUp},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(data->InteractivePoint(row.index), row.point->get());
    }
    // the draw: 0 to 9 in tenths, level-up three times, never the points without an index
    std::vector<eng::Transform*> drawn;
    for (int i = 0; i < BasementGuildelineData::kDrawCount; ++i) {
        // Feeds the middle of each tenth, so that rounding cannot tip a draw into its neighbour: i
        // = 3 pushes 0.35, which must draw index 3. Each pushed value is used up by the draw that
        // follows it.
        tw.random().Push((i + 0.5) / BasementGuildelineData::kDrawCount);
        drawn.push_back(data->RandomInteractivePoint());
    }
    for (int i = 0; i < BasementGuildelineData::kDrawCount; ++i) EXPECT_EQ(drawn[i], data->InteractivePoint(i)) << i;
    // Indexes 0, 4 and 5 all lead to level-up, which makes three of the ten draws.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), data->standPoint_LevelUp.get()), 3);
    for (auto* never : {&data->standPoint_MythCube, &data->standPoint_Fishing, &data->standPoint_SafeBox,
                        &data->standPoint_DailyReward, &data->standPoint_Battle})
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), never->get()), 0);
}

TEST(TutorialBattles, TheLevelBarPopupReadsItsTextsInsideEachWindow) {
    testing_support::InEachFitWindow([](testing_support::TestWorld& tw, eng::Vector2 window) {
        map_content::RegisterRoomTemplates();
        eng::GameObject* room = eng::Resources::LoadTemplate("Maps/800001/TUT3").Instantiate();
        TUT3* script = room->transform()->Find("TUT3")->GetComponent<TUT3>();
        ASSERT_NE(script, nullptr);
        ASSERT_TRUE(script->UI);
        // The popup has to be active and one frame has to pass before its rectangles and labels
        // are measured.
        script->UI->SetActive(true);
        tw.RunFrames(1);
        eng::Transform* panel = script->UI->transform()->Find("Panel");
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(testing_support::LiesWithin(*eng::RectTransform::Of(panel), *eng::RectTransform::Of(script->UI->transform())));
        EXPECT_EQ(testing_support::ExpectLabelsReadableInside(*script->UI, window), 2);
        std::vector<std::string> texts;
        // With true, texts on inactive children are collected too. The expected strings are looked
        // up by id, so the check holds in whichever language is current.
        for (eng::Text* text : script->UI->GetComponentsInChildren<eng::Text>(true)) texts.push_back(text->text());
        EXPECT_NE(std::find(texts.begin(), texts.end(), GameLanguageManager::GetStringById(tutorial_rooms::kLevelBarText)),
                  texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), GameLanguageManager::GetStringById(tutorial_rooms::kContinueText)),
                  texts.end());
    });
}

TEST(TutorialBattles, TheLevelBarRoomSetsItsExperienceAndFreezesTheBattleUntilContinue) {
    // reached from the room before it, as the tutorial run does
    TutorialRoom r(-7);
    r.Enter();
    r.tw.RunSeconds(1.0f);
    // The step moves on before the teleport starts, because the next room is chosen by it: -6 is
    // the room of TUT3.
    r.pw.profile->userIntroStep = -6;
    QV_TeleportMaster::instance->StartTeleportStage();
    ASSERT_TRUE(r.tw.RunUntil([] { return TUT3::instance != nullptr; }, 300));
    // The instance can be set before the script has done its work, so two more frames pass before
    // the experience is read.
    r.tw.RunFrames(2);
    EXPECT_EQ(BattleBase::CurrentBattleXP(), TUT3::kBattleExperience);
    TUT3* script = TUT3::instance;
    eng::GameObject* popup = script->UI.get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(r.tw.RunUntil([&] { return popup->activeSelf(); }, 300)) << "the popup comes after 0.9 s";
    // Nobody presses anything for three seconds, so a popup that closed by itself or a pause that
    // ran out would show up here.
    r.tw.RunSeconds(3.0f);
    EXPECT_TRUE(BattleManager::instance->isPauseBattle()) << "the battle waits behind the popup";
    EXPECT_TRUE(script->UI) << "the popup stays until Continue";
    // The portal or its white overlay may be absent by now; where both exist, the overlay must be
    // off so that it does not cover the popup.
    if (QV_TeleportMaster* portal = QV_TeleportMaster::instance; portal && portal->whiteGroup) {
        EXPECT_FALSE(portal->whiteGroup->gameObject()->activeSelf());
    }
    EXPECT_FALSE(script->topUI->activeSelf());

    eng::Transform* button = popup->transform()->Find("Panel/Continue");
    ASSERT_NE(button, nullptr);
    // Invokes the click handlers directly, with no pointer or event system in between. The close
    // clip starts and the top UI returns within this same call, while the popup itself lives on
    // for another half second.
    button->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_TRUE(script->animations->IsPlaying(TUT3::kCloseClip));
    EXPECT_TRUE(script->topUI->activeSelf());
    r.tw.RunSeconds(0.6f);
    // Asks the script's handle and not the popup pointer taken earlier, which must not be read
    // once the object is destroyed.
    EXPECT_FALSE(script->UI) << "the popup is gone half a second later";
    EXPECT_FALSE(BattleManager::instance->isPauseBattle());
}

TEST(TutorialBattles, TheLastRoomsFarTriggerEndsTheRunOnTheResultPage) {
    TutorialRoom r(-1);
    r.Enter();
    ASSERT_NE(TUT6::instance, nullptr);
    eng::Transform* end = nullptr;
    // TUT6::instance gives the main script, so the copy on the trigger has to be searched for
    // among all TUT6 components by its colliderOnly flag.
    for (TUT6* copy : eng::World::Get().FindObjectsOfType<TUT6>())
        if (copy->colliderOnly) end = copy->transform();
    ASSERT_NE(end, nullptr);
    // the opening plays out first
    ASSERT_TRUE(r.tw.RunUntil([] { return !TUT6::showing; }, 600));
    // Still the value Enter set: the opening must not end the run, as the wait further down takes
    // -1 for the sign that the trigger did.
    EXPECT_EQ(BattleManager::missionSessionId, 1);
    EXPECT_FALSE(BattleManager::instance->isPauseBattle()) << "the opening's end gives the battle back";
    EXPECT_EQ(ExtraLives(), tutorial_stage::kExtraLifeCount);
    auto* mode = dynamic_cast<BattleKillEnemyModeHandler*>(BattleBase::instance);
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->teleportDoor);
    EXPECT_EQ(mode->teleportDoor->transform()->position(), TUT6::kParkedPortal);
    ASSERT_FALSE(BattleManager::instance->enemys.empty());
    DetectorHandler* first = BattleManager::instance->enemys.front().get();
    EXPECT_FLOAT_EQ(first->_baseHp, TUT6::kFirstEnemyHp);
    // The fight may already have cost the enemy some health, so only more than half of it is asked
    // for, while the base value above has to match exactly.
    EXPECT_GT(first->currentHp, TUT6::kFirstEnemyHp * 0.5f);
    // Keeps the hero from dying in the frames that follow, so that only the trigger can end the
    // run.
    r.hero()->isInvincible = true;
    // Puts the hero straight onto the trigger instead of walking the length of the room; the
    // following frames then have to notice the contact.
    r.hero()->transform()->SetPosition(end->position());
    ASSERT_TRUE(r.tw.RunUntil([] { return BattleManager::missionSessionId == -1; }, 120));
    EXPECT_EQ(BattleManager::instance->lastResultPage, BattleResultPage::Result);
    EXPECT_TRUE(BattleManager::instance->isPauseBattle());
    EXPECT_NE(QV_FailedResult::Live(), nullptr);
}

}  // namespace

/*
 * Drives the map loader through whole scene changes in a simulated world and checks what each
 * leaves behind: the scene, the hero, the camera, music, pets, runes, skills, pools and the
 * loading floor. Most tests build a LoaderWorld, which visits the battle scene and then stands at
 * home, call TeleportFloor, and run frames until mapReady or a scene name shows that the load has
 * come far enough. The loader, the hub and the mission fields are reached through statics, so the
 * tests set the floor and session before a load where they matter. Smaller tests call single
 * functions without a load.
 */
#include "battle/session/MapManager.h"

#include <gtest/gtest.h>

#include "battle/skills/StaticBattleSkill.h"

#include <algorithm>
#include <set>

#include "battle/session/BattleKillEnemyModeHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/QV_PetHandler.h"
#include "battle/session/maps/MapRefs.h"
#include "battle/session/maps/MapScenes.h"
#include "battle/session/maps/RoomBuilder.h"
#include "battle/session/maps/UILoadingManager.h"
#include "battle/session/MapLoadingHooks.h"
#include "battle/effects/ObjectQualityReducer.h"
#include "battle/effects/SuperQuality.h"
#include "battle/combat/CollectItemHandler.h"
#include "screens/ui/QV_TopNotice.h"
#include "data/content/GameEquip.h"
#include "battle/effects/HpBarHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/QV_DamageText.h"
#include "battle/effects/SoundHandler.h"
#include "platform/core/TemplateStock.h"
#include "data/rules/QV_Formula.h"
#include "data/content/RuneData.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/rules/RuneHelper.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserWarrior.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/EventSystem.h"
#include "data/profile/ProfileChecker.h"
#include "support/BattleScreensStandIn.h"
#include "support/ProfileWorld.h"
#include "screens/ui/InterfaceManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/v3rdPersonCamera.h"
#include "platform/render/Camera.h"
#include "battle/combat/WeaponHandler.h"

namespace {

constexpr const char* kNoMapScene = "MapTest_NoMapRoot";
constexpr const char* kBareScene = "MapTest_Bare";

// The home scene as the loader finds it: its own event system and nothing of a battle.
void RegisterTestScenes() {
    map_content::RegisterMapScenes();
    eng::SceneManager::Register(MapManager::MenuUI, [] {
        eng::GameObject::Create("Home");
        eng::GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
    });
    // Neither of these scenes has a MapGroupRef or an event system. The first is used for the wait
    // on a map root that never comes, the second for a load that brings no event system.
    eng::SceneManager::Register(kNoMapScene, [] { eng::GameObject::Create("NotAMap"); });
    eng::SceneManager::Register(kBareScene, [] { eng::GameObject::Create("Bare"); });
}

// Frames of `frameTime` seconds, a sixtieth unless a test asks for other frame speeds.
inline testing_support::TestWorldOptions LoaderOptions(float frameTime) {
    testing_support::TestWorldOptions options;
    options.frameTime = frameTime;
    return options;
}

// A world ready for a load: a profile past the tutorial, the hub and the loader alive, and home as
// the active scene. pw must stay declared before tw, because tw refers to a member of pw and
// members are initialised in the order they are declared.
struct LoaderWorld {
    testing_support::ProfileWorld pw;
    testing_support::TestWorld& tw = pw.tw;

    explicit LoaderWorld(float frameTime = 1.0f / 60.0f) : pw(LoaderOptions(frameTime)) {
        RegisterTestScenes();
        pw.profile->userIntroStep = 1;  // past the tutorial
        ProfileChecker::CheckProfile();  // the starting hero, owned and in use
        // The two scene loads below would otherwise take the save data object with them, and the
        // profile is still needed after them.
        eng::Object::DontDestroyOnLoad(eng::World::Get().FindObjectOfType<SaveDataManager>()->gameObject());
        // The battle scene comes first because it brings up the hub and the loader, which the
        // tests then find through their instance pointers while home is active. Each load gets a
        // frame before the next step relies on it.
        eng::SceneManager::LoadScene(map_content::kBattleScene);
        tw.RunFrames(1);
        eng::SceneManager::LoadScene(MapManager::MenuUI);
        tw.RunFrames(1);
    }
    MapManager& loader() { return *MapManager::instance; }
    DetectorHandler* hero() { return BattleManager::instance->player.get(); }
    std::string scene() { return eng::SceneManager::GetActiveScene().name; }
    // A loading manager that has not been made yet counts as no floor shown.
    bool floorShown() { return UILoadingManager::instance && UILoadingManager::instance->floorShown(); }
};

TEST(MapManager, TeleportFloorIntoTheFirstAreaAndBackHome) {
    LoaderWorld w;
    ASSERT_EQ(w.scene(), MapManager::MenuUI);
    ASSERT_NE(MapManager::instance, nullptr);
    BattleManager::missionFloorNumber = 1;
    BattleManager::missionSessionId = 1;
    BattleManager::isDarkMode = false;
    // The hero starts this trip with 1 hit point and switched off, so the full hit points and the
    // active object found later can only come from the map's set-up.
    w.hero()->currentHp = 1;
    w.hero()->gameObject()->SetActive(false);
    eng::Rigidbody* body = w.hero()->GetComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The load makes the body kinematic for a while, so its settings are noted now to prove that
    // they are handed back, not set to some fixed value.
    const bool kinematicBefore = body->isKinematic(), gravityBefore = body->useGravity();

    // switchedAt starts at -1 so that a load which never reports a scene gives a negative
    // difference and fails the timing check. The fixed waits alone make 0.2 + 0.5 + 0.5 = 1.2 s;
    // the climb to 0.8 and the single frame only add to that.
    float calledAt = eng::Time::time(), switchedAt = -1;
    int watch = eng::SceneManager::AddSceneLoaded([&](const eng::Scene&) { switchedAt = eng::Time::time(); });
    w.loader().TeleportFloor(800001);
    EXPECT_TRUE(w.floorShown()) << "the loading floor goes up at once";
    // One second is still short of the 1.2 s of fixed waits, so the old scene must be the active
    // one here.
    w.tw.RunSeconds(1.0f);
    EXPECT_EQ(w.scene(), MapManager::MenuUI) << "the old scene stays until the load passes 80 percent and 0.5 s more";
    EXPECT_TRUE(w.floorShown());
    EXPECT_TRUE(body->isKinematic()) << "the hero is held still while the map loads";
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.loader().mapReady(); }, 600));
    // The listener writes to a local variable by reference, so it goes before the trip home raises
    // the event again and before this test's scope ends.
    eng::SceneManager::RemoveSceneLoaded(watch);
    // 0.2 s before the scene work, 0.5 s of tear-down, the climb to 0.8, one frame and 0.5 s
    EXPECT_GE(switchedAt - calledAt, 1.2f);

    EXPECT_EQ(w.scene(), "800001");
    EXPECT_TRUE(MapManager::isMapInited);
    EXPECT_FALSE(w.loader().onLoading);
    ASSERT_TRUE(w.loader().mapGroup);
    EXPECT_EQ(w.loader().mapGroup->gameObject()->name(), "Map_Group");
    ASSERT_TRUE(w.loader().enemyGroup);
    // The floor model is not looked up by name: it is the first child of the map group, so the
    // order of children in a map matters.
    EXPECT_EQ(w.loader().floorModel.get(), w.loader().mapGroup->GetChild(0)->gameObject());

    DetectorHandler* hero = w.hero();
    ASSERT_GT(hero->MaxHp(), 0.0f);
    EXPECT_EQ(hero->currentHp, hero->MaxHp()) << "the hero enters with full hit points";
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    EXPECT_LT((hero->transform()->position() - map_content::HeroStart()).magnitude(), 4.0f);

    // A kill-enemy mode must be what runs this floor; the cast gives null for any other kind of
    // battle, and the checks below need its fields.
    auto* mode = dynamic_cast<BattleKillEnemyModeHandler*>(BattleBase::instance);
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(mode->lastprefab) << "the mode prepared its first stage";
    // Area 1 at session 1 leads to room 90101, and the suffix shows that a copy was made from the
    // template.
    EXPECT_EQ(mode->lastprefab->name(), "90101(Clone)");
    EXPECT_TRUE(mode->spawningHandler);
    auto* door = mode->lastprefab->GetComponentInChildren<QV_SmallMapRef>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(mode->teleportDoor.get(), door->teleportDoor_Small.get()) << "the room's door is the mode's exit";
    EXPECT_EQ(body->isKinematic(), kinematicBefore) << "the body is handed back as the hero had it";
    EXPECT_EQ(body->useGravity(), gravityBefore);
    EXPECT_EQ(SoundHandler::instance->currentMusic(), "BGM/Overworld");

    // The floor stays up for kHideDelay after it is told to go; the extra 0.1 s keeps the check
    // clear of the exact frame on which it leaves.
    w.tw.RunSeconds(UILoadingManager::kHideDelay + 0.1f);
    EXPECT_FALSE(w.floorShown()) << "the loading floor is gone once the map is set up";

    w.loader().TeleportFloor(MapManager::MenuUI);
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.scene() == MapManager::MenuUI; }, 600));
    // The scene's name changes before the loader has finished, so another second passes before the
    // floor and the game mode are judged.
    w.tw.RunSeconds(1.0f);
    EXPECT_EQ(BattleManager::instance->CurrentGameMode, MultiPlayMode::None);
    EXPECT_FALSE(w.floorShown());
    // Once home, both the static map root and the loader's own reference must read as empty, or
    // later code could reach into a scene that is gone.
    EXPECT_EQ(MapGroupRef::instance, nullptr);
    EXPECT_FALSE(w.loader().mapGroup);
    EXPECT_NE(w.hero(), nullptr) << "the hero is kept across scenes";
    EXPECT_FALSE(MapManager::meshBatchingDone);
}

// A battle scene that never brings up its map root must not leave the player under the
// loading floor for good.
TEST(MapManager, SceneWithoutMapRootTimesOutAndGoesHome) {
    LoaderWorld w;
    w.loader().TeleportFloor(kNoMapScene);
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.scene() == kNoMapScene; }, 600));
    // The wait for a map root is left to run out in full, with a second to spare. The way home is
    // itself a load, so the test then waits for the menu's name and does not expect it at once.
    w.tw.RunSeconds(MapManager::kMapGroupTimeout + 1.0f);
    EXPECT_TRUE(w.tw.log().Contains("has no map root", eng::LogLevel::Error));
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.scene() == MapManager::MenuUI; }, 600));
    w.tw.RunSeconds(1.0f);
    EXPECT_FALSE(w.floorShown());
    EXPECT_FALSE(w.loader().onLoading);
}

TEST(MapManager, UnknownSceneGoesHomeWithAnError) {
    LoaderWorld w;
    w.loader().TeleportFloor(870000);
    // The run starts and ends in the menu, so waiting for the scene's name would return at once
    // and prove nothing. A fixed 3 s gives the failed load time to log its error and take the
    // floor down.
    w.tw.RunSeconds(3.0f);
    EXPECT_TRUE(w.tw.log().Contains("870000 does not exist", eng::LogLevel::Error));
    EXPECT_EQ(w.scene(), MapManager::MenuUI);
    EXPECT_FALSE(w.floorShown());
}

// Each scene brings its own event system and the old ones go; a scene without one keeps one
// from before, so that the interface still answers.
TEST(MapManager, KeepsExactlyOneEventSystemAfterALoad) {
    struct Case {
        const char* scene;
        const char* owner;  // the scene the surviving event system belongs to
        bool warned;
    };
    for (const Case& c : {Case{"800002", "800002", false}, Case{kBareScene, "DontDestroyOnLoad", true}}) {
        SCOPED_TRACE(c.scene);
        LoaderWorld w;
        // Home's own event system goes with its scene. This extra one survives the change, so the
        // scene that brings its own must push it out, while the bare scene must fall back on it.
        eng::GameObject* kept = eng::GameObject::Create("SharedEventSystem");
        kept->AddComponent<eng::EventSystem>();
        eng::Object::DontDestroyOnLoad(kept);
        w.loader().TeleportFloor(c.scene);
        ASSERT_TRUE(w.tw.RunUntil([&] { return w.scene() == c.scene; }, 600));
        // Two frames let the surplus event systems be removed before they are counted.
        w.tw.RunFrames(2);
        // Inactive objects are counted too, so a system that was merely switched off would still
        // show up as a second one.
        auto systems = eng::World::Get().FindObjectsOfType<eng::EventSystem>(true);
        ASSERT_EQ(systems.size(), 1u);
        EXPECT_EQ(systems[0]->gameObject()->sceneName(), c.owner);
        EXPECT_EQ(w.tw.log().Contains("carries no event system", eng::LogLevel::Warning), c.warned);
    }
}

TEST(MapManager, MusicByFloor) {
    // Zero, -3 and 16 lie outside the floors that have a track of their own and get the same music
    // as floors 1 and 2. Floors that share a track need not be neighbours: 3, 4 and 9 play one, 5
    // and 14 another.
    const std::pair<int, const char*> kCases[] = {
        {3, "BGM/FirstJourney"}, {4, "BGM/FirstJourney"}, {9, "BGM/FirstJourney"}, {5, "BGM/Halloween"},
        {14, "BGM/Halloween"},   {7, "BGM/ForestJungle"}, {13, "BGM/ForestJungle"}, {8, "BGM/CrystalCave"},
        {15, "BGM/CrystalCave"}, {0, "BGM/Overworld"},    {1, "BGM/Overworld"},     {2, "BGM/Overworld"},
        {-3, "BGM/Overworld"},   {16, "BGM/Overworld"},
    };
    for (auto [floor, track] : kCases) {
        SCOPED_TRACE(floor);
        // Compares the text; comparing the pointers would depend on whether equal literals share
        // storage.
        EXPECT_STREQ(MapManager::MusicOfFloor(floor), track);
    }
}

TEST(MapManager, IsEqualSceneByNumberNeedsAWholeNumber) {
    testing_support::TestWorld tw;
    RegisterTestScenes();
    // The bare scene is asked about 0 because that is what a careless conversion of a name without
    // digits would give, and it must not match. The menu is the scene that answers to id 1.
    const std::tuple<const char*, int, bool> kCases[] = {
        {kBareScene, 0, false}, {"800003", 800003, true}, {"800003", 800004, false}, {MapManager::MenuUI, 1, true},
    };
    for (auto [scene, id, equal] : kCases) {
        SCOPED_TRACE(scene);
        eng::SceneManager::LoadScene(scene);
        tw.RunFrames(1);
        EXPECT_EQ(MapManager::IsEqualScene(id), equal);
        // The overload that takes a string compares names, so each scene must equal its own name
        // whether or not it reads as a number.
        EXPECT_TRUE(MapManager::IsEqualScene(std::string(scene)));
    }
}

}  // namespace

namespace {

// The equipped pet comes with the map, once; a pet id without a battle template leaves the run
// without a pet instead of failing the set-up.
TEST(MapManager, MakesTheEquippedPetOnce) {
    // No pet is an ordinary state and logs nothing; id 9 has no template, so it gives the same
    // count of zero but with an error. Each case gets a world of its own, so neither a pet nor a
    // log line carries over.
    struct Case {
        int currentPet;
        size_t pets;
        bool error;
    };
    for (const Case& c : {Case{0, 0, false}, Case{2, 1, false}, Case{9, 0, true}}) {
        SCOPED_TRACE(c.currentPet);
        LoaderWorld w;
        w.pw.profile->currentPet = c.currentPet;
        BattleManager::missionFloorNumber = 2;
        BattleManager::missionSessionId = 1;
        w.loader().TeleportFloor(800002);
        ASSERT_TRUE(w.tw.RunUntil([&] { return w.loader().mapReady(); }, 600));
        EXPECT_EQ(eng::World::Get().FindObjectsOfType<QV_PetHandler>().size(), c.pets);
        EXPECT_EQ(w.tw.log().Contains("has no battle template", eng::LogLevel::Error), c.error);
    }
}

}  // namespace

namespace {

// Builds a piece of gear whose item id and bag id are the same number. Each add-on is a pair: the
// effect kind, then the rarity from which it is unlocked.
std::shared_ptr<GameWeapon> Gear(int id, RarityType rarity, std::vector<std::pair<int, int>> addOns) {
    auto weapon = std::make_shared<GameWeapon>();
    weapon->itemId = id;
    weapon->bagId = id;
    weapon->itemRarity = rarity;
    for (auto [kind, unlock] : addOns) {
        AddonEffectClass addOn;
        addOn.qv_EffectType = static_cast<QV_EffectType>(kind);
        addOn.unLockRare = unlock;
        weapon->addOnEffect.push_back(addOn);
    }
    return weapon;
}

// Wearing gear takes two entries: the bag maps the bag id to the weapon, and the slot holds only
// that bag id. Two pieces with the same id would overwrite each other in the bag, so callers give
// each its own. The slot number is carried over unchanged between the two enums.
void Equip(UserWarrior& warrior, EquipSlot slot, std::shared_ptr<GameWeapon> weapon) {
    warrior.warriorGearSlot[weapon->bagId] = weapon;
    warrior.warriorEquipSlot[static_cast<EquipmentType>(static_cast<int>(slot))] = weapon->bagId;
}

// The hero's own skills first; an element add-on counts only on its own kind of weapon and only
// once the weapon's rarity reaches it.
TEST(MapManager, StartingBattleSkillsComeFromTheHeroAndTheUnlockedAddOns) {
    testing_support::ProfileWorld pw;
    ProfileChecker::CheckProfile();
    UserWarrior* warrior = StaticHelper::GetCurrentWarrior();
    ASSERT_NE(warrior, nullptr);
    // Hero 15001 brings skill 90, which is why 90 leads the expected list.
    warrior->warriorEquipSlot[static_cast<EquipmentType>(static_cast<int>(EquipSlot::Hero))] = 15001;
    // 81 asks for exactly the weapon's rarity and counts, which pins the rule as reaching the
    // rarity and not exceeding it; 82 asks for one step more and stays locked.
    const int rare = static_cast<int>(RarityType::Uncommon);
    // on the weapon: 81 unlocked, 82 locked by rarity, 85 of the staff's kind
    Equip(*warrior, EquipSlot::Weapon, Gear(900001, RarityType::Uncommon, {{81, rare}, {82, rare + 1}, {85, 0}}));
    // on the staff: 86 unlocked, 84 of the weapon's kind
    Equip(*warrior, EquipSlot::Staff, Gear(900002, RarityType::Uncommon, {{86, 0}, {84, 0}}));
    // The whole list is compared, so the order matters as well: the hero's skill, then the
    // weapon's 81, then the staff's 86. Of the five add-ons, 82 falls to rarity and 85 and 84 to
    // the wrong kind of weapon.
    MapManager::GrantStartingBattleSkills();
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, (std::vector<int>{90, 81, 86}));
}

TEST(MapManager, HeroSkillsNinetyOneAndNinetyFiveDrawOneMoreSkill) {
    // The drawn skill is random, so each case names the set it may come from: any skill of the
    // pool for hero 15007, only 12 to 15 for hero 15008.
    struct Case {
        int hero;
        std::set<int> drawnFrom;
    };
    const std::vector<int> pool = StaticBattleSkill::Pool().keys();
    for (const Case& c : {Case{15007, std::set<int>(pool.begin(), pool.end())}, Case{15008, {12, 13, 14, 15}}}) {
        SCOPED_TRACE(c.hero);
        testing_support::ProfileWorld pw;
        ProfileChecker::CheckProfile();
        StaticHelper::GetCurrentWarrior()->warriorEquipSlot[static_cast<EquipmentType>(100)] = c.hero;
        MapManager::GrantStartingBattleSkills();
        const std::vector<int> own = QV_Formula::Hero_DefaultSkillId(c.hero);
        // The size is asserted first because the next two lines rely on it: std::equal reads as
        // many entries of the list as own has, and back() needs a list that is not empty.
        ASSERT_EQ(BattleSkillManager::listOfSkillInt.size(), own.size() + 1);
        EXPECT_TRUE(std::equal(own.begin(), own.end(), BattleSkillManager::listOfSkillInt.begin()));
        EXPECT_TRUE(c.drawnFrom.contains(BattleSkillManager::listOfSkillInt.back()));
    }
}

}  // namespace

namespace {

TEST(MapManager, SetupButtonKeepsTheFirstGroupsUnderTheMapRootInactiveOnesIncluded) {
    testing_support::TestWorld tw;
    auto* loader = eng::GameObject::Create("Loader")->AddComponent<MapManager>();
    // With no map root in the world the call must leave both references empty and not fail.
    loader->SetupButton();
    EXPECT_FALSE(loader->enemyGroup);
    EXPECT_FALSE(loader->mapGroup);

    // The search goes depth first in child order. The enemy group inside Hidden wins over the one
    // directly under the root because Hidden comes earlier, and the outer Map_Group wins over the
    // one nested in it.
    eng::GameObject* root = eng::GameObject::Create("Map");
    root->AddComponent<MapGroupRef>();
    eng::GameObject* hidden = eng::GameObject::Create("Hidden", root->transform());
    eng::GameObject* firstEnemies = eng::GameObject::Create("Enemy_Group", hidden->transform());
    // Switching the parent off hides its child as well, so a search that skipped inactive objects
    // would return the later enemy group.
    hidden->SetActive(false);
    eng::GameObject* firstMap = eng::GameObject::Create("Map_Group", root->transform());
    eng::GameObject::Create("Enemy_Group", root->transform());
    eng::GameObject::Create("Map_Group", firstMap->transform());
    loader->SetupButton();
    EXPECT_EQ(loader->enemyGroup.get(), firstEnemies->transform());
    EXPECT_EQ(loader->mapGroup.get(), firstMap->transform());
}

// The area's picture on the loading floor; one that does not exist leaves the floor without a
// picture rather than showing the last area's.
TEST(UILoadingManager, ShowsTheAreasLandscapeOrNone) {
    testing_support::TestWorld tw;
    testing_support::BattleScreensStandIn screens(tw.world());
    UILoadingManager* floor = map_content::BuildLoadingFloor(nullptr);
    floor->landscapeImage1->SetSprite("Old/Picture");
    // landscapeArea has three outcomes in this test: an area with a picture replaces the old one
    // (3 gives 800003), an area without one clears it, and no value at all leaves it alone.
    screens.landscapeArea = std::optional<int>(3);
    floor->EnableLoadingFloor();
    EXPECT_TRUE(floor->floorShown());
    EXPECT_EQ(floor->landscapeImage1->sprite(), "Maps/Landscape_800003");
    // no area 15 has a picture
    screens.landscapeArea = std::optional<int>(15);
    floor->EnableLoadingFloor();
    EXPECT_EQ(floor->landscapeImage1->sprite(), "");
    screens.landscapeArea = std::optional<int>();
    // The last step cleared the picture, so an old one is planted again; otherwise leaving it
    // alone and clearing it would look the same.
    floor->landscapeImage1->SetSprite("Old/Picture");
    floor->EnableLoadingFloor();
    EXPECT_EQ(floor->landscapeImage1->sprite(), "Old/Picture") << "without a backdrop the picture stays";
    floor->DisableLoadingFloor();
    // Checks both sides of the delay: 0.1 s before its end the floor is still up, and the next 0.2
    // s carry the time 0.1 s past it.
    tw.RunSeconds(UILoadingManager::kHideDelay - 0.1f);
    EXPECT_TRUE(floor->floorShown());
    tw.RunSeconds(0.2f);
    EXPECT_FALSE(floor->floorShown());
}

}  // namespace

namespace {

// The rules of a battle read the runes worn when its map was set up.
TEST(MapManager, MapSetUpInstallsTheWornRunes) {
    LoaderWorld w;
    RuneData heal;
    heal.MainRune = MainRuneType::Heal;
    heal.MainRuneValue = 12.5f;
    w.pw.profile->myEquipRune[0] = heal;
    // Putting the rune in the profile changes nothing yet. The zero here shows that the later
    // value comes from the map's set-up, which turns the 12.5 percent into the fraction 0.125.
    ASSERT_EQ(RuneHelper::GetRuneAffectValue(RuneAffectType::Heal), 0.0f);
    BattleManager::missionFloorNumber = 1;
    BattleManager::missionSessionId = 1;
    w.loader().TeleportFloor(800001);
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.loader().mapReady(); }, 600));
    EXPECT_FLOAT_EQ(RuneHelper::GetRuneAffectValue(RuneAffectType::Heal), 0.125f);
}

// The room's first volley may strike its whole wave in one frame: once the map stands, what
// those hits take is waiting for them, the pools refilled after the load cleared them.
TEST(MapManager, TheMapStandsWithTheFirstHitsBuiltAhead) {
    LoaderWorld w;
    BattleManager::missionFloorNumber = 1;
    BattleManager::missionSessionId = 1;
    w.loader().TeleportFloor(800001);
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.loader().mapReady(); }, 600));
    PSEffectManager* effects = PSEffectManager::instance;
    ASSERT_NE(effects, nullptr);
    // a pet made after the stocking may have taken one of the bars
    const auto otherBars = std::count_if(effects->hpBars.begin(), effects->hpBars.end(), [](const auto& bar) {
        return bar && bar->gameObject()->name() == "HpBar";
    });
    // The bars are checked as a minimum and the texts below as an exact number, since no hit has
    // yet taken or added a text.
    EXPECT_GE(otherBars, PSEffectManager::kBarsAhead);
    // A text is free while its object is inactive; empty entries are passed over.
    const auto freeTexts = std::count_if(effects->texts.begin(), effects->texts.end(),
                                         [](const auto& text) { return text && !text->gameObject()->activeSelf(); });
    EXPECT_EQ(freeTexts, PSEffectManager::kTextsAhead);
    // The spark depends on the weapon in hand, so its name is worked out from the hero's current
    // weapon type. At least one copy of its template must already be in stock.
    const std::string spark = PSEffectManager::HitEffectName(static_cast<int>(w.hero()->currentWeaponType()));
    EXPECT_GT(w.tw.world().GetSystem<eng::TemplateStock>().held(
                  eng::Resources::LoadTemplate(PSEffectManager::TemplatePathFor(spark))),
              0);
    // The hit sounds numbered 2 to 5 must already be in the clip dictionary, so that a first
    // strike finds them loaded.
    for (int n = 2; n <= 5; ++n)
        EXPECT_TRUE(SoundHandler::audioClipDict.count("Sound/Attack/Sword_Hit" + std::to_string(n))) << n;
}

}  // namespace

namespace {

TEST(MapManager, ReachesTheBattleInterfaceWhenNoHookStandsIn) {
    LoaderWorld w;
    eng::GameObject* ui = eng::GameObject::Create("Interface");
    eng::Object::DontDestroyOnLoad(ui);
    // The loader is left to find a real InterfaceManager here. Its controls hang under a kept
    // object, so they outlive both scene changes and can be checked after each.
    auto* manager = ui->AddComponent<InterfaceManager>();
    manager->uiBaseGroup = eng::GameObject::Create("Controls", ui->transform());
    w.loader().TeleportFloor(800001);
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.loader().mapReady(); }, 600));
    EXPECT_TRUE(manager->uiBaseGroup->activeSelf());
    EXPECT_FALSE(w.hero()->stopShooting);
    BodyNode* rig = w.hero()->GetComponent<BodyNode>();
    ASSERT_NE(rig, nullptr);
    // The layer is checked only when the rig holds something in the right hand.
    if (rig->weaponRight) {
        EXPECT_EQ(rig->weaponRight->gameObject()->layer(), eng::LayerMask::NameToLayer("Weapon"));
    }

    w.loader().TeleportFloor(MapManager::MenuUI);
    // Half a second falls after the 0.2 s lead-in and before the 1.2 s at which a scene can change
    // at the earliest, so the controls are seen to go during the tear-down and not because the
    // scene was replaced.
    w.tw.RunSeconds(0.5f);
    EXPECT_FALSE(manager->uiBaseGroup->activeSelf()) << "the controls go when the battle is torn down";
    EXPECT_TRUE(w.hero()->stopShooting);
}

// The hub may go inactive once its map stands; the tear-down of a battle drops the mode's
// game-over handler, and the way home hides the battle's interface group.
TEST(MapManager, MapSetUpLetsTheHubGoInactiveAndTheWayHomeDropsTheGameOverHandler) {
    LoaderWorld w;
    BattleManager* hub = BattleManager::instance;
    std::vector<bool> groupShown;
    // Every value the event sends is recorded, so the test can tell silence from a single false.
    // Loading the map must send nothing, and going home must send false exactly once.
    hub->events().battleUIGroupShown.AddListener([&](bool shown) { groupShown.push_back(shown); });
    // Cleared by hand so that the true found later must have been set by the map's set-up.
    hub->CanInactive = false;
    w.loader().TeleportFloor(800001);
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.loader().mapReady(); }, 600));
    EXPECT_TRUE(hub->CanInactive);
    EXPECT_TRUE(groupShown.empty());

    int gameOvers = 0;
    // The handler counts its calls: the tear-down has to drop it without running it, or leaving a
    // battle would count as losing it.
    hub->onGameOver = [&] { ++gameOvers; };
    w.loader().TeleportFloor(MapManager::MenuUI);
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.scene() == MapManager::MenuUI; }, 600));
    EXPECT_FALSE(hub->onGameOver);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(groupShown, std::vector<bool>{false});
}

}  // namespace

namespace {

// What a scene leaves behind for the loader to clear: an object under quality control, a pickup
// on the ground and two banners on screen, each kept across scenes so that only the loader's
// calls can clear them.
struct LeftBehind {
    eng::GameObject* keep = nullptr;
    QV_TopNoticeManager* notices = nullptr;

    LeftBehind() {
        keep = eng::GameObject::Create("KeptAcrossScenes");
        eng::Object::DontDestroyOnLoad(keep);
        // This component and the notice manager below are the listeners behind clearQualityControl
        // and exitTopNotices. Without them the loader's calls would reach nobody and nothing would
        // be cleared.
        keep->AddComponent<SuperQuality_Resolution>();
        notices = QV_TopNoticeManager::Create(keep->transform());
    }
    // Leaves a fresh set each time it is called, because every scene change is expected to clear
    // the last one. The pickup is put on the ground list by hand, while the reducer enters its own
    // list; the frame at the end gives it time to do so.
    void Leave(testing_support::TestWorld& tw) {
        eng::GameObject::Create("Reduced", keep->transform())->AddComponent<ObjectQualityReducer>();
        auto* pickup = eng::GameObject::Create("Coin", keep->transform())->AddComponent<CollectItemHandler>();
        CollectItemHandler::listOfItemOnGround.emplace_back(pickup);
        for (QV_TopNotice* banner : notices->topNotices) banner->gameObject()->SetActive(true);
        tw.RunFrames(1);
    }
    bool bannersShown() const {
        return std::any_of(notices->topNotices.begin(), notices->topNotices.end(),
                           [](QV_TopNotice* b) { return b->gameObject()->activeSelf(); });
    }
};

// A scene change, from a battle home and back, empties the quality-controlled list, lets the
// pickups go and sends the top banners back to their pool.
TEST(MapManager, ASceneChangeClearsWhatTheOldSceneLeftBehind) {
    LoaderWorld w;
    LeftBehind left;
    w.loader().TeleportFloor(800001);
    ASSERT_TRUE(w.tw.RunUntil([&] { return w.loader().mapReady(); }, 600));
    // The first map has to be fully up before anything is left behind, so that its own load does
    // no part of the clearing under test.
    w.tw.RunSeconds(1.0f);

    struct Leg { const char* name; std::string scene; };
    const Leg legs[] = {{"home", MapManager::MenuUI}, {"back to the battle", "800001"}};
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.name);
        left.Leave(w.tw);
        // Exactly one entry proves two things: there is something to clear on this leg, and
        // nothing was left over from the leg before.
        ASSERT_EQ(ObjectQualityReducer::objectToControl.size(), 1u);
        ASSERT_EQ(CollectItemHandler::listOfItemOnGround.size(), 1u);
        ASSERT_TRUE(left.bannersShown());
        w.loader().TeleportFloor(leg.scene);
        // No frame has run since the call, so the banners must go inside TeleportFloor itself; the
        // two lists are only required to be empty once the scene has changed.
        EXPECT_FALSE(left.bannersShown()) << "the banners go as the loading floor goes up";
        ASSERT_TRUE(w.tw.RunUntil([&] { return w.scene() == leg.scene; }, 600));
        EXPECT_TRUE(ObjectQualityReducer::objectToControl.empty());
        EXPECT_TRUE(CollectItemHandler::listOfItemOnGround.empty());
        EXPECT_FALSE(left.bannersShown());
        // The next leg starts another load, so this one must be over and its floor down first.
        ASSERT_TRUE(w.tw.RunUntil([&] { return !w.loader().onLoading && !w.floorShown(); }, 600));
        // The children are copied first, so that destroying them cannot disturb the list being
        // walked.
        const std::vector<eng::Transform*> kept(left.keep->transform()->children().begin(),
                                                 left.keep->transform()->children().end());
        // The notice manager is spared: the next leg needs its banners and its listener, and
        // notices still points to it.
        for (eng::Transform* leftover : kept)
            if (leftover->gameObject()->name() != "QV_TopNoticeManager") eng::Object::Destroy(leftover->gameObject());
        w.tw.RunFrames(1);
    }
    EXPECT_EQ(w.tw.log().Count(eng::LogLevel::Error), 0);
}

// Each owner gives its call back when it goes; the loader then has nothing to call.
TEST(MapLoadingHooks, EachOwnerGivesItsCallBackWhenItGoes) {
    LoaderWorld w;
    LeftBehind left;
    // The hooks are static and outlive any one world. Starting from exactly one listener each also
    // shows that earlier tests left none behind.
    EXPECT_EQ(MapLoadingHooks::clearQualityControl.listenerCount(), 1);
    EXPECT_EQ(MapLoadingHooks::exitTopNotices.listenerCount(), 1);
    EXPECT_EQ(MapLoadingHooks::clearPickupsAfterChangeScene.listenerCount(), 1) << "the hub's";
    eng::Object::Destroy(left.keep);
    eng::Object::Destroy(BattleManager::instance->gameObject());
    // Destroyed objects go at the end of a frame, so the listeners are counted only after one has
    // run.
    w.tw.RunFrames(1);
    EXPECT_EQ(MapLoadingHooks::clearQualityControl.listenerCount(), 0);
    EXPECT_EQ(MapLoadingHooks::exitTopNotices.listenerCount(), 0);
    EXPECT_EQ(MapLoadingHooks::clearPickupsAfterChangeScene.listenerCount(), 0);
}

}  // namespace

namespace {

// Whatever the frame speed, the frame the loading floor leaves on is the room as it is played:
// the camera already on the hero at its set distance, not gliding in from where the last map
// left it.
TEST(MapManager, TheFirstFrameOfAMapIsTheSettledView) {
    // A camera that glides covers a different distance per frame at 60 and at 20 frames a second,
    // so a view that merely happened to be settled at one speed would fail at the other.
    for (float frameTime : {1.0f / 60.0f, 1.0f / 20.0f}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frameTime << " s");
        LoaderWorld w(frameTime);
        BattleManager::missionFloorNumber = 1;
        BattleManager::missionSessionId = 1;
        BattleManager::isDarkMode = false;
        w.loader().TeleportFloor(800001);
        ASSERT_TRUE(w.tw.RunUntil([&] { return w.loader().mapReady(); }, 2000));
        // No frame runs between mapReady and these checks. Running even a few would give a gliding
        // camera time to arrive and hide the fault the test looks for.
        v3rdPersonCamera* camera = v3rdPersonCamera::instance();
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(camera->targetLookAt);
        const eng::Vector3 hero = w.hero()->transform()->position();
        EXPECT_LT(eng::Vector3::Distance(camera->targetPoint()->position(), hero), 1e-3f) << "the pivot is on the hero";
        EXPECT_NEAR(camera->distance, camera->defaultDistance, 1e-3f) << "at its set distance already";
        eng::Camera* view = camera->myCamera();
        ASSERT_NE(view, nullptr);
        // Viewport coordinates run from 0 to 1 across the picture, with z as the depth in front of
        // the camera. The hero must lie in the middle 60 percent of the width and 80 percent of
        // the height; a point behind the camera would have a negative z.
        const eng::Vector3 onScreen = view->WorldToViewportPoint(hero);
        EXPECT_GT(onScreen.z, 1.0f) << "the hero is in front of the camera, not inside it";
        EXPECT_GT(onScreen.x, 0.2f);
        EXPECT_LT(onScreen.x, 0.8f);
        EXPECT_GT(onScreen.y, 0.1f);
        EXPECT_LT(onScreen.y, 0.9f);
    }
}

}  // namespace

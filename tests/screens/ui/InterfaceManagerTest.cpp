/*
 * Checks the battle interface by driving it in a small simulated room and reading the effects it
 * leaves on other objects. The Battle fixture owns the world and the room, builds the joystick
 * canvas and the interface on top of them, and listens to the hub event that shows or hides the
 * battle group. The tests then call the manager directly and look at the hero, the canvas, the
 * texts held by the effect pool, the weapon list or the log. The manager is also reachable through
 * a static instance pointer, which has to follow the object's lifetime.
 */
#include "screens/ui/InterfaceManager.h"

#include <gtest/gtest.h>

#include "battle/session/BattleManager.h"
#include "battle/session/BodyNode.h"
#include "battle/session/MapManager.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/WeaponHandler.h"
#include "battle/effects/PSEffectManager.h"
#include "data/content/GameEquip.h"
#include "data/profile/StaticHelper.h"
#include "data/profile/UserWarrior.h"
#include "support/BowRoom.h"
#include "support/ProfileWorld.h"

namespace {

struct Notice {
    std::string text;
    eng::Vector3 at;
};

// A battle room with the hero, its interface, the joystick canvas and the persistent battle group.
struct Battle {
    Battle() {
        eng::GameObject* joystick = eng::GameObject::Create("Joystick");
        joystick->AddComponent<eng::Canvas>();
        joystick->AddComponent<UI_JoystickHolder>();
        eng::GameObject* ui = eng::GameObject::Create("Interface");
        manager = ui->AddComponent<InterfaceManager>();
        manager->uiBaseGroup = eng::GameObject::Create("Controls", ui->transform());
        // The listener captures this, so the fixture must stay at one address while the room can
        // raise the event; the tests keep it as a plain local.
        room.hub->events().battleUIGroupShown.AddListener([this](bool shown) { battleGroupShown = shown; });
        PSEffectManager::Get();  // the effect pool the notices float in
    }
    bool JoystickCanvasOn() const { return UI_JoystickHolder::instance->mainCanvas->enabled(); }
    // The floating texts the effect pool showed, oldest first.
    std::vector<Notice> Notices() const {
        std::vector<Notice> shown;
        for (const auto& text : PSEffectManager::Get().shownTexts()) shown.push_back({text.text, text.position});
        return shown;
    }

    bool battleGroupShown = true;
    // Members are built in this order, so the profile world exists before the room and is
    // destroyed after it.
    testing_support::ProfileWorld world;
    testing_support::BowRoom room{{2, 0, 3}};
    InterfaceManager* manager = nullptr;
};

TEST(InterfaceManager, HideThenResumeShowsEverythingAgain) {
    Battle b;
    b.manager->DisableBattleMainUI(true);
    EXPECT_FALSE(b.manager->uiBaseGroup->activeSelf());
    EXPECT_TRUE(b.room.hero->stopShooting);
    EXPECT_FALSE(b.JoystickCanvasOn());
    b.manager->HideAllMainUI(true);
    EXPECT_FALSE(b.battleGroupShown);
    // One resume has to undo both earlier calls: the control group, joystick canvas and shooting
    // lock from the first, the battle group from the second.
    b.manager->ResumeAllMainUI(false);
    EXPECT_TRUE(b.manager->uiBaseGroup->activeSelf());
    EXPECT_TRUE(b.battleGroupShown);
    EXPECT_TRUE(b.JoystickCanvasOn());
    EXPECT_FALSE(b.room.hero->stopShooting);
}

TEST(InterfaceManager, NoticesRiseAboveTheHeroOrThePoint) {
    Battle b;
    b.manager->PlayerMessage("hi", eng::Color::white());
    ASSERT_EQ(b.Notices().size(), 1u);
    EXPECT_EQ(b.Notices()[0].text, "hi");
    // The hero stands at (2, 0, 3), so the text starts 1.5 above his position and keeps his x of
    // 2.
    EXPECT_NEAR(b.Notices()[0].at.y, 1.5f, 1e-4f);
    EXPECT_NEAR(b.Notices()[0].at.x, 2.0f, 1e-4f);
    for (float u : {0.0f, 1.0f}) {
        // Feeding 0 and then 1 to the random source tries both ends of the sideways scatter:
        // around x = 0 the text has to land between -1 and 1.1, while its height stays 1 above the
        // point.
        b.world.tw.random().Push(u);
        b.manager->OtherMessage("there", eng::Color::white(), {0, 0, 0});
        const eng::Vector3 at = b.Notices().back().at;
        EXPECT_NEAR(at.y, 1.0f, 1e-4f);
        EXPECT_GE(at.x, -1.0f);
        EXPECT_LE(at.x, 1.1f);
    }
}

TEST(InterfaceManager, WeaponRefreshCopiesOnlySavedWeaponsAndSwapsTheHandWhenAsked) {
    Battle b;
    UserWarrior* warrior = StaticHelper::GetCurrentWarrior();
    ASSERT_NE(warrior, nullptr);
    auto saved = std::make_shared<GameWeapon>(11001, WeaponType::Punch);
    saved->itemType = ItemType::Weapon;
    saved->bagId = 5;
    saved->itemMainLevel = 9;
    // This saved weapon and the hero's first one share bag id 5, so the refresh should copy level
    // 9 over level 1.
    warrior->warriorGearSlot[5] = saved;
    auto notWeapon = std::make_shared<GameItem>();
    notWeapon->itemType = ItemType::Material;
    notWeapon->bagId = 6;
    notWeapon->itemMainLevel = 8;
    // Slot 6 shares its id with the hero's second weapon but holds a material, so its level 8 must
    // not be copied.
    warrior->warriorGearSlot[6] = notWeapon;

    auto first = std::make_shared<GameWeapon>(11001, WeaponType::Punch);
    first->itemType = ItemType::Weapon;
    first->bagId = 5;
    first->itemMainLevel = 1;
    auto second = std::make_shared<GameWeapon>(11002, WeaponType::Punch);
    second->itemType = ItemType::Weapon;
    second->bagId = 6;
    second->itemMainLevel = 1;
    b.room.hero->weaponList = {first, second};

    BodyNode* body = b.room.hero->bodyNode();
    body->ChangeWeaponVisual(11003);
    ASSERT_TRUE(body->weaponRight);
    const int inHand = body->weaponRight->weaponId;
    // The hand has to start with something other than 11001, so that the swap requested at the end
    // is a real change.
    ASSERT_NE(inHand, 11001);
    b.manager->RefreshInterfaceWeaponDurability(false);
    EXPECT_EQ(first->itemMainLevel, 9);
    EXPECT_EQ(second->itemMainLevel, 1);
    EXPECT_EQ(body->weaponRight->weaponId, inHand);
    // With true the refresh also puts the first entry of the weapon list, 11001, in the hand.
    b.manager->RefreshInterfaceWeaponDurability(true);
    EXPECT_EQ(body->lastWeaponId, 11001);
}

TEST(InterfaceManager, InitPlayerWithoutWeaponsLogsInsteadOfFailing) {
    Battle b;
    b.room.hero->weaponList.clear();
    b.manager->InitPlayer();
    EXPECT_TRUE(b.world.tw.log().Contains("no battle weapon", eng::LogLevel::Error));
}

TEST(InterfaceManager, FloorJumpTakesOnlyWholeNumbers) {
    Battle b;
    eng::GameObject* panel = eng::GameObject::Create("JumpPanel");
    panel->UseTransform<eng::RectTransform>();
    b.manager->jumpFloorPanel = panel;
    b.manager->floorinput = panel->AddComponent<eng::InputField>();
    // Empty text, a trailing letter, plain letters, a minus sign and a number beyond 32 bits (the
    // largest int is 2147483647) are refused, and a refusal leaves the panel open for another try.
    for (const char* bad : {"", "12a", "abc", "-3", "99999999999"}) {
        SCOPED_TRACE(bad);
        b.manager->floorinput->SetText(bad);
        b.manager->ConfirmJumpFloor();
        EXPECT_TRUE(panel->activeSelf());
    }
    EXPECT_TRUE(b.world.tw.log().Contains("is not a floor number", eng::LogLevel::Error));
    b.manager->floorinput->SetText("7");
    b.manager->ConfirmJumpFloor();
    EXPECT_FALSE(panel->activeSelf());
}

TEST(InterfaceManager, DestroyedInterfaceIsNoLongerTheInstance) {
    Battle b;
    EXPECT_EQ(InterfaceManager::instance, b.manager);
    // DestroyImmediate removes the object within the call, so the pointer can be checked without
    // running a frame.
    eng::Object::DestroyImmediate(b.manager->gameObject());
    EXPECT_EQ(InterfaceManager::instance, nullptr);
}

}  // namespace

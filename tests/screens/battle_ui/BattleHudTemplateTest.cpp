// The persistent battle HUD: the loader's template makes every named part with its component,
// lays the HUD out inside a landscape and a portrait window without overlaps, and a pointer
// press on its pause button reaches the pause.
#include "screens/battle_ui/BattleHudTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/session/BattleManager.h"
#include "battle/session/QV_TeleportMaster.h"
#include "battle/session/UI_JoystickHolder.h"
#include "battle/skills/QV_JumpAttackEnableButton.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "platform/anim/Animation.h"
#include "platform/core/Device.h"
#include "platform/core/Resources.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestKit.h"
#include "screens/battle_ui/DontDestroyMessager.h"
#include "screens/battle_ui/MoveSkillButton.h"
#include "screens/battle_ui/QV_BattleUI.h"
#include "screens/home/HomeScreen.h"
#include "screens/modes/QV_FishGameBattleUI.h"
#include "screens/modes/QV_MazeMiniMapManager.h"
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"
#include "screens/ui/InterfaceManager.h"
#include "support/TestWorld.h"

namespace {

using namespace battle_hud;

// The HUD made from its template, as the home scene's loader makes it, over a battle hub.
struct HudRoom {
    // The event system and the hub exist before the template is instantiated, and one frame runs
    // before a test reads anything. The group is still inactive at that point, so a test that
    // measures or presses the HUD first invokes battleUIGroupShown and runs further frames.
    HudRoom() {
        GameObject::Create("EventSystem")->AddComponent<eng::EventSystem>();
        hub = GameObject::Create("hub")->AddComponent<BattleManager>();
        RegisterTemplate();
        eng::Prefab prefab = eng::Resources::LoadTemplate(kTemplatePath);
        EXPECT_TRUE(prefab);
        hud = prefab.Instantiate();
        tw.RunFrames(1);
    }
    using GameObject = eng::GameObject;
    // Gives nullptr for a name that is nowhere below the HUD's root, which lets the parts test
    // report a missing part by its name.
    GameObject* Part(const char* name) const {
        eng::Transform* found = hud->transform()->FindDeep(name);
        return found ? found->gameObject() : nullptr;
    }
    // The part must exist, since Part's answer is dereferenced unchecked.
    eng::Rect ScreenRect(const char* name) const { return eng::RectTransform::Of(Part(name)->transform())->screenRect(); }

    // Built before the constructor's body runs, so the objects made there have a world to live in.
    // The two pointers after it only refer to objects of that world and own nothing.
    testing_support::TestWorld tw;
    BattleManager* hub = nullptr;
    GameObject* hud = nullptr;
};

// The loader's list holds bare names while the template is registered under a path. The last check
// ties the two constants together, so a change to one without the other fails here.
TEST(BattleHudTemplate, IsOnTheHomeLoadersListBesideThePlayerGroup) {
    const auto& list = home_screen::kSharedObjects;
    EXPECT_NE(std::find(list.begin(), list.end(), "Player_Group"), list.end());
    EXPECT_NE(std::find(list.begin(), list.end(), kSharedObjectName), list.end());
    EXPECT_EQ(std::string("DontDestroy/") + kSharedObjectName, kTemplatePath);
}

TEST(BattleHudTemplate, MakesEveryNamedPartWithItsComponent) {
    HudRoom room;
    for (const char* name : {kGroup, kDisplay, kAnimationObject, kPauseButton, kExpMeter, kCoinMeter, kBossHpBar,
                             kBaseGroup, kJoystick, kEmblemButton, kJumpAttackButton, kMazeMiniMap, kTowerHud,
                             kFishGameHud}) {
        // Names the part in a failure, as the same expectation runs for the whole list.
        SCOPED_TRACE(name);
        EXPECT_NE(room.Part(name), nullptr);
    }
    // The holder sits on the HUD's root and is also reached through a static instance; both ways
    // must lead to the same component, and its handles must point at the parts found by name.
    DontDestroyMessager* holder = room.hud->GetComponent<DontDestroyMessager>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(DontDestroyMessager::instance, holder);
    EXPECT_EQ(holder->battleUI_Group.get(), room.Part(kGroup));
    EXPECT_FALSE(room.Part(kGroup)->activeSelf()) << "hidden until a battle shows it";
    // Both fades belong to one Animation on the group itself, the same object that is switched on
    // and off.
    auto* fades = room.Part(kGroup)->GetComponent<eng::Animation>();
    ASSERT_NE(fades, nullptr);
    EXPECT_NE(fades->GetState(kFadeOutClip), nullptr);
    EXPECT_NE(fades->GetState(kFadeInClip), nullptr);

    ASSERT_NE(InterfaceManager::instance, nullptr) << "the battle's interface orders reach the HUD";
    EXPECT_EQ(InterfaceManager::instance->uiBaseGroup.get(), room.Part(kBaseGroup));
    EXPECT_NE(InterfaceManager::instance->uiMainCanvas, nullptr);
    ASSERT_NE(QV_BattleUI_Display::instance, nullptr);
    EXPECT_EQ(QV_BattleUI_Display::instance->display.get(), room.Part(kDisplay));
    EXPECT_EQ(QV_BattleUI_Display::instance->animationObject.get(), room.Part(kAnimationObject));

    EXPECT_NE(room.Part(kPauseButton)->GetComponent<QV_BattleUI>(), nullptr);
    EXPECT_NE(room.Part(kPauseButton)->GetComponent<eng::Button>(), nullptr);
    EXPECT_NE(room.Part(kJoystick)->GetComponent<eng::Joystick>(), nullptr);
    auto* emblem = room.Part(kEmblemButton)->GetComponent<QV_SpecialMagicSkill>();
    // Asserted before the comparisons that use it, where two nulls would count as equal.
    ASSERT_NE(emblem, nullptr);
    auto* drag = room.Part(kEmblemButton)->GetComponent<MoveSkillButton>();
    ASSERT_NE(drag, nullptr);
    // The skill and its drag handling are two components of one button, and the skill must hold
    // the very one beside it.
    EXPECT_EQ(emblem->msButton.get(), drag);
    EXPECT_TRUE(drag->snapObject);
    EXPECT_EQ(holder->specialMagicSkill.get(), emblem);
    auto* jump = room.Part(kJumpAttackButton)->GetComponent<QV_JumpAttackEnableButton>();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(holder->jumpAttackButton.get(), jump);
    EXPECT_EQ(holder->mazeMiniMap.get(), room.Part(kMazeMiniMap)->GetComponent<QV_MazeMiniMapManager>());
    EXPECT_EQ(holder->towerBattleUI.get(), room.Part(kTowerHud)->GetComponent<QV_UnlimitedTowerBattleUI>());
    EXPECT_EQ(holder->fishGameBattleUI.get(), room.Part(kFishGameHud)->GetComponent<QV_FishGameBattleUI>());
}

// Touching the window's edge still counts as inside: in a window 1280 wide, a part from 1180 with
// width 100 ends at 1280 and passes. The size checks reject an empty rectangle, which would
// otherwise pass at the origin without having been laid out.
bool Inside(const eng::Rect& r, float width, float height) {
    return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= width && r.yMax() <= height && r.width > 0 && r.height > 0;
}

// Strict comparisons let neighbours share an edge: spans 0 to 100 and 100 to 200 are apart, while
// 0 to 100 and 99 to 200 overlap if their heights do too.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST(BattleHudTemplate, FitsALandscapeAndAPortraitWindow) {
    const struct {
        int width, height;
    } windows[] = {{1280, 720}, {1920, 1080}, {720, 1280}, {1080, 1920}};
    for (const auto& window : windows) {
        SCOPED_TRACE(testing::Message() << window.width << " x " << window.height);
        HudRoom room;
        // The resolution changes after the HUD has been made and has run a frame, so the layout
        // has to follow a window that changes under it. The two frames run further down come
        // before the measuring for that reason.
        eng::Screen::SetResolution(window.width, window.height);
        room.hub->events().battleUIGroupShown.Invoke(true);
        // every part shown, so that each is laid out
        for (const char* panel : {kMazeMiniMap, kTowerHud, kFishGameHud, kEmblemButton, kJumpAttackButton})
            room.Part(panel)->SetActive(true);
        room.tw.RunFrames(2);
        const float w = static_cast<float>(window.width), h = static_cast<float>(window.height);
        // the meters and the boss bar as their builders lay them out in their screen-sized places
        const char* coins = "QV_CoinMeter";
        const char* meter = "QV_BattleExpMeter";
        const char* boss = "BossHpBar";
        // The tower and fish game panels are switched on with the others but are not measured
        // here.
        const std::vector<const char*> parts = {coins, kPauseButton, meter, boss,
                                                kEmblemButton, kJumpAttackButton, kMazeMiniMap};
        for (const char* part : parts) {
            SCOPED_TRACE(part);
            EXPECT_TRUE(Inside(room.ScreenRect(part), w, h));
        }
        // The mini map is held to the window only, not to its neighbours. These six parts make 15
        // pairs, 14 once the meter and boss bar are passed over. That exception compares pointers,
        // not text, and expects the meter to stand before the boss bar in this list.
        const std::vector<const char*> apart = {coins, kPauseButton, meter, boss, kEmblemButton, kJumpAttackButton};
        for (size_t i = 0; i < apart.size(); ++i)
            for (size_t j = i + 1; j < apart.size(); ++j) {
                // the boss bar takes the meter's turn: the meter is hidden while a boss fights
                if (apart[i] == meter && apart[j] == boss) continue;
                SCOPED_TRACE(testing::Message() << apart[i] << " and " << apart[j]);
                EXPECT_FALSE(Overlap(room.ScreenRect(apart[i]), room.ScreenRect(apart[j])));
            }
    }
}

// HudRoom is not used because the battle input and its stick must already exist when the HUD is
// instantiated; the HUD then takes over during its first frame.
TEST(BattleHudTemplate, TheHudsDrawnStickTakesOverFromTheBattleInputsStick) {
    testing_support::TestWorld tw;
    eng::GameObject* input = eng::GameObject::Create("BattleInput");
    input->AddComponent<eng::Canvas>();
    auto* holder = input->AddComponent<UI_JoystickHolder>();
    // Held by a handle rather than a plain pointer, because the object is expected to be destroyed
    // and a handle can still be asked whether it lives.
    eng::Handle<eng::GameObject> oldStick = eng::GameObject::Create("MoveJoystick", input->transform());
    holder->moveJoystick = oldStick->AddComponent<eng::Joystick>();
    RegisterTemplate();
    eng::GameObject* hud = eng::Resources::LoadTemplate(kTemplatePath).Instantiate();
    tw.RunFrames(1);

    auto* stick = hud->transform()->FindDeep(kJoystick)->gameObject()->GetComponent<eng::Joystick>();
    EXPECT_EQ(holder->moveJoystick, stick);
    EXPECT_FALSE(oldStick) << "the undrawn stick goes, so that the hero looks its stick up again";
    EXPECT_EQ(stick->type, eng::JoystickType::Dynamic) << "drawn where the thumb lands";
    EXPECT_TRUE(stick->background());
    EXPECT_TRUE(stick->handle());
}

TEST(BattleHudTemplate, APointerPressOnThePauseButtonReachesThePause) {
    HudRoom room;
    room.hub->events().battleUIGroupShown.Invoke(true);
    room.tw.RunFrames(1);
    // Read after the group is shown and a frame has run, so that the tap is aimed at the button's
    // place on screen.
    const eng::Rect r = room.ScreenRect(kPauseButton);
    const eng::Vector2 centre(r.x + r.width / 2, r.y + r.height / 2);
    ui_test::Pointer pointer(room.tw);

    // The flag is static and outlives the room, so it is put back to false before the test ends.
    // It is also all that differs between the two taps: the second, at the same point, proves that
    // the first did hit the button and was refused.
    QV_TeleportMaster::isTeleporting = true;
    pointer.Tap(centre);
    EXPECT_FALSE(room.hub->isPauseBattle()) << "ignored while the stage changes";
    QV_TeleportMaster::isTeleporting = false;

    pointer.Tap(centre);
    EXPECT_TRUE(room.hub->isPauseBattle());
}

}  // namespace

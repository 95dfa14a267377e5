// The battle HUD's holder: one for the program, the HUD shown and hidden when the battle says so,
// and every showing or hiding starts the HUD's parts afresh for the mode being played.
#include "screens/battle_ui/DontDestroyMessager.h"

#include <gtest/gtest.h>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/skills/QV_JumpAttackEnableButton.h"
#include "battle/skills/QV_SpecialMagicSkill.h"
#include "data/content/GameItem.h"
#include "data/profile/UserWarrior.h"
#include "platform/ui/Canvas.h"
#include "screens/battle_ui/QV_BattleExpMeter.h"
#include "screens/battle_ui/QV_BossHpBar.h"
#include "screens/modes/QV_FishGameBattleUI.h"
#include "screens/modes/QV_MazeMiniMapManager.h"
#include "screens/modes/QV_UnlimitedTowerBattleUI.h"
#include "support/InventoryWorld.h"

namespace {

using eng::GameObject;

// A holder over a group, the emblem and jump-attack buttons, the three mode panels and the two
// meters' resets, with a battle hub and a hero's profile.
class DontDestroyMessagerTest : public ::testing::Test {
protected:
    // The key that links the worn slot to the item. It differs from the item's id, so a mix-up of
    // the two would show in the emblem test.
    static constexpr int kEmblemUid = 900;
    // Serves as the item's id and also as the skill id the button must take from it.
    static constexpr int kEmblemId = 16002;

    // The group's parts are built while the group is still active, and the holder gets its
    // references before the first frame runs. A holder that ran earlier would have no group to
    // hide and no parts to prepare.
    DontDestroyMessagerTest() {
        hub = GameObject::Create("hub")->AddComponent<BattleManager>();
        GameObject* root = GameObject::Create("BattleUI");
        group = GameObject::Create("battleUI_Group", root->transform());
        auto* canvas = group->AddComponent<eng::Canvas>();
        emblem = QV_SpecialMagicSkill::Build(canvas->rectTransform());
        QV_SpecialMagicSkill::AddSkillData();
        jump = GameObject::Create("Jump", group->transform())->AddComponent<QV_JumpAttackEnableButton>();
        maze = GameObject::Create("Maze", group->transform())->AddComponent<QV_MazeMiniMapManager>();
        tower = GameObject::Create("Tower", group->transform())->AddComponent<QV_UnlimitedTowerBattleUI>();
        fish = GameObject::Create("Fish", group->transform())->AddComponent<QV_FishGameBattleUI>();
        holder = root->AddComponent<DontDestroyMessager>();
        holder->battleUI_Group = group;
        holder->specialMagicSkill = emblem;
        holder->jumpAttackButton = jump;
        holder->mazeMiniMap = maze;
        holder->towerBattleUI = tower;
        holder->fishGameBattleUI = fish;
        // the two meters as the HUD's meters listen
        holder->metersReset.AddListener([this] { ++expResets; });
        // Both counters listen to the same event, so one reset must raise each of them by exactly
        // one.
        holder->metersReset.AddListener([this] { ++coinResets; });
        world.tw().RunFrames(1);
    }

    // Wearing an item takes two entries: the gear map holds the item under its uid and the equip
    // map holds that uid under the slot. Here the bomb slot leads to 900, and 900 leads to the
    // item with the given id.
    void Equip(int emblemId) {
        auto item = std::make_shared<GameItem>();
        item->setItemId(emblemId);
        UserWarrior& warrior = world.hero();
        warrior.warriorGearSlot[kEmblemUid] = item;
        // The slot is named in one enum and the map is keyed by another, so the value passes
        // through int.
        warrior.warriorEquipSlot[static_cast<EquipmentType>(static_cast<int>(EquipSlot::Bomb))] = kEmblemUid;
    }

    // As a member, the world is constructed before the constructor's body creates the first
    // object.
    testing_support::InventoryWorld world;
    BattleManager* hub = nullptr;
    GameObject* group = nullptr;
    QV_SpecialMagicSkill* emblem = nullptr;
    QV_JumpAttackEnableButton* jump = nullptr;
    QV_MazeMiniMapManager* maze = nullptr;
    QV_UnlimitedTowerBattleUI* tower = nullptr;
    QV_FishGameBattleUI* fish = nullptr;
    DontDestroyMessager* holder = nullptr;
    int expResets = 0;
    int coinResets = 0;
};

TEST_F(DontDestroyMessagerTest, IsTheOneHolderAndHidesTheGroupWhenCreated) {
    EXPECT_EQ(DontDestroyMessager::instance, holder);
    EXPECT_FALSE(group->activeSelf());
    // The jump button registers itself only by waking, and an inactive parent would have prevented
    // that, so a set instance proves the order.
    EXPECT_NE(QV_JumpAttackEnableButton::instance, nullptr) << "the group's parts woke before it was hidden";

    eng::Handle<GameObject> copy = GameObject::Create("BattleUI copy");
    copy->AddComponent<DontDestroyMessager>();
    // The copy is given a frame to go. The first holder must still be the instance afterwards, so
    // the copy's removal must not clear it.
    world.tw().RunFrames(1);
    EXPECT_EQ(DontDestroyMessager::instance, holder);
    EXPECT_FALSE(copy) << "a later copy removes itself";
}

struct PanelCase {
    MultiPlayMode mode;
    // The expected own state of each panel after the call; at most one is true in a row.
    bool maze, tower, fish;
};

TEST_F(DontDestroyMessagerTest, ShowsOnlyTheCurrentModesPanelWhetherShownOrHidden) {
    const PanelCase cases[] = {
        {MultiPlayMode::None, false, false, false},
        {MultiPlayMode::Maze, true, false, false},
        {MultiPlayMode::UnlimitedTower, false, true, false},
        {MultiPlayMode::FishGame, false, false, true},
        {MultiPlayMode::TimeAttack, false, false, false},
        {MultiPlayMode::MerryXMas, false, false, false},
    };
    for (const PanelCase& c : cases) {
        // The expected panels are the same for both values, because the mode alone picks the panel
        // and the group's visibility is a separate matter.
        for (bool enabled : {true, false}) {
            SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", shown " << enabled);
            // every panel starts out shown, so that each hide is seen
            for (eng::Behaviour* panel : std::initializer_list<eng::Behaviour*>{maze, tower, fish})
                panel->gameObject()->SetActive(true);
            // The mode is set on the hub before the call, since the call is what makes the holder
            // choose the panels again.
            hub->CurrentGameMode = c.mode;
            holder->SetBattleUIGroup(enabled);
            EXPECT_EQ(group->activeSelf(), enabled);
            // activeSelf reads the panel's own flag, so it can be true while the hidden group
            // keeps the panel off the screen.
            EXPECT_EQ(maze->gameObject()->activeSelf(), c.maze);
            EXPECT_EQ(tower->gameObject()->activeSelf(), c.tower);
            EXPECT_EQ(fish->gameObject()->activeSelf(), c.fish);
        }
    }
}

TEST_F(DontDestroyMessagerTest, ResetsTheMetersEvenWhenTheGroupIsAlreadyInTheWantedState) {
    const struct {
        bool before;
        // The four pairs cover every change and both calls that change nothing, {false, false} and
        // {true, true}, where an early return would skip the reset.
        bool enabled;
    } cases[] = {{false, false}, {false, true}, {true, true}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "shown " << c.before << " -> " << c.enabled);
        group->SetActive(c.before);
        // The counters keep growing from case to case, so each case measures from its own starting
        // point.
        const int exp = expResets, coins = coinResets;
        holder->SetBattleUIGroup(c.enabled);
        EXPECT_EQ(group->activeSelf(), c.enabled);
        EXPECT_EQ(expResets, exp + 1);
        EXPECT_EQ(coinResets, coins + 1);
    }
}

TEST_F(DontDestroyMessagerTest, PreparesTheEmblemButtonAndHidesTheJumpAttackButton) {
    // no emblem worn: the button goes, with no skill
    emblem->gameObject()->SetActive(true);
    // The button starts shown with a skill of its own, so both the hiding and the return to 0 are
    // visible changes.
    emblem->_skillID = 16005;
    jump->gameObject()->SetActive(true);
    holder->SetBattleUIGroup(true);
    EXPECT_FALSE(emblem->gameObject()->activeSelf());
    EXPECT_EQ(emblem->_skillID, 0);
    EXPECT_FALSE(jump->gameObject()->activeSelf());

    // an emblem in the bomb slot: the button shows with its skill and an empty charge
    Equip(kEmblemId);
    emblem->_currentValue = 5000;
    // The group is being hidden here, yet the button's own flag must be set: the parts are
    // prepared on hiding as well as on showing.
    holder->SetBattleUIGroup(false);
    EXPECT_TRUE(emblem->gameObject()->activeSelf());
    EXPECT_EQ(emblem->_skillID, kEmblemId);
    EXPECT_LT(emblem->_currentValue, emblem->_maxValue);
}

TEST_F(DontDestroyMessagerTest, FollowsTheBattlesOrderToShowOrHideTheGroup) {
    hub->events().battleUIGroupShown.Invoke(true);
    EXPECT_TRUE(group->activeSelf());
    // The listeners were attached before the fixture's first frame, so a count of exactly 1 also
    // shows that creating the holder reset nothing.
    EXPECT_EQ(expResets, 1);
    hub->events().battleUIGroupShown.Invoke(false);
    EXPECT_FALSE(group->activeSelf());
    EXPECT_EQ(coinResets, 2);

    // a holder that is gone hears nothing more
    eng::Object::Destroy(holder->gameObject());
    // The holder has to be fully destroyed before the next order is sent, as it drops its
    // subscription when it goes.
    world.tw().RunFrames(1);
    hub->events().battleUIGroupShown.Invoke(true);
    EXPECT_EQ(expResets, 2);
    // The holder was the sole listener, so zero proves that it unsubscribed and did not merely
    // ignore the call.
    EXPECT_EQ(hub->events().battleUIGroupShown.listenerCount(), 0);
}

TEST_F(DontDestroyMessagerTest, TheBossFallSwapsTheBossBarForTheExperienceMeter) {
    GameObject* meterDisplay = GameObject::Create("MeterDisplay");
    auto* meter = GameObject::Create("Meter")->AddComponent<QV_BattleExpMeter>();
    meter->display = meterDisplay;
    GameObject* barDisplay = GameObject::Create("BarDisplay");
    auto* bar = GameObject::Create("BossBar")->AddComponent<QV_BossHpBar>();
    bar->display = barDisplay;
    // The meter starts hidden and the bar keeps its initial shown state, so both halves of the
    // swap are visible changes.
    meterDisplay->SetActive(false);

    auto* boss = GameObject::Create("Boss")->AddComponent<DetectorHandler>();
    // No frame runs after the event, so the swap must happen while the event is being delivered.
    hub->events().bossDefeated.Invoke(*boss);
    EXPECT_TRUE(meterDisplay->activeSelf());
    EXPECT_FALSE(barDisplay->activeSelf());
}

}  // namespace

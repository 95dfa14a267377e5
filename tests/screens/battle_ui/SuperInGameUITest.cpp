// The in-battle popup freezes the fight when it first runs, shows its content a second later,
// holds the stage change's resume while open, and its continue button gives the fight back as
// it was.
#include "screens/battle_ui/SuperInGameUI.h"

#include <gtest/gtest.h>

#include "battle/combat/DetectorHandler.h"
#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {

// Sets up a hub with a hero and one enemy that carries a rigidbody, then adds the popup and takes
// it through opening, showing and closing by running the test world's clock. The content object is
// handed over after the component is added but before its first frame, which is when the freeze
// sets in. Hero, body and hub are then read back to see that the freeze reached them and that
// Continue undid it.
TEST(SuperInGameUI, FreezesTheFightUntilContinueAndShowsItsContentASecondLater) {
    testing_support::TestWorld tw;
    auto* hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
    auto* hero = eng::GameObject::Create("Hero")->AddComponent<DetectorHandler>();
    hub->player = hero;
    eng::GameObject* enemyObject = eng::GameObject::Create("Enemy");
    auto* body = enemyObject->AddComponent<eng::Rigidbody>();
    auto* enemy = enemyObject->AddComponent<DetectorHandler>();
    hub->enemys.emplace_back(enemy);
    tw.RunFrames(1);

    eng::GameObject* popup = eng::GameObject::Create("SuperInGameUI");
    eng::GameObject* content = eng::GameObject::Create("UI", popup->transform());
    auto* ui = popup->AddComponent<SuperInGameUI>();
    ui->UI = content;
    EXPECT_EQ(SuperInGameUI::instance, ui);
    tw.RunFrames(1);
    EXPECT_TRUE(SuperInGameUI::showing);
    EXPECT_TRUE(BattleScreens::Get().InGameMenuShowing());
    EXPECT_TRUE(hero->isBuffInvincible);
    EXPECT_EQ(body->constraints(), eng::RigidbodyConstraints::FreezeAll);
    EXPECT_FALSE(content->activeSelf());
    tw.RunSeconds(SuperInGameUI::kShowDelay + 0.1f);
    EXPECT_TRUE(content->activeSelf());

    // A handle is taken before closing because a raw pointer could not tell that its object was
    // destroyed; the handle tests false once it is.
    eng::Handle<eng::GameObject> shown = content;
    ui->Continue();
    EXPECT_FALSE(SuperInGameUI::showing);
    EXPECT_FALSE(hub->isPauseBattle());
    EXPECT_FALSE(hero->isBuffInvincible) << "the hero's invincibility goes with the freeze";
    EXPECT_NE(body->constraints(), eng::RigidbodyConstraints::FreezeAll);
    tw.RunSeconds(SuperInGameUI::kDestroyDelay + 0.1f);
    EXPECT_FALSE(shown);
}

}  // namespace

// A whole fight in a headless room: the hero's sword kills a stand-in enemy, its coins fly to the
// hero, the hero takes hits and a burn, and dies into the revive order.
#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "battle/skills/BattleSkillManager.h"
#include "support/FakeBattleContext.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/CombatLoot.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/WeaponHandler.h"

namespace {

using combat_testing::CombatTest;

// A coin pickup stand-in: flies to the hero and is counted there.
class FlyingCoin final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> hero;
    int worth = 0;
    int* collected = nullptr;

protected:
    void Update() override {
        if (!hero) return;
        eng::Vector3 to = hero->transform()->position() - transform()->position();
        const float step = 10 * eng::Time::deltaTime();
        if (to.magnitude() <= step) {
            *collected += worth;
            Destroy(gameObject());
            return;
        }
        transform()->SetPosition(transform()->position() + to.normalized() * step);
    }
};

// The battle hub's coin drop as the room makes it: one flying pickup per coin value.
class RoomDrops final : public CombatDropSink {
public:
    eng::Handle<eng::GameObject> hero;
    int* collected = nullptr;
    int coinsMade = 0;
    void DropCoin(float total, eng::Vector3 position, float, int n) override {
        for (int worth : CombatLoot::DropCoinValues(total, n)) {
            auto* go = eng::GameObject::Create("coin");
            go->transform()->SetPosition({position.x, 0.2f, position.z});
            auto* coin = go->AddComponent<FlyingCoin>();
            coin->hero = hero;
            coin->worth = worth;
            coin->collected = collected;
            ++coinsMade;
        }
    }
    void DropHeart(float, eng::Vector3, float, int) override {}
    void RandomDropGear(eng::Vector3) override {}
    void DropUpgradeGear(eng::Vector3) override {}
    void DropWasteRune(eng::Vector3) override {}
    void DropUpgradeRune(eng::Vector3) override {}
    void DropRune(eng::Vector3) override {}
    void DropHeroPiece(eng::Vector3) override {}
};

class FightTest : public CombatTest {};

TEST_F(FightTest, HeroKillsAnEnemyCollectsItsCoinsThenBurnsDiesAndRevivesOnce) {
    int collected = 0;
    auto* room = eng::GameObject::Create("room");
    auto* hero = MakeUnit<DetectorHandler>(RoleType::Player, "hero");
    hero->transform()->SetParent(room->transform());
    hero->teamIndex = -1;
    hero->weaponList[0] = std::make_shared<GameWeapon>(1001, WeaponType::TwoHandSword);
    hero->_baseAttack = 40;
    hero->_baseHp = 100;
    hero->currentHp = 100;
    auto* enemy = MakeUnit<DetectorHandler>(RoleType::Enemy_Normal, "enemy");
    enemy->transform()->SetParent(room->transform());
    enemy->transform()->SetPosition({3, 0, 0});
    ExtraAbilitiesData block;
    block.hp = 100;
    block.attack = 30;
    enemy->InitEnemyAbilitiesData(block, true);
    ASSERT_TRUE(enemy->IsAttachDamage(hero));

    auto drops = std::make_shared<RoomDrops>();
    drops->hero = hero->gameObject();
    drops->collected = &collected;
    CombatLoot::sink = drops;
    CombatLoot::context.dropsItems = false;

    // the hero's sword: a hit node on the weapon in its right hand, armed for each swing by
    // the swing's clip events through the unit's weapon switches
    auto* body = hero->gameObject()->AddComponent<BodyNode>();
    auto* swordObject = eng::GameObject::Create("sword", hero->transform());
    body->weaponRight = swordObject->AddComponent<WeaponHandler>();
    body->weaponRight->weaponType = WeaponType::TwoHandSword;
    swordObject->AddComponent<eng::BoxCollider>()->set_isTrigger(true);
    auto* sword = swordObject->AddComponent<DetectorNode>();
    sword->detectorHandler = hero;
    enemy->gameObject()->set_tag("Enemy");

    int swings = 0;
    while (!enemy->IsDead() && swings < 100) {
        hero->SetDamagePower(1.0f);
        tw.random().Push(0.99f);  // no critical
        hero->gameObject()->SendMessage("EnableRightWeaponDetection");
        sword->DamageGetHit(enemy->gameObject(), enemy->transform()->position());
        hero->gameObject()->SendMessage("DisableWeaponDetection");
        tw.RunSeconds(0.2f);
        ++swings;
    }
    ASSERT_TRUE(enemy->IsDead());
    EXPECT_EQ(swings, static_cast<int>(std::ceil(enemy->MaxHp() / 40.0f)));
    ASSERT_GE(drops->coinsMade, 4);
    tw.RunSeconds(2);
    EXPECT_GT(collected, 0);
    EXPECT_EQ(eng::GameObject::Find("coin"), nullptr) << "every coin reached the hero";

    // the enemy's fellow hits the hero and sets it burning
    auto* brute = MakeUnit<DetectorHandler>(RoleType::Enemy_Normal, "brute");
    brute->_baseAttack = 30;
    hero->GetHit(brute, hero->transform()->position(), std::nullopt);
    EXPECT_FLOAT_EQ(hero->currentHp, 70.0f);
    hero->buffDetector()->QV_AddBuff(BuffType::Burning, 5, nullptr);
    tw.RunSeconds(1.6f);
    EXPECT_FLOAT_EQ(hero->currentHp, 50.0f) << "four burn ticks of 5";
    EXPECT_TRUE(hero->buffDetector()->buffs.empty());

    // the first death spends the extra life; the second ends the game
    BattleSkillManager::extraLife = 1;
    int revives = 0;
    testing_support::FakeBattleContext context;
    context.onRevive = [&](int, bool bySkill) {
        EXPECT_TRUE(bySkill);
        ++revives;
        hero->currentHp = hero->MaxHp();
    };
    const int& gameOvers = context.gameOvers;
    brute->_baseAttack = 500;
    hero->GetHit(brute, {}, std::nullopt);
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(hero->IsDead());
    tw.RunSeconds(0.2f);
    hero->GetHit(brute, {}, std::nullopt);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(hero->IsDead());
}

}  // namespace

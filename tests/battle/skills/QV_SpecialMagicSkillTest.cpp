/*
 * Drives the emblem button from preparation through charging to casting, then watches what the
 * cast leaves in the world. An emblem is placed in the hero's gear, SetIcon reads it together with
 * the runes, SetValue adds charge and OnUseSkill spends it. Heals and the invincible buff show at
 * once, while breaths, balls and boosts are objects that need frames to run before they can be
 * found. The hub links the parts: it holds the hero and the list of enemies. Some tests skip the
 * button and create a skill component directly.
 */
#include "battle/skills/QV_SpecialMagicSkill.h"

#include <gtest/gtest.h>

#include <set>

#include "battle/session/AnimatorHandler.h"
#include "battle/session/BattleManager.h"
#include "screens/battle_ui/MoveSkillButton.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/DetectorNode.h"
#include "battle/combat/ProjectileShield.h"
#include "battle/combat/WeaponHandler.h"
#include "platform/anim/Anim.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "battle/skills/QV_AddAttackSkill.h"
#include "battle/skills/QV_FireBreathSkill.h"
#include "battle/skills/QV_JumpAttackEnableButton.h"
#include "battle/skills/QV_MapFireBallSkill.h"
#include "battle/skills/QV_SpecialMagicSkillTrigger.h"
#include "battle/skills/QV_TargetFireBallSkill.h"
#include "SkillRuneSums.h"
#include "data/rules/RuneHelper.h"
#include "data/profile/StaticHelper.h"
#include "support/InventoryWorld.h"

namespace {

using skill_testing::SetRune;

// The two parameters are the ones read back through AnimatorHandler: the fire breath test reads
// Skill as a float, the jump attack test reads CanSprint as a bool.
std::shared_ptr<eng::AnimatorController> HeroController() {
    auto controller = std::make_shared<eng::AnimatorController>("Hero");
    controller->AddParameter("Skill", eng::AnimatorControllerParameterType::Float);
    controller->AddParameter("CanSprint", eng::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", eng::AnimationClipData::Make("idle", 1.0f, true));
    layer.AddState("Skill", eng::AnimationClipData::Make("skill", 1.0f, false));
    return controller;
}

// A battle hub whose hero (1000 hit points, at 500, attack 100) carries an emblem in its bomb
// slot, and the emblem button on a canvas with the charge table filled.
class SpecialMagicSkillTest : public ::testing::Test {
protected:
    SpecialMagicSkillTest() {
        hub = eng::GameObject::Create("hub")->AddComponent<BattleManager>();
        eng::GameObject* object = eng::GameObject::Create("Hero");
        object->AddComponent<eng::Animator>(HeroController());
        anim = object->AddComponent<AnimatorHandler>();
        hero = object->AddComponent<DetectorHandler>();
        hero->roleType_ = RoleType::Player;
        hero->teamIndex = -1;
        // Starting at half of 1000 leaves room for the heals: even the largest one tested, 450,
        // ends at 950, so the maximum can't hide a wrong amount.
        hero->_baseHp = 1000;
        hero->currentHp = 500;
        // Both attack values are 100, so expected damages read as percentages of the attack: 20 is
        // a fifth, 50 a half and 200 twice.
        hero->_baseAttack = 100;
        hero->_baseShootAttack = 100;
        hub->player = hero;
        auto* canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
        button = QV_SpecialMagicSkill::Build(canvas->rectTransform());
        QV_SpecialMagicSkill::AddSkillData();
    }

    // The slot holds a uid, and the item is found under that uid in the gear map, so both entries
    // are needed. The uid is the same for each call, which makes a later Equip replace the earlier
    // emblem. SetIcon has to follow before the button takes notice.
    void Equip(int emblemId) {
        UserWarrior& warrior = world.hero();
        auto item = std::make_shared<GameItem>();
        item->setItemId(emblemId);
        warrior.warriorGearSlot[kEmblemUid] = item;
        warrior.warriorEquipSlot[static_cast<EquipmentType>(static_cast<int>(EquipSlot::Bomb))] = kEmblemUid;
    }
    // The button prepared for an emblem and charged to full.
    void Ready(int emblemId) {
        Equip(emblemId);
        // SetIcon must come first because it sets _maxValue. The added 1 covers a fraction lost in
        // the cast to int, and the surplus is cut off: for a full charge of 540, adding 541 to an
        // empty button ends at 540.
        button->SetIcon();
        button->SetValue(static_cast<int>(button->_maxValue) + 1);
    }
    // Looks at the image's own active flag, so a hidden parent doesn't change the answer.
    static bool Shown(const eng::Handle<eng::Image>& image) { return image->gameObject()->activeSelf(); }
    // Entries of the buff list can be empty, hence the null test before the type is read.
    bool HasBuff(BuffType type) {
        for (auto& buff : hero->buffDetector()->buffs)
            if (buff && buff->buffType == type) return true;
        return false;
    }
    // Being in the hub's list is what makes an enemy a target for the target fire ball. Hit points
    // aren't set here, so a test that measures damage sets them itself.
    DetectorHandler* Enemy(eng::Vector3 at, bool dead = false) {
        auto* enemy = eng::GameObject::Create("Enemy")->AddComponent<DetectorHandler>();
        enemy->roleType_ = RoleType::Enemy_Normal;
        enemy->transform()->SetPosition(at);
        enemy->SetisDead(dead);
        hub->enemys.emplace_back(enemy);
        return enemy;
    }
    std::vector<SubBallDetector*> Balls() { return eng::World::Get().FindObjectsOfType<SubBallDetector>(); }

    static constexpr int kEmblemUid = 900;
    // Frames of 5 ms are finer than the gaps between falling balls, so the tests can time each
    // ball. Declared before the pointers below, the world is also ready when the constructor body
    // creates objects.
    testing_support::InventoryWorld world{{.seed = 1, .frameTime = 0.005f}};
    BattleManager* hub = nullptr;
    DetectorHandler* hero = nullptr;
    AnimatorHandler* anim = nullptr;
    QV_SpecialMagicSkill* button = nullptr;
};

TEST_F(SpecialMagicSkillTest, SetIconTakesTheFullChargeAndTheStartFromTheEmblemRunes) {
    struct Case {
        const char* name;
        int emblem;
        float emblemEnd, emblemStart;
        int skill;
        float max, start;
        const char* sprite;
    };
    // One button serves all cases in turn, so SetIcon has to overwrite what the last case left:
    // the full charge goes from 540 back to 600. The end rune is a share taken off, 600 x (1 -
    // 0.10) = 540, while the start rune is an amount of charge, so 7.6 fills 7.6/600 of the icon.
    const Case cases[] = {
        {"no runes", 16002, 0, 0, 16002, 600, 0, "QVUI_Bomb_1"},
        {"ten percent off the full charge", 16001, 0.10f, 0, 16001, 540, 0, "QVUI_Bomb_0"},
        {"a start of 7.6", 16006, 0, 7.6f, 16006, 600, 7.6f, "QVUI_Bomb_5"},
        {"an emblem without an entry is the heal", 16007, 0, 0, 16004, 600, 0, "QVUI_Bomb_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRune(RuneAffectType::EmblemEnd, c.emblemEnd);
        SetRune(RuneAffectType::EmblemStart, c.emblemStart);
        // Emptied so that the sprite checked below has to come from this call of SetIcon.
        button->icon->SetSprite("");
        Equip(c.emblem);
        button->SetIcon();
        EXPECT_TRUE(button->gameObject()->activeSelf());
        EXPECT_EQ(button->_skillID, c.skill);
        EXPECT_FLOAT_EQ(button->_maxValue, c.max);
        EXPECT_FLOAT_EQ(button->_currentValue, c.start);
        EXPECT_FLOAT_EQ(button->icon->fillAmount(), c.start / c.max);
        EXPECT_EQ(button->icon->sprite(), c.sprite);
        EXPECT_EQ(button->icon_Black->sprite(), c.sprite);
    }
}

TEST_F(SpecialMagicSkillTest, WithoutAnEmblemTheButtonIsHiddenAndCannotFire) {
    button->SetIcon();
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // Charging works on a hidden button too and stops at 600. That rules out a lack of charge as
    // the reason why the next call casts nothing.
    button->SetValue(1000);
    button->OnUseSkill();
    EXPECT_FLOAT_EQ(hero->currentHp, 500);
    EXPECT_FLOAT_EQ(button->_currentValue, 600) << "nothing was cast, so nothing was spent";
    EXPECT_FALSE(world.tw().log().Contains("QV_SpecialMagicSkill", eng::LogLevel::Error));
}

TEST(SpecialMagicSkill, AKillChargesTenOrTwentyRaisedByTheFasterRune) {
    struct Case {
        bool fast;
        float rune;
        int charge;
    };
    // The rune raises the base charge by its share and the result is a whole number: 10 x 1.25 =
    // 12.5 ends as 12, and 20 x 1.25 is exactly 25.
    for (const Case& c : {Case{false, 0, 10}, Case{true, 0, 20}, Case{false, 0.25f, 12}, Case{true, 0.25f, 25}}) {
        SCOPED_TRACE(testing::Message() << "fast " << c.fast << " rune " << c.rune);
        EXPECT_EQ(QV_SpecialMagicSkill::KillCharge(c.fast, c.rune), c.charge);
    }
}

TEST_F(SpecialMagicSkillTest, ChargeStopsAtTheFullChargeAndSwapsTheRings) {
    Equip(16004);
    button->SetIcon();
    // Despite its name, SetValue adds to the charge: 0 + 590 here, then 590 + 25 = 615, which is
    // held at 600.
    button->SetValue(590);
    EXPECT_FLOAT_EQ(button->_currentValue, 590);
    EXPECT_TRUE(Shown(button->ringCD) && Shown(button->ringCD_drag));
    EXPECT_FALSE(Shown(button->ringOK) || Shown(button->ringOK_drag));
    EXPECT_FLOAT_EQ(button->ringCD->fillAmount(), 590.0f / 600);
    EXPECT_FLOAT_EQ(button->ringCD_drag->fillAmount(), 590.0f / 600);
    button->SetValue(25);
    EXPECT_FLOAT_EQ(button->_currentValue, 600);
    EXPECT_TRUE(Shown(button->ringOK) && Shown(button->ringOK_drag));
    EXPECT_FALSE(Shown(button->ringCD) || Shown(button->ringCD_drag));
    EXPECT_FLOAT_EQ(button->icon->fillAmount(), 1);
    button->SetValue(10);
    EXPECT_FLOAT_EQ(button->_currentValue, 600) << "a kill while full changes nothing";
    // Preparing the button again drops the full charge to the starting value, 0 without a start
    // rune, and must also swap the rings back.
    button->SetIcon();
    EXPECT_FLOAT_EQ(button->_currentValue, 0);
    EXPECT_TRUE(Shown(button->ringCD)) << "the next battle starts charging";
    EXPECT_FALSE(Shown(button->ringOK));
}

TEST_F(SpecialMagicSkillTest, FiringIsIgnoredWhileDraggingWhileTheHeroIsDeadOrBeforeTheChargeIsFull) {
    Equip(16004);
    button->SetIcon();
    // One short of full, to pin the boundary: 599 doesn't fire, and the single point added
    // afterwards makes the button ready.
    button->SetValue(599);
    button->OnUseSkill();
    EXPECT_FLOAT_EQ(button->_currentValue, 599);
    button->SetValue(1);
    button->msButton->isDragging = true;
    button->OnUseSkill();
    // Dragging is cleared before the hero is marked dead, so each of the two conditions has to
    // block the cast by itself.
    button->msButton->isDragging = false;
    hero->SetisDead(true);
    button->OnUseSkill();
    hero->SetisDead(false);
    EXPECT_FLOAT_EQ(button->_currentValue, 600);
    EXPECT_FLOAT_EQ(hero->currentHp, 500);

    // Switched on beforehand so that the last check shows the cast turning it off. The charge kept
    // through the refused calls is the one spent here.
    button->SkillCol->gameObject()->SetActive(true);
    button->OnUseSkill();
    EXPECT_FLOAT_EQ(hero->currentHp, 800);
    EXPECT_FLOAT_EQ(button->_currentValue, 0);
    EXPECT_TRUE(Shown(button->ringCD));
    EXPECT_FALSE(Shown(button->ringOK));
    EXPECT_FALSE(Shown(button->SkillCol));
}

TEST_F(SpecialMagicSkillTest, DraggingSomethingIntoTheTriggerAreaCastsTheSkill) {
    Ready(16004);
    eng::GameObject* area = eng::GameObject::Create("CastArea");
    // The area is 4 wide around the origin, so its right edge is at x = 2. The icon's circle
    // starts with its left edge at 9.5, clear of it, and lies inside after the move.
    auto* box = area->AddComponent<eng::BoxCollider2D>();
    box->set_size(eng::Vector2(4, 2));
    box->set_isTrigger(true);
    area->AddComponent<QV_SpecialMagicSkillTrigger>();
    eng::GameObject* icon = eng::GameObject::Create("DraggedIcon");
    icon->transform()->SetPosition(eng::Vector3(10, 0, 0));
    icon->AddComponent<eng::CircleCollider2D>()->set_radius(0.5f);
    // A trigger contact needs a rigidbody on at least one side. A kinematic one does that and
    // leaves the position to the test.
    icon->AddComponent<eng::Rigidbody2D>()->set_isKinematic(true);
    world.tw().RunSeconds(0.1f);
    // Without this check, a cast made before the icon touches the area would pass unnoticed.
    EXPECT_FLOAT_EQ(hero->currentHp, 500);
    icon->transform()->SetPosition(eng::Vector3(0, 0, 0));
    world.tw().RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(hero->currentHp, 800);
    EXPECT_FLOAT_EQ(button->_currentValue, 0);
}

TEST_F(SpecialMagicSkillTest, TheHealGivesBackThirtyPercentRaisedByTheHealRune) {
    // The rune scales the heal and isn't added to the thirty percent: 300 x 1.1 = 330 gives 830,
    // and 300 x 1.5 = 450 gives 950.
    for (auto [rune, hp] : {std::pair{0.0f, 800.0f}, std::pair{0.1f, 830.0f}, std::pair{0.5f, 950.0f}}) {
        SCOPED_TRACE(rune);
        SetRune(RuneAffectType::Heal, rune);
        hero->currentHp = 500;
        // 16007 has no entry of its own and falls back to the heal. Preparing it again in each
        // round refills the charge spent by the last cast.
        Ready(16007);
        button->OnUseSkill();
        EXPECT_FLOAT_EQ(hero->currentHp, hp);
    }
}

TEST_F(SpecialMagicSkillTest, TheInvincibilityEmblemGivesTheHeroAnInvincibleBuff) {
    Ready(16006);
    button->OnUseSkill();
    // No frame runs between the cast and these checks, so the buff and the flag on the hero must
    // both be set within OnUseSkill.
    EXPECT_TRUE(HasBuff(BuffType::Invincible));
    EXPECT_TRUE(hero->isBuffInvincible);
}

TEST_F(SpecialMagicSkillTest, TheFireBreathHoldsTheHeroForItsLifetimeAndHitsWithAFifthOfTheAttack) {
    Ready(16001);
    button->OnUseSkill();
    // The breath takes hold of the hero and arms its weapon over the first frames, so its state is
    // read only after them.
    world.tw().RunFrames(2);
    auto breaths = eng::World::Get().FindObjectsOfType<QV_FireBreathSkill>();
    ASSERT_EQ(breaths.size(), 1u);
    QV_FireBreathSkill* breath = breaths[0];
    EXPECT_EQ(breath->transform()->parent(), hero->transform());
    EXPECT_TRUE(hero->isUsingSkill);
    EXPECT_FALSE(hero->canRotate);
    EXPECT_TRUE(hero->isBuffInvincible);
    DetectorNode* node = breath->weaponHandler->detectorNode();
    ASSERT_NE(node, nullptr);
    EXPECT_FLOAT_EQ(node->dmg, 20);
    EXPECT_EQ(node->detectorHandler.get(), hero);
    EXPECT_FLOAT_EQ(anim->GetFloatAnimationParameter("Skill"), static_cast<float>(breath->skillId));
    // The breath is gone after this run, so its pointer must not be used again; the next line
    // searches the world afresh. The extra 0.1 seconds carries the run past the end of its
    // lifetime.
    world.tw().RunSeconds(breath->destroyTime + 0.1f);
    EXPECT_TRUE(eng::World::Get().FindObjectsOfType<QV_FireBreathSkill>().empty());
    EXPECT_FALSE(hero->isUsingSkill);
    EXPECT_TRUE(hero->canRotate);
}

TEST(MapFireBallSkill, TheGridHoldsSixtySixPlacesRowByRow) {
    // Six places from x = -10 to 10 and eleven rows from z = -21 to 19, both in steps of 4, make
    // 66. The x value runs fastest, so index 6 opens the second row.
    const std::vector<eng::Vector3> grid = QV_MapFireBallSkill::Grid();
    ASSERT_EQ(grid.size(), 66u);
    EXPECT_EQ(grid.front(), eng::Vector3(-10, 0, -21));
    EXPECT_EQ(grid[1], eng::Vector3(-6, 0, -21));
    EXPECT_EQ(grid[6], eng::Vector3(-10, 0, -17));
    EXPECT_EQ(grid.back(), eng::Vector3(10, 0, 19));
}

TEST_F(SpecialMagicSkillTest, TheMapFireBallDropsSixtySixBallsTheLastAtAboutOnePointSixFiveSeconds) {
    Ready(16002);
    button->OnUseSkill();
    std::set<SubBallDetector*> seen;
    std::vector<std::pair<float, eng::Vector3>> drops;
    const float start = eng::Time::time();
    // Balls are 0.025 seconds apart, or five frames, and 66 x 0.025 = 1.65. Polling after every
    // frame finds them one at a time, so the recorded order is the order of fall and can be
    // matched with the grid by index.
    while (eng::Time::time() - start < 2.0f) {
        world.tw().RunFrames(1);
        for (SubBallDetector* ball : Balls())
            if (seen.insert(ball).second) drops.emplace_back(eng::Time::time() - start, ball->transform()->position());
    }
    ASSERT_EQ(drops.size(), 66u);
    EXPECT_NEAR(drops.front().first, 0.025f, 0.015f);
    EXPECT_NEAR(drops.back().first, 1.65f, 0.05f);
    for (size_t i = 0; i < drops.size(); ++i) EXPECT_EQ(drops[i].second, QV_MapFireBallSkill::Grid()[i]) << i;
    // The set is ordered by address, so this is an arbitrary ball; the damage is meant to be the
    // same for all. Its 200 is twice the attack, and the extra it drops carries a tenth of that,
    // 20.
    SubBallDetector* ball = *seen.begin();
    EXPECT_EQ(ball->owner.get(), hero);
    EXPECT_FLOAT_EQ(ball->detectNode->dmg, 200);
    ASSERT_TRUE(ball->dropExtra);
    EXPECT_FLOAT_EQ(ball->dropExtra->detectorNode()->dmg, 20);
}

TEST_F(SpecialMagicSkillTest, AMapFireBallHurtsTheEnemyItFallsOnAndSparesTheHero) {
    // The enemy stands on the first place of the grid and the hero on the second, so each has a
    // ball falling on it within the first 0.05 seconds.
    DetectorHandler* enemy = Enemy({-10, 0, -21});
    enemy->_baseHp = 1000;
    enemy->currentHp = 1000;
    enemy->gameObject()->set_tag("Enemy");
    auto* body = enemy->gameObject()->AddComponent<eng::CapsuleCollider>();
    body->set_center({0, 1, 0});
    enemy->gameObject()->AddComponent<eng::Rigidbody>()->set_isKinematic(true);
    hero->transform()->SetPosition({-6, 0, -21});
    hero->gameObject()->set_tag("Player");
    hero->gameObject()->AddComponent<eng::CapsuleCollider>()->set_center({0, 1, 0});
    Ready(16002);
    button->OnUseSkill();
    world.tw().RunSeconds(0.3f);
    // 1000 - 200 for the ball - 20 for its fire = 780.
    EXPECT_FLOAT_EQ(enemy->currentHp, 780) << "twice the attack from the ball, a tenth of that from its fire";
    EXPECT_FLOAT_EQ(hero->currentHp, 500) << "the hero's own ball at its feet";
}

// Balls of a target fire ball with `ballNumber` balls, by time of fall and place.
class TargetFireBallTest : public SpecialMagicSkillTest {
protected:
    // Runs one skill for the given time and notes when and where each new ball appears. The
    // callback gets the number of balls so far and runs between frames, so a change it makes to
    // the enemies is in place before the next ball is due.
    std::vector<std::pair<float, eng::Vector3>> Drop(int ballNumber, float seconds,
                                                     const std::function<void(size_t)>& afterBall = {}) {
        auto* skill = eng::GameObject::Create("Target")->AddComponent<QV_TargetFireBallSkill>();
        // Set before any frame runs, so the skill starts with this count.
        skill->BallNumber = ballNumber;
        // balls of earlier drops still burning are not this drop's
        std::set<SubBallDetector*> seen;
        for (SubBallDetector* ball : Balls()) seen.insert(ball);
        std::vector<std::pair<float, eng::Vector3>> drops;
        const float start = eng::Time::time();
        while (eng::Time::time() - start < seconds) {
            world.tw().RunFrames(1);
            for (SubBallDetector* ball : Balls())
                if (seen.insert(ball).second) {
                    drops.emplace_back(eng::Time::time() - start, ball->transform()->position());
                    EXPECT_FLOAT_EQ(ball->detectNode->dmg, 50);
                    if (afterBall) afterBall(drops.size());
                }
        }
        return drops;
    }
};

TEST_F(TargetFireBallTest, ThreeBallsFallOnASingleEnemyATenthOfASecondApart) {
    // The height of 2 is there to be dropped: balls are placed at the enemy's x and z but at y =
    // 0.
    Enemy({4, 2, 5});
    auto drops = Drop(3, 0.6f);
    ASSERT_EQ(drops.size(), 3u);
    for (size_t i = 0; i < drops.size(); ++i) {
        EXPECT_EQ(drops[i].second, eng::Vector3(4, 0, 5));
        EXPECT_NEAR(drops[i].first, 0.1f * static_cast<float>(i + 1), 0.03f) << i;
    }
}

TEST_F(TargetFireBallTest, TheCursorSkipsDeadEnemiesAndGoesRound) {
    // The dead enemy is first in the list, so a cursor that didn't skip it would place the first
    // ball at x = -5.
    Enemy({-5, 0, 0}, true);
    Enemy({1, 0, 1});
    Enemy({2, 0, 2});
    auto drops = Drop(4, 0.6f);
    ASSERT_EQ(drops.size(), 4u);
    const eng::Vector3 expected[] = {{1, 0, 1}, {2, 0, 2}, {1, 0, 1}, {2, 0, 2}};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(drops[i].second, expected[i]) << i;
}

TEST_F(TargetFireBallTest, NoBallFallsWithoutEnemiesAndTheFallStopsWhenTheyGo) {
    EXPECT_TRUE(Drop(3, 0.5f).empty());
    DetectorHandler* enemy = Enemy({3, 0, 3});
    auto emptied = Drop(5, 0.6f, [&](size_t n) {
        // Five balls would need about 0.5 of the 0.6 seconds, so a count of 2 means that the fall
        // stopped and not that time ran out.
        if (n == 2) hub->enemys.clear();
    });
    EXPECT_EQ(emptied.size(), 2u);
    // Clearing the list didn't destroy the enemy, so the same object can be listed again. The next
    // drop destroys it instead, leaving a handle in the list whose object is gone.
    hub->enemys.emplace_back(enemy);
    auto freed = Drop(5, 0.6f, [&](size_t n) {
        if (n == 1) eng::Object::Destroy(enemy->gameObject());
    });
    EXPECT_EQ(freed.size(), 1u) << "a freed enemy left in the list takes no ball";
}

TEST_F(SpecialMagicSkillTest, TheAttackBoostTakesBackExactlyWhatItGave) {
    // The starting values are uneven and above zero, so a boost that reset them to 0 at its end
    // would fail. While it lasts, 0.15 + 0.25 gives 0.40 and 7 + 40 gives 47.
    hero->buffData.attack = 0.15f;
    hero->buffData.ShootAttack = 0.05f;
    hero->extraAtk = 7;
    hero->extraShootAtk = 3;
    auto* boost = eng::GameObject::Create("Boost")->AddComponent<QV_AddAttackSkill>();
    boost->effectValue = 0.25f;
    boost->realValue = 40;
    boost->destroyTime = 0.5f;
    world.tw().RunFrames(2);
    EXPECT_EQ(boost->transform()->parent(), hero->transform());
    EXPECT_FLOAT_EQ(hero->buffData.attack, 0.40f);
    EXPECT_FLOAT_EQ(hero->buffData.ShootAttack, 0.30f);
    EXPECT_FLOAT_EQ(hero->extraAtk, 47);
    EXPECT_FLOAT_EQ(hero->extraShootAtk, 43);
    EXPECT_FALSE(hero->isUsingSkill) << "the boost does not hold the hero";
    world.tw().RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(hero->buffData.attack, 0.15f);
    EXPECT_FLOAT_EQ(hero->buffData.ShootAttack, 0.05f);
    EXPECT_FLOAT_EQ(hero->extraAtk, 7);
    EXPECT_FLOAT_EQ(hero->extraShootAtk, 3);
    EXPECT_TRUE(hero->canRotate);
}

TEST_F(SpecialMagicSkillTest, TheAttackBoostEmblemMakesABoostOnTheHero) {
    Ready(16005);
    // Taken before the cast, so the check measures the gain alone, whatever the hero began with.
    const float before = hero->buffData.attack;
    button->OnUseSkill();
    world.tw().RunFrames(2);
    auto boosts = eng::World::Get().FindObjectsOfType<QV_AddAttackSkill>();
    ASSERT_EQ(boosts.size(), 1u);
    EXPECT_FLOAT_EQ(hero->buffData.attack, before + boosts[0]->effectValue);
}

TEST_F(SpecialMagicSkillTest, TheJumpAttackButtonTogglesAndIgnoresClicksWhileDragged) {
    eng::GameObject* object = eng::GameObject::Create("JumpButton");
    auto* jump = object->AddComponent<QV_JumpAttackEnableButton>();
    jump->whiteIcon = eng::GameObject::Create("White", object->transform());
    jump->blackIcon = eng::GameObject::Create("Black", object->transform());
    jump->msButton = object->AddComponent<MoveSkillButton>();
    EXPECT_EQ(QV_JumpAttackEnableButton::instance, jump);
    EXPECT_FALSE(jump->isEnable);
    // The flag, both icons and the animator parameter must change together; exactly one icon shows
    // at a time.
    auto expectShows = [&](bool on) {
        EXPECT_EQ(jump->isEnable, on);
        EXPECT_EQ(jump->whiteIcon->activeSelf(), on);
        EXPECT_EQ(jump->blackIcon->activeSelf(), !on);
        EXPECT_EQ(anim->GetBoolAnimationParameter("CanSprint"), on);
    };
    jump->OpenSkill();
    expectShows(true);
    jump->OnClickButton();
    expectShows(false);
    jump->msButton->isDragging = true;
    jump->OnClickButton();
    // Still off after the click made while dragging. The same click switches it on once the drag
    // is over, which shows that the drag alone held it back.
    expectShows(false);
    jump->msButton->isDragging = false;
    jump->OnClickButton();
    expectShows(true);
}

}  // namespace

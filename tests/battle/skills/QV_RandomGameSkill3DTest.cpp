/*
 * Plays through the room where the hero picks a skill by breaking one of three boxes. Make sets
 * the intro step and creates the choice, StandBy places the hero by a box, and Hit sends the
 * trigger event a weapon would cause. The results are read from the static skill list, the hub's
 * breakable items, the analytics events and the materials on the box faces. The intro step has to
 * be set before the choice is created, since it decides whether the offers are fixed.
 */
#include "battle/skills/QV_RandomGameSkill3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/session/BattleManager.h"
#include "battle/session/BattleScreens.h"
#include "battle/combat/DetectorHandler.h"
#include "platform/physics/Collider.h"
#include "battle/skills/BattleSkillManager.h"
#include "battle/skills/QV_RandomGameSkill.h"
#include "battle/skills/QV_SkillBox3D.h"
#include "battle/skills/StaticBattleSkill.h"
#include "data/services/MyDataAnalytics.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "screens/battle_ui/BattleScreensProvider.h"
#include "support/ProfileWorld.h"

using MST = MainSkillType;

namespace {

// The first room: the hub, the hero at a spot, a sword to hit with, and the box choice.
class QV_RandomGameSkill3DTest : public ::testing::Test {
protected:
    QV_RandomGameSkill3DTest() {
        for (int area = 0; area <= 14; ++area) pw.profile->userMissionData[area] = 1;
        StaticBattleSkill::MakeFakeSkillList();
        hub = eng::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
        hero = eng::GameObject::Create("Hero");
        hub->player = hero->AddComponent<DetectorHandler>();
        eng::GameObject* sword = eng::GameObject::Create("Sword");
        // This tag is the only difference in setup between the two colliders, and it is what lets
        // a hit break a box.
        sword->set_tag("Weapon");
        weapon = sword->AddComponent<eng::BoxCollider>();
        eng::GameObject* stick = eng::GameObject::Create("Stick");
        notWeapon = stick->AddComponent<eng::BoxCollider>();
    }
    // Returns the choice after one frame, ready to be hit. The pointer is not owning: the object
    // goes away by itself some seconds after a box is broken.
    QV_RandomGameSkill3D* Make(int introStep) {
        pw.profile->userIntroStep = introStep;
        QV_RandomGameSkill3D* choice = QV_RandomGameSkill3D::instance();
        pw.tw.RunFrames(1);
        return choice;
    }
    // The hero stands just in front of box `i`.
    void StandBy(QV_RandomGameSkill3D& choice, int i) {
        hero->transform()->SetPosition(choice.skillbox3D[i]->transform()->position() + eng::Vector3(0, 0, -1));
        pw.tw.RunFrames(1);
    }
    // Delivers the event straight to box i, so the collider's own position plays no part. Which
    // skill is taken depends on where the hero stands, so call StandBy first.
    void Hit(QV_RandomGameSkill3D& choice, int i, eng::Collider* with) {
        eng::World::Get().SendTriggerEnter(*choice.skillbox3D[i]->gameObject(), with);
    }

    // Declared first, so the world is there before the constructor body creates objects in it. The
    // pointers below refer to objects of that world.
    testing_support::ProfileWorld pw;
    BattleManager* hub = nullptr;
    eng::GameObject* hero = nullptr;
    eng::Collider* weapon = nullptr;
    eng::Collider* notWeapon = nullptr;
};

TEST_F(QV_RandomGameSkill3DTest, TheFirstGuidedRoomOffersTheThreeStartingSkills) {
    struct Case {
        int step;
        bool fixed;
    };
    // Steps on both sides of the rule: -8 and -9 give the fixed offers, while -7 and 3 do not.
    for (Case c : {Case{-8, true}, Case{-9, true}, Case{-7, false}, Case{3, false}}) {
        SCOPED_TRACE(c.step);
        QV_RandomGameSkill3D* choice = Make(c.step);
        ASSERT_NE(choice, nullptr);
        // A fixed room has one more entry in its first list: 6 + 1 + 1 = 8 against 6 + 1 = 7.
        const size_t reel = 6 + (c.fixed ? 1 : 0);
        EXPECT_EQ(choice->skillList1.size(), reel + 1);
        for (int i = 0; i < 3; ++i) {
            const std::vector<int>* lists[3] = {&choice->skillList1, &choice->skillList2, &choice->skillList3};
            // The offered skill is the front of each list, and the box must carry that same id.
            EXPECT_EQ(choice->skillbox3D[i]->mySkillId, lists[i]->front());
        }
        if (c.fixed) {
            EXPECT_EQ(choice->skillbox3D[0]->mySkillId, static_cast<int>(MST::MeleeBolt));
            EXPECT_EQ(choice->skillbox3D[1]->mySkillId, static_cast<int>(MST::SwordWind));
            EXPECT_EQ(choice->skillbox3D[2]->mySkillId, static_cast<int>(MST::Multishot));
        }
        EXPECT_EQ(hub->breakableItems.size(), 3u);
        // Destroying the choice must also take its boxes off the hub's list. Otherwise the next
        // round of the loop would count 6 instead of 3.
        eng::Object::Destroy(choice->gameObject());
        pw.tw.RunFrames(1);
        EXPECT_TRUE(hub->breakableItems.empty());
    }
}

TEST_F(QV_RandomGameSkill3DTest, AWeaponHitTakesTheBoxNearestTheHeroAndBreaksThemAll) {
    QV_RandomGameSkill3D* choice = Make(-8);
    // Handles, because both objects are destroyed during the test and the handles can still be
    // asked afterwards.
    eng::Handle<eng::GameObject> controller = choice->gameObject();
    eng::Handle<eng::GameObject> box = choice->skillbox3D[0]->gameObject();
    StandBy(*choice, 1);
    // the hero swings at the first box while standing by the second: the second is taken
    Hit(*choice, 0, weapon);
    // The first hit has already broken all three boxes, so this one must not add a second skill.
    Hit(*choice, 2, weapon);
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, std::vector<int>{static_cast<int>(MST::SwordWind)});
    // Kept in a static, so the pick outlives this room; the guided popups later choose their
    // offers from it.
    EXPECT_EQ(QV_RandomGameSkill3D::introSelect, MST::SwordWind);
    EXPECT_FALSE(choice->blockPlane->activeSelf());
    for (const auto& b : choice->skillbox3D) EXPECT_FALSE(b->unbroken());
    // The taken box and the others break differently: box 1 shows breakObj, box 0 shows
    // breakObjv2.
    EXPECT_TRUE(choice->skillbox3D[1]->breakObj->activeSelf());
    EXPECT_TRUE(choice->skillbox3D[0]->breakObjv2->activeSelf());
    EXPECT_TRUE(hub->breakableItems.empty());
    // The clean-up has two stages: after 2.1 seconds the boxes are gone but the controller
    // remains, and by 4.1 seconds it is gone too.
    pw.tw.RunSeconds(2.1f);
    EXPECT_FALSE(box);
    EXPECT_TRUE(controller);
    pw.tw.RunSeconds(2.0f);
    EXPECT_FALSE(controller);
    EXPECT_EQ(QV_RandomGameSkill3D::live(), nullptr);
}

TEST_F(QV_RandomGameSkill3DTest, OnlyAWeaponBreaksABox) {
    QV_RandomGameSkill3D* choice = Make(5);
    StandBy(*choice, 2);
    Hit(*choice, 2, notWeapon);
    // A trigger event may come without a collider; it must be ignored like a hit by an untagged
    // one.
    Hit(*choice, 2, nullptr);
    EXPECT_TRUE(BattleSkillManager::listOfSkillInt.empty());
    EXPECT_TRUE(choice->skillbox3D[2]->unbroken());
    Hit(*choice, 2, weapon);
    EXPECT_EQ(BattleSkillManager::listOfSkillInt, std::vector<int>{choice->skillList3.front()});
}

TEST_F(QV_RandomGameSkill3DTest, TheSkillChoiceEventTellsWhereTheRunStands) {
    BattleManager::isDarkMode = true;
    // Floor and session get different numbers, so swapping area (3) and areaLevel (7) in the event
    // would fail the test.
    BattleManager::missionFloorNumber = 3;
    BattleManager::missionSessionId = 7;
    QV_RandomGameSkill3D* choice = Make(5);
    StandBy(*choice, 1);
    Hit(*choice, 1, weapon);
    const auto events = MyDataAnalytics::Service().EventsNamed("skillChoice");
    ASSERT_EQ(events.size(), 1u);
    const eng::Json& p = events[0].parameters;
    EXPECT_TRUE(p["isDarkMode"].AsBool());
    EXPECT_EQ(p["area"].AsInt(), 3);
    EXPECT_EQ(p["areaLevel"].AsInt(), 7);
    EXPECT_EQ(p["selectedSkill"].AsInt(), choice->skillList2.front());
}

TEST_F(QV_RandomGameSkill3DTest, EachBoxShowsItsSkillsIconOnEveryFace) {
    QV_RandomGameSkill3D* choice = Make(-8);
    ASSERT_NE(choice, nullptr);
    std::vector<const eng::Texture*> shown;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QV_SkillBox3D& box = *choice->skillbox3D[i];
        std::shared_ptr<eng::Sprite> icon = eng::Sprites::Load(QV_RandomGameSkill::getSprite(box.mySkillId));
        // Must hold before the loop below, which reads the icon's texture.
        ASSERT_NE(icon, nullptr) << "the skill's icon is in the assets";
        for (const auto& face : {box.skillSprite, box.skillSprite2, box.skillSprite3}) {
            eng::Material* material = face->GetComponent<eng::MeshRenderer>()->material();
            EXPECT_EQ(material->mainTexture(), icon->texture());
            // White leaves the texture untinted; the plain colour used when there is no icon must
            // not be mixed in.
            EXPECT_EQ(material->color(), eng::Color::white()) << "the icon is drawn in its own colours";
        }
        shown.push_back(icon->texture().get());
    }
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_NE(shown[1], shown[2]);
}

TEST_F(QV_RandomGameSkill3DTest, WithoutTheScreensToNameItsIconABoxShowsAColourOfItsSkill) {
    QV_RandomGameSkill3D* choice = Make(-8);
    ASSERT_NE(choice, nullptr);
    // Make has already put icons on the boxes. With the screens withdrawn, the FillData calls
    // below find no icon name and must clear the old texture as well as set a colour.
    pw.tw.world().Withdraw<BattleScreens>(pw.tw.battleScreens());
    for (int i = 0; i < 2; ++i) choice->skillbox3D[i]->FillData(10 + i);
    std::vector<eng::Color> colours;
    for (int i = 0; i < 2; ++i)
        for (const auto& face : {choice->skillbox3D[i]->skillSprite, choice->skillbox3D[i]->skillSprite2}) {
            eng::Material* material = face->GetComponent<eng::MeshRenderer>()->material();
            EXPECT_EQ(material->mainTexture(), nullptr) << "no icon left over from the skill before";
            colours.push_back(material->color());
        }
    // The colours were gathered box by box, two faces each: 0 and 1 belong to box 0, and 2 and 3
    // to box 1.
    EXPECT_EQ(colours[0], colours[1]);
    EXPECT_NE(colours[0], colours[2]) << "two skills' boxes stay tellable apart";
}

}  // namespace

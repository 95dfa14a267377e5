/*
 * Checks how a body finds its named nodes, sets its own weapon nodes aside while a skin is worn
 * and takes them back, and how ids map to skin resources. Hero instantiates the registered hero
 * template and runs the set-up steps, so the skin test starts with the weapon nodes already in the
 * hands. The last test covers the component that shows one skin part at a time.
 */
#include <gtest/gtest.h>

#include "battle/BodyNode.h"
#include "battle/HeroTemplates.h"
#include "platform/core/Resources.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

struct Hero {
    testing_support::TestWorld tw;
    GameObject* go = nullptr;
    BodyNode* body = nullptr;
    Transform* ownRight = nullptr;

    Hero() {
        // The template has to be registered before it can be instantiated by its path.
        hero_templates::RegisterTemplates();
        go = Resources::Instantiate(hero_templates::kHeroTemplate, {}, Quaternion::identity());
        body = go->GetComponent<BodyNode>();
        body->Setup();
        body->InitHandNode();
        // Remembered before any skin is put on, as the identity that removing a skin must bring
        // back.
        ownRight = body->weaponNodeRight.get();
    }
};

}  // namespace

TEST(BodyNode, SetupFindsTheNamedNodesAndHandNodesMoveIntoTheHands) {
    Hero hero;
    EXPECT_EQ(hero.body->lockPoint->gameObject()->name(), "Spine");
    EXPECT_EQ(hero.body->hpBarPoint->gameObject()->name(), "HpBarPoint");
    EXPECT_EQ(hero.body->skinBody->name(), "Body");
    ASSERT_TRUE(hero.body->weaponNodeRight);
    EXPECT_EQ(hero.body->weaponNodeRight->parent()->gameObject()->name(), "RightHand");
    EXPECT_EQ(hero.body->weaponNodeLeft->parent()->gameObject()->name(), "LeftHand");
    ASSERT_TRUE(hero.body->leftHandIK);
    EXPECT_EQ(hero.body->leftHandIK->parent(), hero.body->weaponNodeRight.get());
    EXPECT_EQ(hero.body->HeadPoint()->gameObject()->name(), "Head");
}

TEST(BodyNode, SkinChangeReappliedAndRemovedTwiceRestoresTheBodysOwnNodes) {
    Hero hero;
    hero.body->ChangeSkinById(15002);
    ASSERT_TRUE(hero.body->LastSkin);
    // A handle turns false once its object is destroyed, so it can be tested after the skin is
    // gone; a raw pointer could not.
    Handle<GameObject> skin = hero.body->LastSkin->gameObject();
    EXPECT_NE(hero.body->weaponNodeRight.get(), hero.ownRight);
    EXPECT_FLOAT_EQ(hero.go->transform()->localScale().x, 1.05f);
    // a second change while worn re-applies the worn skin and keeps the parked nodes
    hero.body->ChangeSkinById(15001);
    EXPECT_EQ(hero.body->LastSkin->gameObject(), skin.get());
    // If the second change parked the nodes again, the skin's node would overwrite the body's own,
    // and removal would restore a node that dies with the skin.
    EXPECT_EQ(hero.body->weaponNodeRight_Old.get(), hero.ownRight);
    hero.body->RemoveSkin();
    EXPECT_EQ(hero.body->weaponNodeRight.get(), hero.ownRight);
    EXPECT_FALSE(hero.body->LastSkin);
    // A second removal finds no skin and must leave the restored nodes untouched.
    hero.body->RemoveSkin();
    EXPECT_EQ(hero.body->weaponNodeRight.get(), hero.ownRight);
    hero.tw.RunFrames(1);
    EXPECT_FALSE(skin);
    ASSERT_TRUE(hero.body->weaponNodeRight);  // not a node of the destroyed skin
}

TEST(BodyNode, SkinResourceByHeroId) {
    struct Row {
        int id;
        const char* path;
    };
    // An id without a resource of its own, like 42, falls back to a default skin, while -1 shares
    // the result of 168002.
    for (Row r : {Row{15001, "Skin/Girl_4"}, Row{15007, "Skin/Cat_1"}, Row{15011, "Skin/Squid_Pink"},
                  Row{168002, "Skin/FemaleLeaderV3"}, Row{-1, "Skin/FemaleLeaderV3"}, Row{-999, "Skin/Girl_2"},
                  Row{42, "Skin/2400601"}}) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(BodyNode::SkinResourceFor(r.id), r.path);
    }
}

TEST(SuperSkinGenerator, ShowsOnePartAndPartZeroForANumberOutside) {
    testing_support::TestWorld tw;
    GameObject* model = GameObject::Create("Model");
    auto* generator = model->AddComponent<SuperSkinGenerator>();
    for (int i = 0; i < 3; ++i) generator->skinParts.push_back(GameObject::Create("Part", model->transform()));
    // With three parts the valid numbers are 0 to 2, so 3 and -1 test just past either end.
    for (int part : {1, 3, -1}) {
        SCOPED_TRACE(part);
        generator->GenSkinPart(part);
        int shown = part == 1 ? 1 : 0;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(generator->skinParts[i]->activeSelf(), i == shown);
    }
}

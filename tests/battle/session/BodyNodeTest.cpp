/*
 * Checks a hero's body as built from the hero template: the nodes it finds, the weapons and skins
 * it wears, its shooters, effects, grip and hit reactions. Most tests start from one fixture that
 * instantiates the template, then runs Setup and InitHandNode before the test touches the body. A
 * second fixture adds switched-off shooters and a rune table that the body reads through the
 * current rules view. Behaviour that takes time is checked by stepping the test world by frames or
 * seconds. Skills, rules, templates and equipment slots are reached through static calls and
 * fields, so a test sets them before the call that reads them.
 */
#include <gtest/gtest.h>

#include <map>

#include "battle/session/BodyNode.h"
#include "battle/session/HeroTemplates.h"
#include "battle/combat/BuffDetectorHandler.h"
#include "battle/combat/DetectorHandler.h"
#include "battle/combat/GameBuff.h"
#include "battle/combat/ProjectileDetector.h"
#include "battle/combat/WeaponHandler.h"
#include "data/content/StaticWeaponData.h"
#include "battle/session/AnimatorHandler.h"
#include "data/rules/BattleRulesView.h"
#include "battle/skills/BattleSkillManager.h"
#include "platform/core/Resources.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "data/profile/HalvoUtils.h"
#include "support/ProfileWorld.h"
#include "support/TestWorld.h"

using namespace eng;

namespace {

// The world is the first member, so it is up before the constructor registers templates and
// creates objects, and it is torn down after the other members.
struct Hero {
    testing_support::TestWorld tw;
    GameObject* go = nullptr;
    BodyNode* body = nullptr;
    Transform* ownRight = nullptr;

    Hero() {
        // Must come before Instantiate, which looks the hero up by its template name.
        hero_templates::RegisterTemplates();
        go = Resources::Instantiate(hero_templates::kHeroTemplate, {}, Quaternion::identity());
        body = go->GetComponent<BodyNode>();
        body->Setup();
        body->InitHandNode();
        // Taken after InitHandNode and before any skin is worn, so the skin tests can compare
        // against it to prove that the body got its own node back.
        ownRight = body->weaponNodeRight.get();
    }
};

// Rules in which only the rune values vary; the other answers are fixed neutral values, so they
// add nothing to a result.
class RuneView : public BattleRulesView {
public:
    std::map<RuneAffectType, float> runes;
    MultiPlayMode CurrentGameMode() const override { return MultiPlayMode::None; }
    int UnlimitedTowerUsingId() const override { return 0; }
    float GetRuneAffectValue(RuneAffectType kind) const override {
        // Uses find because the method is const and operator[] would insert. A rune that was not
        // set counts as 0, a roll that never hits.
        auto it = runes.find(kind);
        return it == runes.end() ? 0.0f : it->second;
    }
    float GetUnlimitedSkillValue(UnlimitedTowerSkill) const override { return 0; }
    float damageDefend() const override { return 0; }
    DamageTextColors DamageColors() const override { return {}; }
};

// A body with both shooters switched off and runes that always (1) or never (0) hit.
struct Shooters : Hero {
    // Shared with the rules view installed below, so a test can still change the runes after
    // construction and the body sees the new values.
    std::shared_ptr<RuneView> view = std::make_shared<RuneView>();
    Shooters() {
        // Goes over the addresses of the two fields, so that the assignment through slot fills the
        // body's own members and not copies.
        for (auto* slot : {&body->projectileDetector, &body->swordDetector}) {
            GameObject* shooter = GameObject::Create("Shooter", go->transform());
            *slot = shooter->AddComponent<ProjectileDetector>();
            // Starting switched off is what makes a later active shooter proof that the enabling
            // call turned it on.
            shooter->SetActive(false);
        }
        BattleRulesView::SetCurrent(view);
    }
    // The current view is static and would outlive the test, carrying its runes into the next one.
    // This runs before the base class tears the world down.
    ~Shooters() { BattleRulesView::SetCurrent(nullptr); }
};

}  // namespace

TEST(BodyNode, TwoMultishotSkillsAndTheRuneMakeAVolleyOfFour) {
    Shooters hero;
    BattleSkill multishot;
    multishot.mainSkillType = MainSkillType::Multishot;
    BattleSkillManager::listOfSkill = {multishot, multishot};
    // At 1 the rune's roll always hits, so the volley size does not depend on chance. It is set
    // before EnableProjectile, which works out the count.
    hero.view->runes[RuneAffectType::MagicWillWithMultishot_Percent] = 1.0f;
    hero.body->EnableProjectile();
    EXPECT_EQ(hero.body->MultiShot, 4);
    EXPECT_TRUE(hero.body->projectileDetector->gameObject()->activeSelf());
    hero.body->DisableProjectile();
    EXPECT_FALSE(hero.body->projectileDetector->gameObject()->activeSelf());
}

TEST(BodyNode, SwordWaveBySkillByRuneAloneOrNotAtAll) {
    struct Case {
        const char* name;
        int swordWind;
        float rune;
        bool fires;
        int templateIndex;
    };
    // A skill value of 2 picks template 2. With -1, meaning no skill, the rune alone still fires
    // but with template 0, and without the rune the shooter stays off.
    for (Case c : {Case{"skill", 2, 0.0f, true, 2}, Case{"rune alone makes a bullet", -1, 1.0f, true, 0},
                   Case{"neither", -1, 0.0f, false, 0}}) {
        SCOPED_TRACE(c.name);
        Shooters hero;
        BattleSkillManager::currentSwordWind = c.swordWind;
        hero.view->runes[RuneAffectType::MeleeWillWithSwordWind_Percent] = c.rune;
        // Set in every case, so the invincibility checks at the end also hold where no wave is
        // fired.
        hero.view->runes[RuneAffectType::AttackInvincible_Percent] = 1.0f;
        // No case expects 7, so reading 2 or 0 afterwards shows that EnableSword wrote the index
        // and that it is not a leftover.
        hero.body->swordDetector->TemplateIndex = 7;
        hero.body->EnableSword();
        EXPECT_EQ(hero.body->swordDetector->gameObject()->activeSelf(), c.fires);
        if (c.fires) {
            EXPECT_EQ(hero.body->swordDetector->TemplateIndex, c.templateIndex);
        }
        // the invincibility roll happens either way: the flag and a one-second buff
        auto* unit = hero.go->GetComponent<DetectorHandler>();
        EXPECT_TRUE(unit->isBuffInvincible);
        ASSERT_EQ(unit->buffDetector()->buffs.size(), 1u);
        EXPECT_EQ(unit->buffDetector()->buffs[0]->buffType, BuffType::Invincible);
        EXPECT_EQ(unit->buffDetector()->buffs[0]->activeTime, 1.0f);
    }
}

TEST(BodyNode, SetupFindsTheNamedNodesAndHandNodesMoveIntoTheHands) {
    Hero hero;
    EXPECT_EQ(hero.body->lockPoint->gameObject()->name(), "Spine");
    EXPECT_EQ(hero.body->hpBarPoint->gameObject()->name(), "HpBarPoint");
    EXPECT_EQ(hero.body->skinBody->name(), "Body");
    ASSERT_TRUE(hero.body->weaponNodeRight);
    EXPECT_EQ(hero.body->weaponNodeRight->parent()->gameObject()->name(), "RightHand");
    EXPECT_EQ(hero.body->weaponNodeLeft->parent()->gameObject()->name(), "LeftHand");
    ASSERT_TRUE(hero.body->leftHandIK);
    // The left hand's grip point hangs under the right weapon node, so it moves with whatever the
    // right hand holds.
    EXPECT_EQ(hero.body->leftHandIK->parent(), hero.body->weaponNodeRight.get());
    EXPECT_EQ(hero.body->HeadPoint()->gameObject()->name(), "Head");
}

TEST(BodyNode, SkinChangeReappliedAndRemovedTwiceRestoresTheBodysOwnNodes) {
    Hero hero;
    hero.body->ChangeSkinById(15002);
    ASSERT_TRUE(hero.body->LastSkin);
    // A handle, not a raw pointer, because it is tested for emptiness after the skin object has
    // been destroyed.
    Handle<GameObject> skin = hero.body->LastSkin->gameObject();
    EXPECT_NE(hero.body->weaponNodeRight.get(), hero.ownRight);
    EXPECT_FLOAT_EQ(hero.go->transform()->localScale().x, 1.05f);
    // a second change while worn re-applies the worn skin and keeps the parked nodes
    hero.body->ChangeSkinById(15001);
    EXPECT_EQ(hero.body->LastSkin->gameObject(), skin.get());
    // If the second change parked the nodes again, it would store the skin's node here, and
    // RemoveSkin would then give the body a node that dies with the skin.
    EXPECT_EQ(hero.body->weaponNodeRight_Old.get(), hero.ownRight);
    hero.body->RemoveSkin();
    EXPECT_EQ(hero.body->weaponNodeRight.get(), hero.ownRight);
    EXPECT_FALSE(hero.body->LastSkin);
    // With nothing worn, a removal must leave the nodes alone and not restore them from an already
    // used parking place.
    hero.body->RemoveSkin();
    EXPECT_EQ(hero.body->weaponNodeRight.get(), hero.ownRight);
    // RemoveSkin clears LastSkin at once, but the object's destruction is only checked after a
    // frame has passed.
    hero.tw.RunFrames(1);
    EXPECT_FALSE(skin);
    ASSERT_TRUE(hero.body->weaponNodeRight);  // not a node of the destroyed skin
}

TEST(BodyNode, SkinResourceByHeroId) {
    struct Row {
        int id;
        const char* path;
    };
    // Ids may share a resource, as 168002 and -1 do, and negative ids are not treated alike: -1
    // and -999 give different skins.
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
    // With three parts the valid indices are 0 to 2, so 3 is just past the end and -1 just before
    // the start. Part 1 comes first, so part 0 has been hidden and must be shown again by the
    // calls that follow.
    for (int part : {1, 3, -1}) {
        SCOPED_TRACE(part);
        generator->GenSkinPart(part);
        int shown = part == 1 ? 1 : 0;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(generator->skinParts[i]->activeSelf(), i == shown);
    }
}

TEST(BodyNode, WeaponsGoToTheHandsTheirHandTypeNames) {
    // weapon templates of each hand type, made here so the table does not hang on catalogue data
    auto weapon = [](const char* path, WeaponType type, WeaponHandType hand, bool pair) {
        // Captures by copy because the builder runs later, when the weapon is instantiated, long
        // after this helper has returned.
        Resources::RegisterTemplate(path, [=](GameObject& root) {
            auto* w = root.AddComponent<WeaponHandler>();
            w->weaponType = type;
            w->weaponHandType = hand;
            if (pair) {
                // The second model is a child of the first and is linked through otherWeapon; this
                // link is what lets one template fill both hands.
                auto* left = GameObject::Create("Left", root.transform())->AddComponent<WeaponHandler>();
                left->weaponType = type;
                w->otherWeapon = left;
            }
        });
    };
    struct Case {
        const char* name;
        WeaponType type;
        WeaponHandType hand;
        bool pair;
        bool right, left;
    };
    // The hand type alone does not decide the left hand: TwoHand fills both when a second model is
    // linked, but only the right when there is none.
    const Case cases[] = {
        {"right", WeaponType::SingleHandWeapon, WeaponHandType::Right, false, true, false},
        {"left", WeaponType::Gun, WeaponHandType::Left, false, false, true},
        {"two-hand pair", WeaponType::DaggerWeapon, WeaponHandType::TwoHand, true, true, true},
        {"two-hand without a second model", WeaponType::TwoHandSword, WeaponHandType::TwoHand, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh hero for each case, so no weapon from the previous one is left in a hand. The
        // weapon template is registered after it, so nothing the fixture registers can replace it.
        Hero hero;
        // a catalogue id not known: the fallback template "/0" is used
        weapon("Prefabs/Weapon/0", c.type, c.hand, c.pair);
        hero.body->ChangeWeaponVisual(987654);
        EXPECT_EQ(static_cast<bool>(hero.body->weaponRight), c.right);
        EXPECT_EQ(static_cast<bool>(hero.body->weaponLeft), c.left);
        if (c.right) { EXPECT_EQ(hero.body->weaponRight->transform()->parent(), hero.body->weaponNodeRight.get()); }
        if (c.left) { EXPECT_EQ(hero.body->weaponLeft->transform()->parent(), hero.body->weaponNodeLeft.get()); }
        auto* self = hero.go->GetComponent<DetectorHandler>();
        if (c.right) { EXPECT_EQ(hero.body->weaponRight->owner.get(), self); }
        auto* anim = hero.go->GetComponent<AnimatorHandler>();
        // The animator parameter is a float holding the enum's number, hence the cast through int.
        EXPECT_EQ(anim->GetFloatAnimationParameter("WeaponType"), static_cast<float>(static_cast<int>(c.type)));
        // The id that was asked for is remembered, not the 0 of the fallback template.
        EXPECT_EQ(hero.body->lastWeaponId, 987654);
    }
}

TEST(BodyNode, EveryCatalogueWeaponHasATemplate) {
    testing_support::TestWorld tw;
    hero_templates::RegisterWeaponTemplates();
    StaticWeaponData::EnsureBuilt();
    // An empty catalogue would let the loop below pass without checking anything.
    ASSERT_FALSE(StaticWeaponData::weaponMap().empty());
    // An unknown id falls back to the template numbered 0, so getting the id's own path back shows
    // that this row does not rely on the fallback.
    for (const auto& [id, row] : StaticWeaponData::weaponMap())
        EXPECT_EQ(BodyNode::WeaponResourceFor(id), "Prefabs/Weapon/" + std::to_string(id));
}

TEST(BodyNode, PotionAndBreakableColliderAreMadeOnceAndStartSwitchedOff) {
    Hero hero;
    GameObject* potion = hero.body->hpPotion();
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->name(), "HpPoint");
    EXPECT_FALSE(potion->activeSelf());
    EXPECT_EQ(potion->transform()->parent(), hero.body->weaponNodeLeft.get());
    // The second call must return the same object; a new one each time would pile up potions under
    // the hand.
    EXPECT_EQ(hero.body->hpPotion(), potion);

    SphereCollider* sphere = hero.body->breakableCollider();
    ASSERT_NE(sphere, nullptr);
    GameObject* go = sphere->gameObject();
    EXPECT_EQ(go->tag(), "ProtectedObject");
    EXPECT_FALSE(go->activeSelf());
    // A trigger on a kinematic body without gravity: it can report overlaps, yet it neither blocks
    // others nor falls away from the hero.
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_EQ(sphere->radius(), 0.5f);
    EXPECT_EQ(sphere->center(), Vector3(0, 0.7f, 0));
    auto* rigid = go->GetComponent<Rigidbody>();
    ASSERT_NE(rigid, nullptr);
    EXPECT_TRUE(rigid->isKinematic());
    EXPECT_FALSE(rigid->useGravity());
    EXPECT_EQ(hero.body->breakableCollider(), sphere);

    // a body without a left weapon node carries no potion
    GameObject* bare = GameObject::Create("Bare");
    // Neither Setup nor InitHandNode has run on this body, so its left weapon node is still empty
    // and the answer must be null, not a crash.
    EXPECT_EQ(bare->AddComponent<BodyNode>()->hpPotion(), nullptr);
}

TEST(BodyNode, NearestBoneFirstFoundOnATieChestWhenThereAreNone) {
    Hero hero;
    // Asked before any bone point is added, so there is nothing to compare and the default comes
    // back.
    EXPECT_EQ(hero.body->FindNearBones({0, 1, 0}), HumanBodyBones::Chest);
    auto bone = [&](HumanBodyBones which, Vector3 at) {
        GameObject* go = GameObject::Create("Bone", hero.go->transform());
        go->transform()->SetPosition(at);
        hero.body->bonePoints[which] = go->transform();
    };
    bone(HumanBodyBones::Head, {0, 1.8f, 0});
    bone(HumanBodyBones::LeftHand, {-0.5f, 1.0f, 0});
    bone(HumanBodyBones::RightHand, {0.5f, 1.0f, 0});
    // The head is 0.2 away and each hand about 1.12.
    EXPECT_EQ(hero.body->FindNearBones({0, 2, 0}), HumanBodyBones::Head);
    // The right hand is 0.1 away, the head 1.0 and the left hand 1.1.
    EXPECT_EQ(hero.body->FindNearBones({0.6f, 1, 0}), HumanBodyBones::RightHand);
    // Both hands are exactly 0.5 away and the head 0.8, so only the rule for ties decides.
    EXPECT_EQ(hero.body->FindNearBones({0, 1, 0}), HumanBodyBones::LeftHand) << "equally near: the first kept";
}

TEST(BodyNode, TheLeftHandGripEasesInOnlyWithTheGripOn) {
    for (bool grip : {true, false}) {
        SCOPED_TRACE(grip ? "grip on" : "grip off");
        Hero hero;
        hero.body->onLeftHandIK = grip;
        auto* animator = hero.go->GetComponent<Animator>();
        hero.tw.RunFrames(1);
        // Read after a single frame and again ten frames later, so that a gradual rise can be told
        // from a jump.
        float first = animator->GetIKPositionWeight(AvatarIKGoal::LeftHand);
        hero.tw.RunFrames(10);
        float later = animator->GetIKPositionWeight(AvatarIKGoal::LeftHand);
        // With the grip off the position weight must still be 0 after eleven frames, and the
        // remaining checks do not apply.
        if (!grip) {
            EXPECT_EQ(later, 0.0f);
            continue;
        }
        EXPECT_GT(first, 0.0f);
        EXPECT_LT(first, 0.2f) << "eases in, does not jump";
        EXPECT_GT(later, first);
        // Only the position weight is expected to ease; by now the rotation weight is at its full
        // value.
        EXPECT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftHand), 1.0f);
        EXPECT_LT(Vector3::Distance(animator->GetIKPosition(AvatarIKGoal::LeftHand),
                                    hero.body->leftHandIK->position()), 1e-4f);
    }
}

TEST(BodyNode, HitReactionIsShortAndSkippedForAFollowersRifle) {
    struct Case {
        const char* name;
        bool useIK;
        WeaponType weapon;
        bool follower;
        bool reacts;
    };
    // Only a follower and a rifle together suppress the reaction: the hero's rifle and a
    // follower's sword both react. Switching useIK off suppresses it regardless.
    for (Case c : {Case{"a sword", true, WeaponType::SingleHandWeapon, false, true},
                   Case{"the hero's rifle", true, WeaponType::TwoHandRifle, false, true},
                   Case{"a follower's sword", true, WeaponType::SingleHandWeapon, true, true},
                   Case{"a follower's rifle", true, WeaponType::TwoHandRifle, true, false},
                   Case{"reactions off", false, WeaponType::SingleHandWeapon, false, false}}) {
        SCOPED_TRACE(c.name);
        Hero hero;
        hero.body->useIK = c.useIK;
        Vector3 before = hero.go->transform()->position();
        hero.body->HitReaction({0, 1, 1}, {HumanBodyBones::Chest}, c.weapon, c.follower);
        // Counted before any frame runs, so the reaction has to start inside the call itself. A
        // tenth of a second later it must be over.
        EXPECT_EQ(hero.body->hitReactionsRunning(), c.reacts ? 1 : 0);
        hero.tw.RunSeconds(0.1f);
        EXPECT_EQ(hero.body->hitReactionsRunning(), 0);
        // The reaction must not shift the hero's root, or hits would slowly push it out of place.
        EXPECT_EQ(hero.go->transform()->position(), before);
    }
}

TEST(BodyNode, PowerEffectRestartsAndStopsFiveSecondsLater) {
    Hero hero;
    ParticleSystem* power = hero.body->psPower.get();
    ASSERT_NE(power, nullptr);
    hero.body->PlayPowerEffect();
    EXPECT_TRUE(power->gameObject()->activeSelf());
    hero.tw.RunSeconds(4.0f);
    hero.body->PlayPowerEffect();  // played again: the first switch-off still comes at 5 s
    // This brings the clock to 5.2 s: past the switch-off due from the first play at 5 s, but well
    // before 9 s, where a timer restarted by the second play would end.
    hero.tw.RunSeconds(1.2f);
    EXPECT_FALSE(power->gameObject()->activeSelf());
    hero.body->psSuccess = nullptr;
    hero.body->PlaySuccessEffect();  // without the effect nothing happens
}

TEST(BodyNode, TheMeshEffectTakesTheBodyMeshOnce) {
    Hero hero;
    MeshParticleEffect* aura = hero.body->psMesh.get();
    ASSERT_NE(aura, nullptr);
    ASSERT_TRUE(hero.body->skinBody);
    hero.body->RefreshPSMeshEffect();
    EXPECT_TRUE(aura->gameObject()->activeSelf());
    EXPECT_EQ(aura->meshObject.get(), hero.body->skinBody.get());
    // Refreshing with the mesh already assigned must not build it again, so the count stays at 1.
    hero.body->RefreshPSMeshEffect();
    EXPECT_EQ(aura->rebuildCount(), 1);
}

TEST(BodyNode, SetLayerReachesInactiveObjects) {
    Hero hero;
    // Created switched off under the hero, because a search limited to active objects would skip
    // it and leave it on its old layer.
    GameObject* hidden = GameObject::Create("Hidden", hero.go->transform());
    hidden->SetActive(false);
    // The name must be bound to a number before SetLayer looks it up; otherwise the call would be
    // the unknown-name case below.
    LayerMask::Define(9, "Enemy");
    hero.body->SetLayer("Enemy");
    EXPECT_EQ(hidden->layer(), 9);
    EXPECT_EQ(hero.body->skinBody->layer(), 9);
    hero.body->SetLayer("NoSuchLayer");  // an unknown name moves nothing
    EXPECT_EQ(hidden->layer(), 9);
}

TEST(BodyNode, TheShowcaseSkinTogglesOnAndOff) {
    Hero hero;
    hero.body->ChangeSkin();
    ASSERT_TRUE(hero.body->LastSkin);
    // While the skin is worn, the body's right node is the holder inside the skin, so weapons
    // attach to the skin's hand.
    EXPECT_EQ(hero.body->weaponNodeRight.get(), hero.body->LastSkin->weaponNodeRight_Holder.get());
    hero.body->ChangeSkin();
    EXPECT_FALSE(hero.body->LastSkin);
    EXPECT_EQ(hero.body->weaponNodeRight.get(), hero.ownRight);
}

TEST(BodyNode, EquipmentVisualWearsTheSkinOfTheHeroInTheHeroSlot) {
    // Built by hand instead of through the Hero fixture, because this test needs a profile world
    // with equipment slots and a hero map.
    testing_support::ProfileWorld world;
    hero_templates::RegisterTemplates();
    GameObject* go = Resources::Instantiate(hero_templates::kHeroTemplate, {}, Quaternion::identity());
    auto* body = go->GetComponent<BodyNode>();
    body->Setup();
    body->InitHandNode();
    HalvoUtils::GetEquipSlot()[static_cast<EquipmentType>(EquipSlot::Hero)] = -1;
    // The entry is removed altogether, so the refresh has to cope with a missing key and not just
    // with -1.
    HalvoUtils::GetEquipSlot().erase(static_cast<EquipmentType>(EquipSlot::Hero));
    body->RefreshAllEquipemntVisual();
    EXPECT_FALSE(body->LastSkin) << "an empty hero slot wears nothing";

    GameItemPtr boy = StaticWeaponData::CloneItem(15002, 0, RarityType::NoRank);
    ASSERT_TRUE(boy);
    // The slot holds only an id, so the item is also put into the hero map under that same id
    // before the refresh.
    HalvoUtils::GetHeroMap()[15002] = boy;
    HalvoUtils::GetEquipSlot()[static_cast<EquipmentType>(EquipSlot::Hero)] = 15002;
    body->RefreshAllEquipemntVisual();
    ASSERT_TRUE(body->LastSkin);
    // Kept to compare identity later: an equal skin made anew would be a different object.
    CharSkinPackage* worn = body->LastSkin.get();
    EXPECT_EQ(worn->FinalScale, 1.05f) << "Skin/Boy_1";

    // Both the slot and the hero map now name another hero, so keeping the old skin is down to its
    // being worn and not to missing data.
    HalvoUtils::GetEquipSlot()[static_cast<EquipmentType>(EquipSlot::Hero)] = 15001;
    HalvoUtils::GetHeroMap()[15001] = StaticWeaponData::CloneItem(15001, 0, RarityType::NoRank);
    body->RefreshAllEquipemntVisual();
    EXPECT_EQ(body->LastSkin.get(), worn) << "a worn skin is kept";
}

TEST(BodyNode, EnablingTheBodyShowsItsWeaponsAnimationSet) {
    Hero hero;
    StaticWeaponData::EnsureBuilt();
    int sword = 0;
    // Takes the first right-hand weapon in the catalogue, skipping empty rows, so the test is not
    // tied to a particular id. 0 means none was found.
    for (const auto& [id, row] : StaticWeaponData::weaponMap())
        if (row && hero_templates::HandTypeOf(row->weaponType) == WeaponHandType::Right) {
            sword = id;
            break;
        }
    ASSERT_NE(sword, 0);
    hero.body->ChangeWeaponVisual(sword);
    auto* anim = hero.go->GetComponent<AnimatorHandler>();
    float type = anim->GetFloatAnimationParameter("WeaponType");
    // Overwrites the parameter with a value other than the weapon's, so finding the old one again
    // shows that enabling wrote it.
    anim->SetAnimatorParameter("WeaponType", 99.0f);
    // Switched off first, so that the next call is a real change from off to on.
    hero.body->set_enabled(false);
    hero.body->set_enabled(true);
    EXPECT_EQ(anim->GetFloatAnimationParameter("WeaponType"), type);
}

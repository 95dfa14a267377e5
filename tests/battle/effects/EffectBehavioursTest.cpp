/*
 * These tests run the visual effect components with fixed frame times and compare the result with
 * values worked out by hand. Many effects do their setup when they are switched on, so several
 * tests build the object inactive, fill in its fields and activate it last. Pooled objects are
 * switched off and on again to check that timers, emission rates and trails start afresh. Helper
 * rigs create the spawn points and lasers, and need a TestWorld to exist before them. The slash
 * tests also depend on the static quality, skill list and attack power, which the element test
 * sets for each of its rows.
 */
#include "battle/effects/EffectBehaviours.h"

#include <gtest/gtest.h>

#include "battle/combat/ProjectileShield.h"
#include "battle/effects/AnimationEventEffects.h"
#include "battle/effects/LaserEffects.h"
#include "battle/effects/PSEffectManager.h"
#include "battle/effects/WeaponEffectManager.h"
#include "battle/session/BodyNode.h"
#include "battle/combat/WeaponHandler.h"
#include "data/settings/GameSettings.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "battle/skills/BattleSkillManager.h"
#include "data/types/MainSkillType.h"
#include "support/TestWorld.h"

namespace {

using eng::GameObject;
using eng::Vector3;
using testing_support::TestWorld;

// The effect should last 2 s of duration plus 1 s of lifetime, 3 s from the last switch-on. It is
// switched again at 2 s, so 2.5 s later it is still showing, although 4.5 s have passed since the
// first start. Another 0.6 s brings the count to 3.1 s, and it is switched off and moved under the
// manager's group.
TEST(PSEffectAutoReturner, GoesBackAfterDurationAndLifetimeCountedFromTheLastSwitchOn) {
    TestWorld tw({.frameTime = 0.02f});
    auto& manager = PSEffectManager::Get();
    GameObject* effect = GameObject::Create("Spark");
    effect->SetActive(false);
    auto* particles = effect->AddComponent<eng::ParticleSystem>();
    particles->main.duration = 2.0f;
    particles->main.startLifetime = 1.0f;
    effect->AddComponent<PSEffectAutoReturner>();
    effect->SetActive(true);

    tw.RunSeconds(2.0f);
    effect->SetActive(false);
    effect->SetActive(true);  // the count starts again
    tw.RunSeconds(2.5f);
    EXPECT_TRUE(effect->activeSelf());
    tw.RunSeconds(0.6f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), manager.psGroup->transform());
}

TEST(PSEffectAutoReturner, WithoutParticlesItWaitsItsOwnTime) {
    TestWorld tw({.frameTime = 0.02f});
    GameObject* effect = GameObject::Create("Marker");
    effect->SetActive(false);
    auto* returner = effect->AddComponent<PSEffectAutoReturner>();
    // With no particle system to take a duration from, this field alone sets the wait: still on at
    // 0.4 s, gone by 0.6 s.
    returner->timeToReturn = 0.5f;
    effect->SetActive(true);
    tw.RunSeconds(0.4f);
    EXPECT_TRUE(effect->activeSelf());
    tw.RunSeconds(0.2f);
    EXPECT_FALSE(effect->activeSelf());
}

TEST(BehaviourLaunchPSEffect, EnteringTheStateShowsTheEffectOnTheAnimatedObject) {
    TestWorld tw;
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->SetPosition(Vector3(3, 0, 1));
    auto* animator = hero->AddComponent<eng::Animator>(std::make_shared<eng::AnimatorController>("Hero"));
    BehaviourLaunchPSEffect launch;
    // The state callback is called directly, so the test does not depend on the animator's own
    // transitions.
    launch.OnStateEnter(*animator, eng::AnimatorStateInfo{}, 0);
    auto& pool = PSEffectManager::Get().psEffects["Skill_StartEffect"];
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_TRUE(pool[0]->activeSelf());
    EXPECT_EQ(pool[0]->transform()->parent(), hero->transform());
    EXPECT_EQ(pool[0]->transform()->position(), Vector3(3, 0, 1));
}

// A slash spawner with one attack step per list; each list's template names its element.
struct SlashRig {
    GameObject* start = GameObject::Create("Blade");
    AnimationEventEffects* effects = GameObject::Create("Hero")->AddComponent<AnimationEventEffects>();
    static EffectInfo Entry(eng::Transform* at, const std::string& tag) {
        EffectInfo info;
        for (int level = 0; level < 3; ++level) {
            const std::string name = tag + std::to_string(level);
            // A step holds three templates, one for each attack power from 0 to 2, and the name
            // carries both parts: power 2 with the tag "Ice" gives "Ice2".
            info.Effect.emplace_back(name, [](GameObject&) {});
        }
        info.StartPositionRotation = at;
        info.DestroyAfter = 1.0f;
        return info;
    }
    SlashRig() {
        start->transform()->SetPosition(Vector3(1, 2, 3));
        effects->Effects = {Entry(start->transform(), "Plain")};
        effects->fireEffects = {Entry(start->transform(), "Fire")};
        effects->iceEffects = {Entry(start->transform(), "Ice")};
        effects->lightEffects = {Entry(start->transform(), "Light")};
        effects->poisonEffects = {Entry(start->transform(), "Poison")};
    }
    // Copies are children of the start point, so reading its children finds them whichever
    // component spawned them. Those already marked for destruction are left out because they may
    // still be attached.
    std::vector<std::string> Spawned() const {
        std::vector<std::string> names;
        for (eng::Transform* child : start->transform()->children())
            if (!child->gameObject()->IsDestroyPending()) names.push_back(child->gameObject()->name());
        return names;
    }
};

// From quality 2 upward, each element among the player's skills adds its own slash in place of the
// plain one, and attack power picks the template within the step. At quality 1, or with no
// elemental skill, the plain list is used. The last row lists poison before ice but expects Ice2
// first, so the order comes from the spawner and not from the skill list.
TEST(AnimationEventEffects, ElementalSkillsChooseTheVariantsAtQualityTwo) {
    const struct {
        const char* label;
        int quality;
        std::vector<int> skills;
        int attackPower;
        std::vector<std::string> spawned;
    } cases[] = {
        {"fire and light", 2, {static_cast<int>(MainSkillType::MeleeBlaze), static_cast<int>(MainSkillType::MeleeBolt)},
         0, {"Fire0", "Light0"}},
        {"low quality", 1, {static_cast<int>(MainSkillType::MeleeBlaze)}, 0, {"Plain0"}},
        {"no element skill", 3, {1, 2}, 1, {"Plain1"}},
        {"ice and poison at power 2", 4,
         {static_cast<int>(MainSkillType::MeleePoisonTouch), static_cast<int>(MainSkillType::MeleeFreeze)}, 2,
         {"Ice2", "Poison2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TestWorld tw;
        SlashRig rig;
        // These three values are static, so every row sets all of them and none is inherited from
        // the row before.
        GameSettings::QualitySettingNum = c.quality;
        BattleSkillManager::listOfSkillInt = c.skills;
        BattleSkillManager::attackPower = c.attackPower;
        rig.effects->gameObject()->SendMessage("InstantiateEffect", 0);
        std::vector<std::string> spawned = rig.Spawned();
        // Cuts the "(Clone)" suffix, so "Fire0(Clone)" is compared as "Fire0".
        for (auto& name : spawned) name = name.substr(0, name.find('('));
        EXPECT_EQ(spawned, c.spawned);
    }
}

TEST(AnimationEventEffects, CopySitsAtItsStartPointAndGoesAfterItsTime) {
    TestWorld tw({.frameTime = 0.1f});
    SlashRig rig;
    // The start point is turned so that the local pose means something: a copy placed with its own
    // world rotation would show a non-identity local rotation here.
    rig.start->transform()->SetEulerAngles(Vector3(0, 90, 0));
    rig.effects->InstantiateEffect(0);
    ASSERT_EQ(rig.start->transform()->childCount(), 1);
    eng::Transform* copy = rig.start->transform()->GetChild(0);
    EXPECT_EQ(copy->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(copy->localRotation(), eng::Quaternion::identity());
    // Copies are set to last 1 s, so 1.2 s leaves a margin of two 0.1 s frames.
    tw.RunSeconds(1.2f);
    EXPECT_EQ(rig.start->transform()->childCount(), 0);
}

TEST(AnimationEventEffects, AStepBeyondThePlainListIsLoggedAndMakesNothing) {
    TestWorld tw;
    SlashRig rig;
    // The rig's lists hold one step, so only index 0 is valid.
    rig.effects->InstantiateEffect(3);
    EXPECT_TRUE(tw.log().Contains(AnimationEventEffects::kBadStepMessage, eng::LogLevel::Error));
    EXPECT_TRUE(rig.Spawned().empty());

    auto* quenzal = GameObject::Create("Quenzal")->AddComponent<AD_Quenzal_AnimationEventEffects>();
    // The same start point is reused, so the count of one below also depends on the bad step above
    // having left nothing there.
    quenzal->Effects = {SlashRig::Entry(rig.start->transform(), "Q")};
    quenzal->InstantiateEffect(0);
    ASSERT_EQ(rig.Spawned().size(), 1u);
    EXPECT_EQ(rig.Spawned()[0].substr(0, 2), "Q2") << "always the third template";
}

// A laser at the origin pointing along +z at a wall whose face is `wallAt` away.
struct LaserRig {
    GameObject* emitter = GameObject::Create("Laser");
    eng::LineRenderer* line = emitter->AddComponent<eng::LineRenderer>();
    explicit LaserRig(float wallAt) {
        if (wallAt > 0) {
            GameObject* wall = GameObject::Create("Wall");
            wall->AddComponent<eng::BoxCollider>()->set_size(Vector3(10, 10, 1));
            // The wall is 1 deep, so its centre goes half a unit further back to put the near face
            // at wallAt. For 1.25 the centre is at 1.75. A wallAt of 0 means no wall.
            wall->transform()->SetPosition(Vector3(0, 0, wallAt + 0.5f));
        }
    }
};

// Twice the distance gives 2.5 and 3.5, both exact halves, and the expected 2 and 4 are their even
// neighbours. Rounding halves up would give 3 for the first. With no wall the line runs to its
// full length of 6 and there are no embers and no explosion.
TEST(LaserLine, EmbersFollowTheHitDistanceRoundedHalfToEven) {
    const struct {
        float wallAt;
        size_t embers;
        float lineLength;
    } cases[] = {{1.25f, 2, 1.25f}, {1.75f, 4, 1.75f}, {0.0f, 0, 6.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wallAt);
        TestWorld tw;
        LaserRig rig(c.wallAt);
        auto* embers = GameObject::Create("Embers")->AddComponent<eng::ParticleSystem>();
        // Stops the system from playing by itself, so the particles counted below are only those
        // the laser emits.
        embers->main.playOnAwake = false;
        auto* laser = rig.emitter->AddComponent<LaserLine>();
        laser->maxLength = 6.0f;
        laser->psEmbers = embers;
        laser->trailParticleCount = 3;
        tw.RunFrames(1);
        EXPECT_EQ(laser->particleSpawnPositions.size(), c.embers);
        EXPECT_EQ(laser->spawnExplosion, c.embers > 0);
        ASSERT_EQ(rig.line->positionCount(), 2);
        EXPECT_NEAR(rig.line->positions()[1].z, c.lineLength, 1e-3f);
        // Each ember position emits trailParticleCount particles, so 2 positions give 6 and 4 give
        // 12.
        EXPECT_EQ(embers->particleCount(), static_cast<int>(c.embers) * 3);
    }
}

// Four points over a length of 4 lie 1 apart, at z = 0, 1, 2 and 3, so the last one stops a
// segment short of the full length. After the turn, the first segment points along +x at once
// while the second still uses the old +z, which puts point 2 at (1, 0, 1). The new direction moves
// one segment outward per frame, and four more frames straighten the line.
TEST(ConLaser, FarSegmentsKeepTheOldDirectionsAfterATurn) {
    TestWorld tw;
    LaserRig rig(0);
    rig.emitter->SetActive(false);
    auto* laser = rig.emitter->AddComponent<ConLaser>();
    laser->segmentCount = 4;
    laser->maxLength = 4.0f;
    rig.emitter->SetActive(true);
    tw.RunFrames(2);
    ASSERT_EQ(rig.line->positionCount(), 4);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(rig.line->positions()[k].z, static_cast<float>(k), 1e-4f) << k;

    rig.emitter->transform()->SetEulerAngles(Vector3(0, 90, 0));  // now along +x
    tw.RunFrames(1);
    const auto& p = rig.line->positions();
    EXPECT_NEAR(p[1].x, 1.0f, 1e-4f) << "the first segment follows the emitter at once";
    EXPECT_NEAR(p[2].x, 1.0f, 1e-4f) << "the second still points the old way";
    EXPECT_NEAR(p[2].z, 1.0f, 1e-4f);
    tw.RunFrames(4);
    EXPECT_NEAR(rig.line->positions()[3].x, 3.0f, 1e-4f) << "straight again after segmentCount frames";
}

// The first renderer goes from one material to two. The second already has the enchant and stays
// at two. Running two frames also shows that the material is not appended again on each update.
TEST(EnchantedMeshApply, EachRendererGetsTheEnchantOnceOnTopOfItsOwn) {
    TestWorld tw;
    auto enchant = std::make_shared<eng::Material>();
    auto a = std::make_shared<eng::Material>();
    auto b = std::make_shared<eng::Material>();
    GameObject* body = GameObject::Create("Body");
    auto* first = body->AddComponent<eng::MeshRenderer>();
    first->set_sharedMaterials({a});
    auto* second = GameObject::Create("Arm", body->transform())->AddComponent<eng::MeshRenderer>();
    second->set_sharedMaterials({b, enchant});
    GameObject* point = GameObject::Create("Point");
    point->transform()->SetPosition(Vector3(1, 2, 3));
    point->transform()->SetLocalScale(Vector3(0.5f, 1, 1));
    auto* apply = body->AddComponent<EnchantedMeshApply>();
    apply->EnchantMaterial = enchant;
    apply->EnchantPoint = point->transform();
    tw.RunFrames(2);

    EXPECT_EQ(first->sharedMaterials().size(), 2u);
    EXPECT_EQ(second->sharedMaterials().size(), 2u) << "already enchanted";
    // The offset scale comes from the x scale of the enchant point, the only axis set to something
    // other than 1.
    EXPECT_EQ(first->materials()[1]->GetFloat("_DistanceOffsetScale"), 0.5f);
    // Slot 0 is the arm's own material, so the point is written to the materials a renderer
    // already had and not just to the added one.
    EXPECT_EQ(second->materials()[0]->GetVector("_EnchantPoint").z, 3.0f);
}

// The rate holds at 20 during the 0.5 s delay, which the check at 0.4 s falls inside, and has
// faded to 0 by 1.7 s. Switching the object on again restores 20 before any frame runs, so the
// component must remember the original rate and not read back the faded one.
TEST(ParticleSmoothOut, EmissionFadesAfterTheDelayAndComesBackOnTheNextSwitchOn) {
    TestWorld tw({.frameTime = 0.05f});
    GameObject* go = GameObject::Create("Smoke");
    go->SetActive(false);
    auto* particles = go->AddComponent<eng::ParticleSystem>();
    particles->emission.rateOverTime = 20.0f;
    go->AddComponent<ParticleSmoothOut>()->delayOutTime = 0.5f;
    go->SetActive(true);
    tw.RunSeconds(0.4f);
    EXPECT_EQ(particles->emission.rateOverTime, 20.0f);
    tw.RunSeconds(1.3f);
    EXPECT_EQ(particles->emission.rateOverTime, 0.0f);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(particles->emission.rateOverTime, 20.0f);
}

// One burst lasts at most 0.3 s of emission plus 0.2 s of lifetime. The object is still there
// after two 0.05 s frames and gone after a further second.
TEST(ParticleAutoDestruction, ObjectGoesOnceEveryParticleStopped) {
    TestWorld tw({.frameTime = 0.05f});
    GameObject* go = GameObject::Create("Burst");
    auto* particles = go->AddComponent<eng::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = 0.3f;
    particles->main.startLifetime = 0.2f;
    eng::Handle<GameObject> handle = go;
    go->AddComponent<ParticleAutoDestruction>();
    tw.RunFrames(2);
    EXPECT_TRUE(handle);
    tw.RunSeconds(1.0f);
    EXPECT_FALSE(handle);
}

TEST(AutoResetTrailRenderer, AReusedObjectStartsWithoutAStreak) {
    TestWorld tw;
    GameObject* go = GameObject::Create("Bullet");
    auto* trail = go->AddComponent<eng::TrailRenderer>();
    go->AddComponent<AutoResetTrailRenderer>();
    go->transform()->SetPosition(Vector3(0, 0, 0));
    tw.RunFrames(2);
    go->transform()->SetPosition(Vector3(5, 0, 0));
    tw.RunFrames(2);
    // Guards the last check: without a trail to clear, a count of 0 afterwards would prove
    // nothing.
    ASSERT_GT(trail->positionCount(), 0);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST(LineRenderController, LineFadesOutOverAFifthOfASecond) {
    TestWorld tw({.frameTime = 0.05f});
    GameObject* go = GameObject::Create("Line");
    auto* line = go->AddComponent<eng::LineRenderer>();
    auto* controller = go->AddComponent<LineRenderController>();
    controller->SetPositions({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)});
    EXPECT_EQ(line->positionCount(), 3);
    // At 0.1 s the line is halfway through its 0.2 s fade, so its alpha lies strictly between 0
    // and 1. At 0.3 s both ends must be exactly 0, not merely close to it.
    controller->Play();
    tw.RunSeconds(0.1f);
    EXPECT_GT(line->startColor.a, 0.0f);
    EXPECT_LT(line->startColor.a, 1.0f);
    tw.RunSeconds(0.2f);
    EXPECT_EQ(line->startColor.a, 0.0f);
    EXPECT_EQ(line->endColor.a, 0.0f);
}

TEST(HomingParticles, LiveParticlesTurnTowardTheTarget) {
    TestWorld tw({.frameTime = 0.1f});
    GameObject* go = GameObject::Create("Swarm");
    go->transform()->SetPosition(Vector3(0, 0, 5));
    auto* system = go->AddComponent<eng::ParticleSystem>();
    // Zero speed, no shape and no emission rate leave just the four emitted particles, starting at
    // rest. Any velocity seen later comes from the homing force.
    system->main.startSpeed = 0.0f;
    system->main.startLifetime = 10.0f;
    system->shape.enabled = false;
    system->emission.rateOverTime = 0.0f;
    system->Emit(4);
    GameObject* target = GameObject::Create("Target");
    // The target differs from the swarm only in x, so the pull is along +x and checking that one
    // component is enough.
    target->transform()->SetPosition(Vector3(10, 0, 5));
    auto* homing = go->AddComponent<HomingParticles>();
    homing->target = target->transform();
    homing->force = 10.0f;
    tw.RunFrames(2);
    ASSERT_EQ(system->particleCount(), 4);
    for (const eng::Particle& p : system->particles()) EXPECT_GT(p.velocity.x, 0.5f);
}

TEST(WeaponEffectManager, FireIceAndLightGlowOnTheWeaponOtherElementsDoNothing) {
    TestWorld tw;
    auto* weapon = GameObject::Create("Sword")->AddComponent<WeaponHandler>();
    // Poison is tried first, while the weapon has no glow. After the fire effect, an ignored
    // element could not be told apart from an accepted one.
    WeaponEffectManager::AddEffect(weapon, ElementType::Poison);
    EXPECT_FALSE(weapon->visualEffect);
    WeaponEffectManager::AddEffect(weapon, ElementType::Fire);
    ASSERT_TRUE(weapon->visualEffect);
    EXPECT_EQ(weapon->visualEffect->transform()->parent(), weapon->transform());
    auto* mesh = weapon->visualEffect->GetComponentInChildren<MeshParticleEffect>(true);
    ASSERT_NE(mesh, nullptr);
    // The particles take the weapon itself as their mesh source, and the mesh data must be built
    // exactly once when the effect is attached.
    EXPECT_EQ(mesh->meshObject.get(), weapon->gameObject());
    EXPECT_EQ(mesh->rebuildCount(), 1);
}

}  // namespace

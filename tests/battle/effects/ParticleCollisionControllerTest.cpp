/*
 * Checks that particles hitting a wall each leave an explosion sound object at the point of
 * impact, with the relay's big flag choosing between two sets of templates. Particles are emitted
 * by hand toward a wall, and the resulting objects are then found by tag.
 */
#include <gtest/gtest.h>

#include "battle/effects/MetaAudioController.h"
#include "battle/effects/ParticleCollisionController.h"
#include "platform/physics/Collider.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

TEST(ParticleCollisionController, EachStrikeSoundsAnExplosionWhereItStruck) {
    for (bool big : {true, false}) {
        SCOPED_TRACE(big);
        TestWorld tw({.frameTime = 0.02f});
        // Both templates share one tag, so a single search finds either kind and the clone's name
        // tells which was used.
        eng::Resources::RegisterTemplate("Tests/BigBoom", [](eng::GameObject& g) { g.set_tag("Boom"); });
        eng::Resources::RegisterTemplate("Tests/SmallBoom", [](eng::GameObject& g) { g.set_tag("Boom"); });
        auto* wall = eng::GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 0, 3});
        // Centred at z = 3 and 1 thick, so the near face is at 2.5, where the sounds are expected.
        wall->AddComponent<eng::BoxCollider>()->set_size({10, 10, 1});
        auto* mac = eng::GameObject::Create("Audio")->AddComponent<MetaAudioController>();
        mac->explosionSfxPregabs = {eng::Resources::LoadTemplate("Tests/BigBoom")};
        mac->smallExplosionSfxPregabs = {eng::Resources::LoadTemplate("Tests/SmallBoom")};
        tw.RunFrames(1);

        auto* go = eng::GameObject::Create("Missiles");
        go->SetActive(false);
        auto* ps = go->AddComponent<eng::ParticleSystem>();
        ps->main.loop = false;
        ps->main.startSpeed = 10.0f;
        // With emission and looping off, the two particles from Emit are the only ones.
        ps->emission.enabled = false;
        ps->shape.shape = eng::ParticleShape::Point;
        ps->collision.enabled = true;
        auto* relay = go->AddComponent<ParticleCollisionController>();
        relay->mac = mac;
        relay->big = big;
        go->SetActive(true);
        tw.RunFrames(1);
        ps->Emit(2);
        // At speed 10 the face is reached after 0.25 s.
        tw.RunSeconds(0.5f);

        std::vector<eng::GameObject*> booms = eng::GameObject::FindGameObjectsWithTag("Boom");
        ASSERT_EQ(booms.size(), 2u);
        for (eng::GameObject* boom : booms) {
            EXPECT_EQ(boom->name(), big ? "BigBoom(Clone)" : "SmallBoom(Clone)");
            EXPECT_NEAR(boom->transform()->position().z, 2.5f, 1e-3f);
        }
        EXPECT_EQ(relay->colEvents.size(), 2u);
    }
}

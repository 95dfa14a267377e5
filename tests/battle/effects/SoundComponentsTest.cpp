/*
 * Exercises small audio components by adding each to a game object, setting its fields, and then
 * activating the object or running frames of a TestWorld. Objects mostly start inactive so that
 * the fields are filled in before the component first reacts. What happened is read back from the
 * names logged by SoundHandler, from its static state, or straight from the engine's audio source.
 * A TestWorld has to exist before the first object is made, and its frame time sets how much game
 * time one frame covers.
 */
#include "battle/effects/SoundComponents.h"

#include <gtest/gtest.h>

#include "battle/effects/MetaAudioController.h"
#include "battle/effects/SoundHandler.h"
#include "battle/effects/EffectsTestKit.h"
#include "support/TestWorld.h"

namespace {

using effects_test::Inactive;
using testing_support::TestWorld;

// No frame is run here, so the sound has to be requested inside SetActive itself. Two activations
// must log the name twice.
TEST(SuperAddSound, PlaysEachTimeItsObjectIsEnabled) {
    TestWorld tw;
    auto* go = Inactive("Chest");
    auto* sound = go->AddComponent<SuperAddSound>();
    sound->_path = "DoorOpenSound";
    sound->volume = 0.4f;
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(SoundHandler::Get().played(), (std::vector<std::string>{"DoorOpenSound", "DoorOpenSound"}));
    // One-shots rotate through audioArray, so the second activation lands on index 1, which must
    // carry the component's volume.
    EXPECT_FLOAT_EQ(SoundHandler::Get().audioArray[1]->volume(), 0.4f);
}

TEST(SuperSoundPreload, PlaysEveryNameSilentlyOnceWhenStarted) {
    TestWorld tw;
    auto* go = Inactive("Preload");
    go->AddComponent<SuperSoundPreload>()->soundHere = {"Spell/Stomp", "QTE_Success"};
    go->SetActive(true);
    tw.RunFrames(2);
    // Disabling and enabling again must add nothing to the log. The preload belongs to the
    // component's first start, unlike SuperAddSound, which reacts to each activation.
    go->SetActive(false);
    go->SetActive(true);
    tw.RunFrames(1);
    EXPECT_EQ(SoundHandler::Get().played(), (std::vector<std::string>{"Spell/Stomp", "QTE_Success"}));
    EXPECT_FLOAT_EQ(SoundHandler::Get().audioArray[0]->volume(), 0.0f);
    EXPECT_FLOAT_EQ(SoundHandler::Get().audioArray[1]->volume(), 0.0f);
}

TEST(SelfBGMChanger, SwitchesTheMusicWhenEnabled) {
    TestWorld tw;
    // The dictionary key carries the "Sound/" prefix, while BGM_Path and the cached track name
    // leave it out.
    SoundHandler::audioClipDict["Sound/BGM/Boss"] = eng::AudioClip::Silence("BGM/Boss", 60);
    auto* go = Inactive("BossRoom");
    go->AddComponent<SelfBGMChanger>()->BGM_Path = "BGM/Boss";
    go->SetActive(true);
    EXPECT_EQ(SoundHandler::cacheBackgroundMusic, "BGM/Boss");
    // The test sets no volume, so 0.8 comes from the component.
    EXPECT_FLOAT_EQ(SoundHandler::backgourdMusic->volume(), 0.8f);
    EXPECT_TRUE(SoundHandler::backgourdMusic->isPlaying());
}

TEST(SoundPlug, StartsItsSourceAfterTheDelay) {
    TestWorld tw({.frameTime = 0.1f});
    auto* go = Inactive("Plug");
    auto* source = go->AddComponent<eng::AudioSource>();
    // With playOnAwake off, only the plug can start the source, so isPlaying tells when the delay
    // ran out.
    source->playOnAwake = false;
    source->set_clip(eng::AudioClip::Silence("hum", 5));
    auto* plug = go->AddComponent<SoundPlug>();
    plug->src = source;
    plug->delayTime = 0.45f;
    go->SetActive(true);
    // Three frames of 0.1 s give at most 0.3 s, short of the 0.45 s delay. Six give about 0.6 s,
    // which is past it even if the first frame is not counted.
    tw.RunFrames(3);
    EXPECT_FALSE(source->isPlaying());
    tw.RunFrames(3);
    EXPECT_TRUE(source->isPlaying());
}

TEST(RandomSFX, PlaysOneOfItsClipsAtASlightlyRandomPitch) {
    TestWorld tw;
    const std::vector<std::shared_ptr<eng::AudioClip>> clips = {eng::AudioClip::Silence("a", 2),
                                                                 eng::AudioClip::Silence("b", 2)};
    // The two ends of the random range are tried: 0.0 must give the first clip at pitch 0.9, and
    // 1.0 the last clip at pitch 1.1. An index scaled from 1.0 must therefore not run past the end
    // of the list.
    for (double u : {0.0, 1.0}) {
        SCOPED_TRACE(u);
        auto* go = Inactive("Sfx");
        auto* source = go->AddComponent<eng::AudioSource>();
        source->playOnAwake = false;
        go->AddComponent<RandomSFX>()->clips = clips;
        // One value serves the clip choice and one the pitch. Both are equal, so the order of the
        // draws does not matter, and they are queued before activation so that they are ready
        // whenever the component draws.
        tw.random().Push(u);
        tw.random().Push(u);
        go->SetActive(true);
        tw.RunFrames(1);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip(), u == 0.0 ? clips[0] : clips[1]);
        EXPECT_FLOAT_EQ(source->pitch(), u == 0.0 ? 0.9f : 1.1f);
    }
}

// One object has clips but no source, the other a source but no clips. The first case passes
// simply by running through without a crash, as it has no source to inspect.
TEST(RandomSFX, DoesNothingWithoutClipsOrSource) {
    TestWorld tw;
    auto* bare = Inactive("Bare");
    bare->AddComponent<RandomSFX>()->clips = {eng::AudioClip::Silence("a", 2)};
    auto* empty = Inactive("Empty");
    auto* source = empty->AddComponent<eng::AudioSource>();
    empty->AddComponent<RandomSFX>();
    bare->SetActive(true);
    empty->SetActive(true);
    tw.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST(SoundGlobalRegister, KeepsTheFirstSourceOfAKeyAndForgetsAllWhenDestroyed) {
    TestWorld tw;
    // The register is created active and before the sources, because they can only enter
    // themselves while an instance exists.
    auto* registerObject = eng::GameObject::Create("Register");
    auto* reg = registerObject->AddComponent<SoundGlobalRegister>();
    EXPECT_EQ(SoundGlobalRegister::instance, reg);
    eng::AudioSource* sources[2] = {};
    // The loop variable is a reference to the array slot, so each new source is kept for the
    // comparison below.
    for (auto*& source : sources) {
        auto* go = Inactive("Source");
        source = go->AddComponent<eng::AudioSource>();
        auto* entry = go->AddComponent<SoundGlobalSource>();
        entry->keyId = "wind";
        entry->linkedSource = source;
        go->SetActive(true);
    }
    tw.RunFrames(1);
    ASSERT_EQ(reg->GlobalSoundRegister.size(), 1u);
    // Both sources used the key "wind". The later one must neither replace the first nor add a
    // second entry.
    EXPECT_EQ(reg->GlobalSoundRegister["wind"].get(), sources[0]);

    eng::Object::Destroy(registerObject);
    // The destruction is given a frame to take effect before the static instance is expected to be
    // cleared.
    tw.RunFrames(1);
    EXPECT_EQ(SoundGlobalRegister::instance, nullptr);
    auto* late = eng::GameObject::Create("Late")->AddComponent<SoundGlobalSource>();
    late->keyId = "rain";
    tw.RunFrames(1);  // starts without a register: nothing to enter
}

TEST(MetaAudioController, ThePointerSwellsTheLoopAndSpawnsWaves) {
    // Declared ahead of the TestWorld so that it outlives it, since the template callback holds a
    // reference to it. The callback runs for each spawned copy, which makes it a spawn counter.
    int waves = 0;
    TestWorld tw({.frameTime = 0.25f});
    eng::Resources::RegisterTemplate("Test/Wave", [&](eng::GameObject&) { ++waves; });
    auto* go = Inactive("Meta");
    go->transform()->SetPosition({1, 2, 3});
    auto* loop = go->AddComponent<eng::AudioSource>();
    auto* meta = go->AddComponent<MetaAudioController>();
    meta->loopingSFX = loop;
    meta->waveSfxPrefabs = {eng::Resources::LoadTemplate("Test/Wave")};
    go->SetActive(true);
    // The button is down from frame 2 and up again from frame 3, so the single press must yield
    // exactly one wave.
    tw.host().SetInputScript([](eng::InputState& input, long long frame) {
        if (frame == 2) input.MouseButton(0, true);
        if (frame == 3) input.MouseButton(0, false);
    });
    tw.RunFrames(8);
    EXPECT_EQ(waves, 1);
    // After the release the progress falls below zero, to -0.25, yet the loop's volume must read 0
    // and not a negative value.
    EXPECT_FLOAT_EQ(meta->globalProgress, -0.25f);
    EXPECT_FLOAT_EQ(loop->volume(), 0.0f);
}

TEST(MetaAudioController, ExplosionsUseTheBigOrSmallTemplates) {
    std::vector<std::string> spawned;
    TestWorld tw;
    eng::Resources::RegisterTemplate("Test/Big", [&](eng::GameObject&) { spawned.push_back("big"); });
    eng::Resources::RegisterTemplate("Test/Small", [&](eng::GameObject&) { spawned.push_back("small"); });
    auto* meta = eng::GameObject::Create("Meta")->AddComponent<MetaAudioController>();
    // Each list holds a single template, so whichever entry is picked, the result depends only on
    // the flag: true takes the big list, false the small one.
    meta->explosionSfxPregabs = {eng::Resources::LoadTemplate("Test/Big")};
    meta->smallExplosionSfxPregabs = {eng::Resources::LoadTemplate("Test/Small")};
    meta->EmitParticleExplosion({4, 0, 4}, true);
    meta->EmitParticleExplosion({4, 0, 4}, false);
    // No frame has run, so the templates must be spawned within the calls, in call order.
    EXPECT_EQ(spawned, (std::vector<std::string>{"big", "small"}));
}

}  // namespace

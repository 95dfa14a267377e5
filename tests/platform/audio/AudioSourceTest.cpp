/*
 * Runs audio sources in a test world against a mixer that records requests, and checks both what
 * the source reports and what the mixer was asked to do. The fixture writes short silent WAV
 * files, points the app's assets path at them and then creates the source, so clips load by path
 * as they would in a game. Tests then start playback, step frames where time matters, and compare
 * the source's state with the recorded events or the log. The event list covers the whole test, so
 * checks on a single step compare counts before and after it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// Writes a silent 16-bit mono WAV of `seconds` at 8 kHz.
void WriteWav(const std::filesystem::path& path, float seconds) {
    // Two bytes per sample: 0.5 s gives 4000 samples and 8000 data bytes. The cast drops any
    // fraction of a sample.
    const uint32_t rate = 8000, samples = static_cast<uint32_t>(rate * seconds), bytes = samples * 2;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    // Copies the value's bytes in host order. WAV fields are little-endian, so the header is right
    // only on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 36 for the rest of the header plus the
    // data, so 8036 for the 0.5 s clip.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), bytes);
}

// A world whose assets folder holds Sound/Beep (0.5 s) and Sound/Music/Theme (2 s).
class AudioFixture : public testing::Test {
protected:
    // Frames step 0.05 s, so run times are chosen clear of a clip's end and measured positions are
    // allowed about one frame of error.
    TestWorld tw{{.frameTime = 0.05f}};
    AudioSource* source = nullptr;
    void SetUp() override {
        auto assets = tw.dataDir() / "assets";
        WriteWav(assets / "Sound" / "Beep.wav", 0.5f);
        WriteWav(assets / "Sound" / "Music" / "Theme.wav", 2.0f);
        tw.world().app().assetsPath = assets;
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    }
    // The cast is unchecked: it holds only while the test world's audio system runs on a
    // NullAudioMixer.
    NullAudioMixer& mixer() { return static_cast<NullAudioMixer&>(World::Get().GetSystem<AudioSystem>().mixer()); }
    // Counts over every event since the fixture began, not since the last call.
    int Count(const std::string& what) {
        int n = 0;
        for (const auto& e : mixer().events()) n += e.what == what;
        return n;
    }
};

struct SourceCase {
    const char* name;
    const char* clip;
    bool loop;
    bool oneShot;
    bool mute;
    // Zero checks the state straight after the request, as the missing clips do.
    float runSeconds;
    bool playingAfter;
    int mixerPlays;
};
// cases print by name in test listings
inline void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }


class AudioSourceStates : public AudioFixture, public testing::WithParamInterface<SourceCase> {};

// Beep lasts 0.5 s, so 0.3 s falls inside it and 0.6 s past its end. The loop runs 3 s, six
// lengths, yet expects one play event: repeating must not start a new voice.
const SourceCase kSourceCases[] = {
    {"PlayingWhileTheClipLasts", "Beep", false, false, false, 0.3f, true, 1},
    {"StopsAtTheEndOfTheClip", "Beep", false, false, false, 0.6f, false, 1},
    {"LoopKeepsPlaying", "Beep", true, false, false, 3.0f, true, 1},
    {"OneShotPlaysOverNothing", "Beep", false, true, false, 0.3f, true, 1},
    {"OneShotEnds", "Beep", false, true, false, 0.6f, false, 1},
    {"MutedStillPlays", "Music/Theme", false, false, true, 1.0f, true, 1},
    {"MissingClipIsSilence", "Nowhere/Gone", false, false, false, 0.0f, false, 0},
    {"MissingOneShotIsSilence", "Nowhere/Gone", false, true, false, 0.0f, false, 0},
};

}  // namespace

TEST_P(AudioSourceStates, FollowTheClip) {
    const auto& c = GetParam();
    auto clip = AudioClip::Load(c.clip);
    source->set_loop(c.loop);
    source->set_mute(c.mute);
    if (c.oneShot) {
        source->PlayOneShot(clip);
    } else {
        source->set_clip(clip);
        source->Play();
    }
    tw.RunSeconds(c.runSeconds);
    EXPECT_EQ(source->isPlaying(), c.playingAfter);
    EXPECT_EQ(Count("play"), c.mixerPlays);
    // Muting doesn't skip the play request; it sends it at zero volume. The mixerPlays test keeps
    // front() away from cases that expect no events.
    if (c.mute && c.mixerPlays) { EXPECT_FLOAT_EQ(mixer().events().front().volume, 0.0f); }
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Sources, AudioSourceStates, testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioFixture, StopEndsTheClipAndEveryOneShot) {
    source->set_clip(AudioClip::Load("Music/Theme"));
    source->Play();
    source->PlayOneShot(AudioClip::Load("Beep"), 0.5f);
    source->PlayOneShot(AudioClip::Load("Sound/Beep"));
    EXPECT_EQ(source->oneShotCount(), 2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
    // One stop for the clip and one for each of the two one-shots. No frame runs in between, so no
    // voice has had time to end by itself.
    EXPECT_EQ(Count("stop"), 3);
}

TEST_F(AudioFixture, AMissingClipWarnsOncePerPath) {
    for (int i = 0; i < 3; ++i) {
        auto clip = AudioClip::Load("MenuEffect/NotThere");
        EXPECT_TRUE(clip->isSilence());
        source->PlayOneShot(clip);
    }
    AudioClip::Load("MenuEffect/AlsoNotThere");
    int warnings = 0;
    for (const auto& r : tw.log().Records())
        warnings += r.level == LogLevel::Warning && r.message.find("No sound clip") != std::string::npos;
    // Three loads of one path give one warning and the other path gives the second.
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(tw.log().Contains("\"MenuEffect/NotThere\"", LogLevel::Warning));
}

// Lookup ignores case, and the Sound folder and the extension may be left out. The name keeps the
// spelling asked for, "theme", though the file is Theme.wav.
TEST_F(AudioFixture, ClipsResolveUnderTheSoundFolderWithTheirLength) {
    auto a = AudioClip::Load("music/theme");
    auto b = AudioClip::Load("Sound/Music/Theme.wav");
    EXPECT_FALSE(a->isSilence());
    EXPECT_NEAR(a->length(), 2.0f, 1e-3);
    EXPECT_EQ(a->name(), "theme");
    EXPECT_EQ(a->file(), b->file());
}

TEST_F(AudioFixture, ADamagedClipPlaysAsSilenceWithAnError) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the clip is loaded.
    std::ofstream(tw.dataDir() / "assets" / "Sound" / "Broken.wav") << "RIFF nonsense";
    Resources::Refresh();
    auto clip = AudioClip::Load("Broken");
    EXPECT_TRUE(clip->isSilence());
    EXPECT_TRUE(tw.log().Contains("Cannot read the sound clip", LogLevel::Error));
}

TEST_F(AudioFixture, PlaybackKeepsRealTimeWhenTheGameIsPaused) {
    source->set_clip(AudioClip::Load("Beep"));
    source->Play();
    Time::SetTimeScale(0.0f);
    // With the time scale at zero, only real time can carry the 0.5 s clip past its end.
    tw.RunSeconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, PauseHoldsThePlaceAndDisablingStops) {
    source->set_clip(AudioClip::Load("Beep"));
    source->Play();
    tw.RunSeconds(0.2f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Longer than the 0.3 s the clip has left, so a pause that let the position run on would show.
    tw.RunSeconds(1.0f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 0.06f);

    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on an inactive object is refused with a warning rather than held until the object is
    // active again.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(tw.log().Contains("switched off", LogLevel::Warning));
}

TEST_F(AudioFixture, PlayOnAwakeStartsASourceThatHasAClip) {
    GameObject* go = GameObject::Create("jukebox");
    // Switched off first so that the clip and loop are in place before activation starts playback;
    // nothing here calls Play.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->set_clip(AudioClip::Load("Music/Theme"));
    s->set_loop(true);
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(mixer().events().back().loop);
}

// The mixer hears each voice at the source's volume times the voice's own scale, and is told of
// a voice's volume only when that changes: a source playing many one-shots, given the same volume
// before each new one (the battle's hit sounds), would otherwise re-tell it of every voice each time.
TEST_F(AudioFixture, EveryVoiceFollowsTheVolumeAndTheMixerHearsOnlyChanges) {
    struct Step {
        float set;
        float volume;    // what the source then holds
        int newVolumes;  // volume requests this step sends to the mixer
    };
    // Steps build on each other: each starts from the volume the one before left, so their order
    // matters.
    const Step kSteps[] = {
        {1.0f, 1.0f, 0},   // the volume it already has
        {0.5f, 0.5f, 4},   // the clip and the three one-shots
        {0.5f, 0.5f, 0},
        {-1.0f, 0.0f, 4},  // clamped to silence
        {0.0f, 0.0f, 0},   // the same silence
        {3.0f, 1.0f, 4},   // clamped to full
        {7.0f, 1.0f, 0},   // clamped to the full it has
    };
    const float kScales[] = {1.0f, 0.5f, 0.25f};
    source->set_clip(AudioClip::Load("Music/Theme"));
    source->set_loop(true);
    source->Play();
    // No frames run in this test, so the short one-shots stay alive beside the looping clip
    // through every step.
    for (float scale : kScales) source->PlayOneShot(AudioClip::Load("Beep"), scale);
    // the voice each play made and its scale, in the order they were made
    std::vector<std::pair<int, float>> voices;
    // The looping clip is played first and takes scale 1. The one-shots then find 1, 2 and 3
    // voices already listed, which picks scales 0, 1 and 2.
    for (const auto& e : mixer().events())
        if (e.what == "play") voices.emplace_back(e.voice, e.loop ? 1.0f : kScales[voices.size() - 1]);
    ASSERT_EQ(voices.size(), 4u);

    for (const Step& step : kSteps) {
        const int before = Count("volume");
        source->set_volume(step.set);
        EXPECT_FLOAT_EQ(source->volume(), step.volume) << "set " << step.set;
        EXPECT_EQ(Count("volume") - before, step.newVolumes) << "set " << step.set;
        for (const auto& [voice, scale] : voices) {
            // The last play or volume event for the voice wins; -1 fails the check if there was
            // none. At volume 0.5 the voice scaled 0.25 must be heard at 0.125.
            float heard = -1.0f;
            for (const auto& e : mixer().events())
                if (e.voice == voice && (e.what == "play" || e.what == "volume")) heard = e.volume;
            EXPECT_FLOAT_EQ(heard, step.volume * scale) << "voice " << voice << " after set " << step.set;
        }
    }
}

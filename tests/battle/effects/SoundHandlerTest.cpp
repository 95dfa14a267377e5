/*
 * Checks the static interface of SoundHandler: six one-shot sources used in turn, a pool of
 * looping sources, a single background music source, and a guard that refuses a name repeated too
 * soon. One-shots and loops are dropped while onSound is false or adsMute is true, whereas music
 * follows its own flag, onMusic. Time moves only through RunFrames, so the gaps between requests
 * are exact frame counts. The last tests cover the choice of hit sounds, their loading ahead, and
 * the stored preferences that set the two flags.
 */
#include "battle/effects/SoundHandler.h"

#include <gtest/gtest.h>

#include <set>

#include "screens/home/QV_SettingPage.h"
#include "data/profile/QV_PlayerPref.h"
#include "battle/effects/EffectsTestKit.h"
#include "support/TestWorld.h"

namespace {

using effects_test::GiveClip;
using testing_support::TestWorld;

// Which one-shot source holds each clip name, in source order.
std::vector<std::string> OneShotClips() {
    std::vector<std::string> names;
    // A source without a clip adds an empty string instead of being skipped, so an index in the
    // result is also the index of the source.
    for (auto* source : SoundHandler::Get().audioArray) names.push_back(source->clip() ? source->clip()->name() : "");
    return names;
}

TEST(SoundHandler, NothingButMusicPlaysWhileSoundIsOffOrAnAdvertRuns) {
    TestWorld tw;
    GiveClip("DoorOpenSound");
    GiveClip("BGM/Overworld", 10);
    SoundHandler::onSound = false;
    SoundHandler::Play3DSound("DoorOpenSound", 1.0f);
    // Sound is switched back on before the advert flag is set, so that each of the two flags is
    // shown to block on its own.
    SoundHandler::onSound = true;
    SoundHandler::adsMute = true;
    SoundHandler::Play3DSound("DoorOpenSound", 1.0f);
    EXPECT_EQ(SoundHandler::Play("DoorOpenSound", true, 1.0f), nullptr);
    SoundHandler::PlayBackgroundMusic("BGM/Overworld", 0.5f);
    EXPECT_EQ(SoundHandler::Get().played(), std::vector<std::string>{"BGM/Overworld"});
    EXPECT_EQ(SoundHandler::Get().count, 0) << "a dropped one-shot does not advance the rotation";
    EXPECT_TRUE(SoundHandler::backgourdMusic->isPlaying());

    SoundHandler::adsMute = false;
    // The dropped requests left count at 0, so the first accepted one-shot lands in source 0.
    SoundHandler::Play("DoorOpenSound", 1.0f);
    EXPECT_EQ(SoundHandler::Get().played().back(), "DoorOpenSound");
    EXPECT_TRUE(SoundHandler::Get().audioArray[0]->isPlaying());
}

TEST(SoundHandler, OneShotsTakeTheSixSourcesInTurnEvenForMissingClips) {
    TestWorld tw;
    for (int i = 0; i < 6; ++i) GiveClip("s" + std::to_string(i));
    SoundHandler::Play3DSound("s0", 1);
    SoundHandler::Play3DSound("NoSuchClip", 1);
    for (int i = 2; i < 6; ++i) SoundHandler::Play3DSound("s" + std::to_string(i), 0.5f);
    // The seventh request wraps round. s0 took source 0, the missing clip used up source 1 and
    // left it without a clip, s2 to s5 filled 2 to 5, and s1 now replaces s0 in source 0, leaving
    // count at 1.
    SoundHandler::Play3DSound("s1", 0.25f);
    EXPECT_EQ(OneShotClips(), (std::vector<std::string>{"s1", "", "s2", "s3", "s4", "s5"}));
    EXPECT_EQ(SoundHandler::Get().count, 1);
    EXPECT_FLOAT_EQ(SoundHandler::Get().audioArray[0]->volume(), 0.25f);
}

TEST(SoundHandler, OneShotsAreNeverHeldBackByTheRepeatGuard) {
    TestWorld tw;
    GiveClip("Coin_Pick_Sound");
    // No frame runs between these requests, so they share one moment; a guard on one-shots would
    // let only the first through.
    for (int i = 0; i < 3; ++i) SoundHandler::Play3DSound("Coin_Pick_Sound", 1);
    EXPECT_EQ(SoundHandler::Get().played().size(), 3u);
    EXPECT_EQ(SoundHandler::Get().count, 3);
}

TEST(SoundHandler, OnceATimeSkipsAClipStillPlayingOnTheLastSource) {
    TestWorld tw({.frameTime = 0.25f});
    GiveClip("QTE_Success", 0.6f);
    SoundHandler::Play3DSoundOnceATime("QTE_Success", 1);
    SoundHandler::Play3DSoundOnceATime("QTE_Success", 1);
    EXPECT_EQ(SoundHandler::Get().count, 1);
    // Three frames of 0.25 s make 0.75 s, longer than the 0.6 s clip, so the last source has
    // fallen silent and the same name is accepted again.
    tw.RunFrames(3);
    SoundHandler::Play3DSoundOnceATime("QTE_Success", 1);
    EXPECT_EQ(SoundHandler::Get().count, 2);
}

struct GuardCase {
    const char* label;
    // Picks which of the guard's two time limits applies; the one for 3D sounds is shorter.
    bool is3D;
    int framesBetween;  // frames of 1/64 s
    bool accepted;
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.label; }

class SoundHandlerGuard : public testing::TestWithParam<GuardCase> {};

TEST_P(SoundHandlerGuard, SecondRequestOfTheSameName) {
    const GuardCase& c = GetParam();
    TestWorld tw({.frameTime = 1.0f / 64.0f});
    tw.RunFrames(1);
    // The first request has to be accepted and recorded, or the second would have nothing to be
    // compared with.
    ASSERT_TRUE(SoundHandler::CheckSoundData("Roll1", c.is3D));
    tw.RunFrames(c.framesBetween);
    EXPECT_EQ(SoundHandler::CheckSoundData("Roll1", c.is3D), c.accepted);
}

// The rows sit on both sides of each limit. For 2D, 6/64 s (94 ms) is refused and 7/64 s (109 ms)
// accepted, around the 0.1 s limit; for 3D the change falls between 3/64 s (47 ms) and 4/64 s (63
// ms).
const GuardCase kGuardCases[] = {
    {"SameMoment2D", false, 0, false},
    {"After47ms2D", false, 3, false},
    {"After94ms2D", false, 6, false},
    {"After109ms2D", false, 7, true},
    {"After47ms3D", true, 3, false},
    {"After63ms3D", true, 4, true},
};

INSTANTIATE_TEST_SUITE_P(Gaps, SoundHandlerGuard, testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SoundHandler, TheRepeatGuardRestampsAndForgetsStaleOtherNames) {
    TestWorld tw({.frameTime = 1.0f / 64.0f});
    tw.RunFrames(1);
    ASSERT_TRUE(SoundHandler::CheckSoundData("a", false));
    tw.RunFrames(7);
    ASSERT_TRUE(SoundHandler::CheckSoundData("a", false));
    // Three frames after the second acceptance but ten after the first. Without the new stamp, the
    // age would be 156 ms and the next request would pass.
    tw.RunFrames(3);
    EXPECT_FALSE(SoundHandler::CheckSoundData("a", false)) << "the accepted request restamped the record";
    ASSERT_TRUE(SoundHandler::CheckSoundData("b", false));
    EXPECT_EQ(SoundHandler::soundDatas.size(), 2u) << "a is only 47 ms old";
    // By now a was last accepted ten frames ago (156 ms) and b seven frames ago (109 ms). Both are
    // past the limit, so accepting c clears them and leaves one record.
    tw.RunFrames(7);
    ASSERT_TRUE(SoundHandler::CheckSoundData("c", false));
    ASSERT_EQ(SoundHandler::soundDatas.size(), 1u);
    EXPECT_EQ(SoundHandler::soundDatas[0].soundName, "c");
}

TEST(SoundHandler, LoopingSoundsReuseAnIdleSourceAndDropTheOtherIdleOnes) {
    TestWorld tw({.frameTime = 1.0f / 64.0f});
    for (const char* name : {"Roll1", "Wind", "Rain"}) GiveClip(name, 2.0f);
    // Handles are kept instead of bare pointers because one of these sources is destroyed below: a
    // handle then tests false, while a bare pointer would dangle.
    eng::Handle<eng::AudioSource> roll = SoundHandler::Play("Roll1", true, 1);
    eng::Handle<eng::AudioSource> wind = SoundHandler::Play("Wind", true, 0.3f);
    ASSERT_TRUE(roll && wind);
    EXPECT_NE(roll.get(), wind.get());
    EXPECT_TRUE(roll->loop());
    EXPECT_FLOAT_EQ(wind->volume(), 0.3f);
    roll->Stop();
    wind->Stop();

    eng::AudioSource* rain = SoundHandler::Play("Rain", true, 1);
    EXPECT_EQ(rain, roll.get()) << "the first idle source is taken";
    EXPECT_TRUE(rain->isPlaying());
    // Destruction takes effect as the frame runs, so the handle is tested only afterwards.
    tw.RunFrames(1);
    EXPECT_FALSE(wind) << "the other idle source was destroyed";
    ASSERT_EQ(SoundHandler::audioSource.size(), 1u);
    EXPECT_EQ(SoundHandler::audioSource[0].get(), rain);
}

TEST(SoundHandler, ALoopingRequestIsRefusedForAMissingClipOrARepeat) {
    TestWorld tw({.frameTime = 1.0f / 64.0f});
    GiveClip("Roll1", 2.0f);
    EXPECT_EQ(SoundHandler::Play("NoSuchLoop", true, 1), nullptr);
    ASSERT_NE(SoundHandler::Play("Roll1", true, 1), nullptr);
    tw.RunFrames(3);
    EXPECT_EQ(SoundHandler::Play("Roll1", true, 1), nullptr);
    // Seven frames (109 ms) since the accepted request, but only four (63 ms) since the refused
    // one, so a refusal does not restamp the record. The first loop is still sounding, which shows
    // that the guard goes by elapsed time and not by whether the clip has ended.
    tw.RunFrames(4);
    EXPECT_NE(SoundHandler::Play("Roll1", true, 1), nullptr);
}

TEST(SoundHandler, TheCurrentTrackIsNotRestartedEvenAfterAStop) {
    TestWorld tw;
    GiveClip("BGM/Overworld", 30);
    GiveClip("BGM/CrystalCave", 30);
    SoundHandler::PlayBackgroundMusic("BGM/Overworld", 0.5f);
    // Asking for the current track changes nothing, so the list below holds the first name once.
    SoundHandler::PlayBackgroundMusic("BGM/Overworld", 0.5f);
    SoundHandler::PlayBackgroundMusic("BGM/CrystalCave", 0.7f);
    EXPECT_EQ(SoundHandler::Get().currentMusic(), "BGM/CrystalCave");
    EXPECT_EQ(SoundHandler::Get().played(), (std::vector<std::string>{"BGM/Overworld", "BGM/CrystalCave"}));
    auto& music = *SoundHandler::backgourdMusic;
    EXPECT_EQ(music.clip()->name(), "BGM/CrystalCave");
    EXPECT_FLOAT_EQ(music.volume(), 0.7f);
    EXPECT_TRUE(music.loop());

    SoundHandler::StopBackgroundMusic(true);
    EXPECT_TRUE(music.mute());
    // The name is still the current one after a stop, so this request does not start the track;
    // ResumeBGM is what restarts and unmutes it.
    SoundHandler::PlayBackgroundMusic("BGM/CrystalCave", 0.7f);
    EXPECT_FALSE(music.isPlaying());
    SoundHandler::ResumeBGM();
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(music.mute());
}

TEST(SoundHandler, WithMusicOffANewTrackIsSetButHeldMuted) {
    TestWorld tw;
    GiveClip("Home_BGM", 30);
    SoundHandler::onMusic = false;
    SoundHandler::PlayBackgroundMusic("Home_BGM", 0.8f);
    auto& music = *SoundHandler::backgourdMusic;
    EXPECT_EQ(music.clip()->name(), "Home_BGM");
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(music.mute());
    // onMusic is still false here, yet the track starts: ResumeBGM does not look at the flag, so a
    // caller that must respect it has to check first.
    SoundHandler::ResumeBGM();
    EXPECT_TRUE(music.isPlaying());
}

TEST(SoundHandler, AMissingTrackKeepsTheOldOneButTakesItsName) {
    TestWorld tw;
    GiveClip("BGM/Overworld", 30);
    SoundHandler::PlayBackgroundMusic("BGM/Overworld", 0.5f);
    SoundHandler::PlayBackgroundMusic("BGM/Missing", 0.5f);
    EXPECT_EQ(SoundHandler::cacheBackgroundMusic, "BGM/Missing");
    EXPECT_EQ(SoundHandler::backgourdMusic->clip()->name(), "BGM/Overworld");
    EXPECT_TRUE(SoundHandler::backgourdMusic->isPlaying());
}

TEST(SoundHandler, ASecondManagerRemovesItselfUntilTheFirstIsGone) {
    TestWorld tw;
    SoundHandler& first = SoundHandler::Get();
    auto* other = eng::GameObject::Create("Sound2");
    // A position away from the origin makes the reset visible. The same is done for the third
    // object, whose position is checked at the end.
    other->transform()->SetPosition({3, 4, 5});
    other->AddComponent<SoundHandler>();
    EXPECT_EQ(SoundHandler::instance, &first);
    eng::Handle<eng::GameObject> otherHandle = other;
    tw.RunFrames(1);
    EXPECT_FALSE(otherHandle);

    // Destroying the first manager must clear instance; otherwise the next one would take itself
    // for a second and be removed too.
    eng::Object::Destroy(first.gameObject());
    tw.RunFrames(1);
    EXPECT_EQ(SoundHandler::instance, nullptr);
    auto* next = eng::GameObject::Create("Sound3");
    next->transform()->SetPosition({3, 4, 5});
    auto* handler = next->AddComponent<SoundHandler>();
    EXPECT_EQ(SoundHandler::instance, handler);
    EXPECT_EQ(SoundHandler::soundGameObject.get(), next);
    EXPECT_EQ(SoundHandler::backgourdMusic.get(), handler->audioBgm);
    EXPECT_EQ(next->transform()->position(), eng::Vector3{});
}

TEST(SoundHandler, HitSoundsPickTheirNumberInRange) {
    TestWorld tw;
    for (int i = 0; i < 40; ++i) SoundHandler::PlaySlashHit();
    for (int i = 0; i < 20; ++i) SoundHandler::PlayMagicHit();
    // A set drops repeats and order, so the comparison demands each of the six names at least once
    // and no others. With too few blows, a variant might not come up.
    std::set<std::string> heard(SoundHandler::Get().played().begin(), SoundHandler::Get().played().end());
    EXPECT_EQ(heard, (std::set<std::string>{"Attack/Sword_Hit2", "Attack/Sword_Hit3", "Attack/Sword_Hit4",
                                            "Attack/Sword_Hit5", "Attack/Hit1", "Attack/Hit2"}));
}

// A room loads its hit sounds ahead, so the blows of its first frame read no file: every clip a
// blow plays is one loaded before, even once the loader has forgotten what it read.
TEST(SoundHandler, BlowsPlayTheHitSoundsLoadedAhead) {
    TestWorld tw;
    SoundHandler::LoadHitSounds();
    // Clips are compared by address, not by name, because a clip read from file again would have
    // the same name but be another object.
    std::set<const eng::AudioClip*> loaded;
    for (const auto& [path, clip] : SoundHandler::audioClipDict) {
        EXPECT_FALSE(clip->isSilence()) << path;
        loaded.insert(clip.get());
    }
    EXPECT_EQ(loaded.size(), 10u) << "four slash hits, two magic hits, four zombie deaths";
    eng::AudioClip::ClearCache();
    // Sixteen blows of each kind go round the six sources more than twice. The sources are checked
    // after each blow, since a later one replaces the clip. A source not yet used has no clip and
    // is passed over.
    for (auto blow : {SoundHandler::PlaySlashHit, SoundHandler::PlayMagicHit})
        for (int i = 0; i < 16; ++i) {
            blow();
            for (auto* source : SoundHandler::Get().audioArray) {
                if (!source->clip()) continue;
                EXPECT_TRUE(loaded.count(source->clip().get())) << source->clip()->name();
            }
        }
}

TEST(QVSettingPage, AppliesTheSoundPreferencesToTheSoundManager) {
    TestWorld tw;
    GiveClip("Home_BGM", 60);
    SoundHandler::PlayBackgroundMusic("Home_BGM", 0.5f);
    QV_PlayerPref::SetSoundOn(false);
    QV_PlayerPref::SetMusicOn(false);
    // Storing a preference does not reach the sound manager by itself; InitPrefSetting copies both
    // into the flags and stops or resumes the music.
    QV_SettingPage::InitPrefSetting();
    EXPECT_FALSE(SoundHandler::onSound);
    EXPECT_FALSE(SoundHandler::onMusic);
    EXPECT_FALSE(SoundHandler::backgourdMusic->isPlaying());
    SoundHandler::Play3DSound("DoorOpenSound", 1);
    EXPECT_EQ(SoundHandler::Get().played(), std::vector<std::string>{"Home_BGM"});

    // Only the music preference is turned back on. The track resumes without a new
    // PlayBackgroundMusic call because the music source kept its clip.
    QV_PlayerPref::SetMusicOn(true);
    QV_SettingPage::InitPrefSetting();
    EXPECT_TRUE(SoundHandler::backgourdMusic->isPlaying());
    EXPECT_FALSE(SoundHandler::backgourdMusic->mute());
}

}  // namespace

/*
 * Drives SoundLoader, which turns text from animation events into SoundHandler requests, and two
 * animator behaviours tied to a state. The text is a clip name, in some operations followed by "="
 * and a volume, and some operations put the loader's _path in front of it. Results are read from
 * SoundHandler::played(), except for BehaviourSoundLoader, which switches an AudioSource on and
 * off. TalkingRig builds the two-state animator used by the behaviour tests.
 */
#include "battle/effects/SoundLoader.h"

#include <gtest/gtest.h>

#include "battle/effects/SoundHandler.h"
#include "platform/anim/Animator.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

struct ParseCase {
    const char* label;
    const char* text;
    // When false, the test only checks that nothing was played, and name and volume are not read.
    bool plays;
    const char* name;
    float volume;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class SoundLoaderParse : public testing::TestWithParam<ParseCase> {};

TEST_P(SoundLoaderParse, PlaySoundByPathReadsNameAndVolume) {
    const ParseCase& c = GetParam();
    TestWorld tw;
    auto* loader = eng::GameObject::Create("Loader")->AddComponent<SoundLoader>();
    loader->______________PlaySoundByPath(c.text);
    const auto& handler = SoundHandler::Get();
    if (!c.plays) {
        EXPECT_TRUE(handler.played().empty());
        return;
    }
    ASSERT_EQ(handler.played(), std::vector<std::string>{c.name});
    EXPECT_FLOAT_EQ(handler.audioArray[0]->volume(), c.volume);
}

// The text is split at "=": the first piece is the name, the second the volume, which is 1 if
// there is no "=", and further pieces are ignored. The volume must be a whole, finite number,
// though spaces around it are allowed. A bad one drops the sound instead of falling back to 1, so
// "Swing=0.5x" plays nothing.
const ParseCase kParseCases[] = {
    {"BareName", "Attack/Hit1", true, "Attack/Hit1", 1},
    {"HalfVolume", "Attack/Hit1=0.5", true, "Attack/Hit1", 0.5f},
    {"SpacesAroundVolume", "Swing= 0.25 ", true, "Swing", 0.25f},
    {"ExtraPiecesIgnored", "Swing=0.3=loud", true, "Swing", 0.3f},
    {"WordForVolume", "Attack/Hit1=loud", false, "", 0},
    {"NumberThenWord", "Swing=0.5x", false, "", 0},
    {"NothingAfterEquals", "Swing=", false, "", 0},
    {"NotANumber", "Swing=nan", false, "", 0},
    {"Infinite", "Swing=inf", false, "", 0},
    {"Empty", "", false, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Specifications, SoundLoaderParse, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SoundLoader, AnimationEventsReachTheOperationsByName) {
    TestWorld tw;
    auto* go = eng::GameObject::Create("Loader");
    go->AddComponent<SoundLoader>();
    // SendMessage finds the operation by its exact name, underscores included, so renaming a
    // method breaks the events that call it. This one adds the default _path and cuts off the
    // volume: "Swing=0.5" is requested as "OrlenSound/Swing".
    go->SendMessage("______________2DPlaySound", std::string("Swing=0.5"));
    go->SendMessage("______________PlaySound", std::string("Swing"));
    go->SendMessage("______________2DPlaySoundWithPath", std::string("Coin_Pick_Sound"));
    go->SendMessage("______________PlaySoundWithPath", std::string("DoorOpenSound"));
    // This operation does not split its text, so the "=" stays part of the clip name.
    go->SendMessage("__PlaySound", std::string("Odd=name"));
    // Fixes the next random draw at 0.9, high enough to choose the second of the two hit sounds.
    tw.random().Push(0.9);
    go->SendMessage("_____PlayHitSound", {});
    go->SendMessage("BackgroundMusic", std::string("BGM/Boss"));
    EXPECT_EQ(SoundHandler::Get().played(),
              (std::vector<std::string>{"OrlenSound/Swing", "OrlenSound/Swing", "Coin_Pick_Sound", "DoorOpenSound",
                                        "Odd=name", "Attack/Hit2", "BGM/Boss"}));
    EXPECT_EQ(SoundHandler::cacheBackgroundMusic, "BGM/Boss");
}

TEST(SoundLoader, OperationsThatParseAreSilentWhileSoundIsOff) {
    TestWorld tw;
    auto* loader = eng::GameObject::Create("Loader")->AddComponent<SoundLoader>();
    loader->_path = "VeshiSound/";
    SoundHandler::onSound = false;
    // The text is valid, so the silence can only come from onSound; the same call is heard once
    // the flag is back on.
    loader->______________2DPlaySound("meow5");
    loader->______________PlaySoundByPath("meow5");
    loader->______________2DPlaySoundWithPath("meow5");
    EXPECT_TRUE(SoundHandler::Get().played().empty());
    SoundHandler::onSound = true;
    loader->______________2DPlaySound("meow5");
    EXPECT_EQ(SoundHandler::Get().played(), std::vector<std::string>{"VeshiSound/meow5"});
}

TEST(SoundLoader, PlaysOnePickWhenEnabledAndOnceMoreWhenStarted) {
    TestWorld tw;
    auto* go = eng::GameObject::Create("Loader");
    // The object is inactive while the component is added, so its fields can be filled before it
    // is enabled; otherwise the pick on enabling would see an empty list.
    go->SetActive(false);
    auto* loader = go->AddComponent<SoundLoader>();
    loader->DoOnly_2DPlaySound = true;
    loader->filePath = {"Voice/a", "Voice/b=0.5"};
    go->SetActive(true);
    // Enabling gives one pick and the start, which comes with the first frame, gives another: two
    // in all. Enabling again later adds one more, for three, because a component starts only once.
    tw.RunFrames(1);
    EXPECT_EQ(SoundHandler::Get().played().size(), 2u);
    go->SetActive(false);
    go->SetActive(true);
    tw.RunFrames(1);
    EXPECT_EQ(SoundHandler::Get().played().size(), 3u);
    for (const auto& name : SoundHandler::Get().played()) EXPECT_TRUE(name == "Voice/a" || name == "Voice/b") << name;
}

TEST(SoundLoader, AnEmptyPickListPlaysNothing) {
    TestWorld tw;
    auto* go = eng::GameObject::Create("Loader");
    go->SetActive(false);
    // filePath stays empty, so both the enabling and the start must check for that before picking
    // an entry.
    go->AddComponent<SoundLoader>()->DoOnly_2DPlaySound = true;
    go->SetActive(true);
    tw.RunFrames(1);
    EXPECT_TRUE(SoundHandler::Get().played().empty());
}

// An animator whose default state "Talk" carries the behaviour under test; "Go" leaves it.
struct TalkingRig {
    // Members are built in the order they are declared, so the world must come first: the object
    // below is created in it. It is also destroyed last.
    TestWorld tw;
    std::shared_ptr<eng::AnimatorController> controller = std::make_shared<eng::AnimatorController>("Talker");
    eng::GameObject* go = eng::GameObject::Create("Talker");

    // Builds the controller before the animator is added to the object. The first state added,
    // "Talk", is the default, and its transition names "Quiet" before that state exists. setup can
    // fill in the behaviour's fields and may be left empty.
    template <class T>
    eng::Animator* Attach(std::function<void(T&)> setup = {}) {
        controller->AddParameter("Go", eng::AnimatorControllerParameterType::Trigger);
        auto& layer = controller->AddLayer("Base Layer");
        layer.AddState("Talk", eng::AnimationClipData::Make("talk", 1, true)).AddBehaviour<T>(setup).AddTransition("Quiet").If("Go");
        layer.AddState("Quiet", eng::AnimationClipData::Make("quiet", 1, true));
        return go->AddComponent<eng::Animator>(controller);
    }
};

TEST(BehaviourSoundLoader, KeepsTheLoaderSourceOnWhileTheStateRuns) {
    TalkingRig rig;
    auto* loader = rig.go->AddComponent<SoundLoader>();
    auto* source = rig.go->AddComponent<eng::AudioSource>();
    // Switched off beforehand, so finding it on later proves that the behaviour did it.
    source->set_enabled(false);
    loader->audio = source;
    auto* animator = rig.Attach<BehaviourSoundLoader>();
    rig.tw.RunFrames(2);
    EXPECT_TRUE(source->enabled());
    animator->SetTrigger("Go");
    // The trigger is only acted on as frames run; leaving "Talk" then switches the source off.
    rig.tw.RunFrames(3);
    EXPECT_FALSE(source->enabled());
}

TEST(BehaviourSoundLoader, DoesNothingWithoutALoader) {
    TalkingRig rig;
    auto* animator = rig.Attach<BehaviourSoundLoader>();
    rig.tw.RunFrames(2);
    // Leaving the state is tried as well as entering it, since both look for the loader.
    animator->SetTrigger("Go");
    rig.tw.RunFrames(3);
    EXPECT_FALSE(rig.tw.log().Contains("BehaviourSoundLoader", eng::LogLevel::Error));
}

TEST(BehaviourPlaySound, PlaysItsSoundAsTheStateIsEntered) {
    TalkingRig rig;
    rig.Attach<BehaviourPlaySound>([](BehaviourPlaySound& b) { b.soundName = "VeshiSound/meow5"; });
    // Five frames pass inside the state, yet one request is expected: the sound belongs to the
    // entry and is not repeated each frame.
    rig.tw.RunFrames(5);
    EXPECT_EQ(SoundHandler::Get().played(), std::vector<std::string>{"VeshiSound/meow5"});
}

}  // namespace

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/audio/AudioMixer.h"

using namespace eng;

namespace {

// Runs played one after another in one headless process ask the null mixer for sounds without
// end; its record keeps the latest requests, of every kind, in the order they came.
TEST(NullAudioMixer, RecordKeepsOnlyTheLatestRequestsInOrder) {
    NullAudioMixer mixer;
    auto clip = AudioClip::Silence("Beep");
    const std::array<std::string, 4> kinds{"play", "stop", "pause", "volume"};
    constexpr std::size_t kExtra = 10;
    const std::size_t sent = NullAudioMixer::kKeptEvents + kExtra;
    for (std::size_t i = 0; i < sent; ++i) {
        const int n = static_cast<int>(i);
        switch (i % kinds.size()) {
            case 0: mixer.Play(*clip, 1.0f, 1.0f, false); break;
            case 1: mixer.Stop(n); break;
            case 2: mixer.SetPaused(n, true); break;
            default: mixer.SetVolume(n, 0.5f); break;
        }
    }
    const auto& events = mixer.events();
    ASSERT_EQ(events.size(), NullAudioMixer::kKeptEvents);
    for (std::size_t j = 0; j < events.size(); ++j) {
        const std::size_t request = j + kExtra;
        ASSERT_EQ(events[j].what, kinds[request % kinds.size()]) << "event " << j;
        if (events[j].what == "play") {
            EXPECT_EQ(events[j].clip, "Beep");
            // voices count the plays, the first one being voice 1
            EXPECT_EQ(events[j].voice, static_cast<int>(request / kinds.size()) + 1) << "event " << j;
        } else {
            EXPECT_EQ(events[j].voice, static_cast<int>(request)) << "event " << j;
        }
    }
    mixer.ClearEvents();
    mixer.Stop(7);
    ASSERT_EQ(mixer.events().size(), 1u);
    EXPECT_EQ(mixer.events().front().voice, 7);
}

}  // namespace

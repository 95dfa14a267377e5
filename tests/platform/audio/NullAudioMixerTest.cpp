#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/audio/AudioMixer.h"

using namespace eng;

namespace {

constexpr std::size_t kKept = NullAudioMixer::kKeptEvents;

// Runs played one after another in one headless process ask the null mixer for sounds without
// end; its record keeps the latest requests, of every kind, in the order they came, however many
// times the oldest have been dropped.
class NullAudioMixerRecord : public testing::TestWithParam<std::size_t> {};

TEST_P(NullAudioMixerRecord, KeepsOnlyTheLatestRequestsInOrder) {
    NullAudioMixer mixer;
    auto clip = AudioClip::Silence("Beep");
    const std::array<std::string, 4> kinds{"play", "stop", "pause", "volume"};
    const std::size_t sent = GetParam();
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
    ASSERT_EQ(events.size(), std::min(sent, kKept));
    const std::size_t dropped = sent - events.size();
    std::size_t j = 0;
    for (const auto& event : events) {
        const std::size_t request = j + dropped;
        ASSERT_EQ(event.what, kinds[request % kinds.size()]) << "event " << j;
        if (event.what == "play") {
            EXPECT_EQ(event.clip, "Beep");
            // voices count the plays, the first one being voice 1
            EXPECT_EQ(event.voice, static_cast<int>(request / kinds.size()) + 1) << "event " << j;
        } else {
            EXPECT_EQ(event.voice, static_cast<int>(request)) << "event " << j;
        }
        ++j;
    }
    mixer.ClearEvents();
    mixer.Stop(7);
    ASSERT_EQ(mixer.events().size(), 1u);
    EXPECT_EQ(mixer.events().front().voice, 7);
}

// none, short of full, exactly full, one over, and several times over (the oldest dropped again
// and again, past any wrap of the storage)
INSTANTIATE_TEST_SUITE_P(Counts, NullAudioMixerRecord,
                         testing::Values(std::size_t{0}, std::size_t{5}, kKept, kKept + 1, kKept + 10,
                                         3 * kKept + 7));

}  // namespace

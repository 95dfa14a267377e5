// The record of what a tour entered: scenes as they load, the templates of pages and popups as
// they are instantiated (and no other), mode handlers as they wake, each run's booking from the
// wake to the next coming home.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/session/ModeHandlers.h"
#include "boot/autoplay/TourRecord.h"
#include "data/types/SceneNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"

namespace {

using autoplay::EntryKind;

constexpr const char* kPage = "QVProject/RecordProbe/QV_ProbePage";
constexpr const char* kUnit = "Prefabs/RecordProbe/ProbeUnit";

// Registering enters nothing by itself: the page, the unit and the mode handler come up only when
// the room's callback runs on load. The templates have empty builders, so only their paths tell
// the page from the unit.
void RegisterProbes() {
    eng::Resources::RegisterTemplate(kPage, [](eng::GameObject&) {});
    eng::Resources::RegisterTemplate(kUnit, [](eng::GameObject&) {});
    eng::SceneManager::Register("RecordProbeRoom", [] {
        eng::Resources::Instantiate(kPage, {}, eng::Quaternion::identity());
        eng::Resources::Instantiate(kUnit, {}, eng::Quaternion::identity());
        mode_handlers::TellStarted("ProbeModeHandler");
    });
    // Registered but never loaded, like the handler that never starts below: these are the names
    // the list of missing entries has to show.
    eng::SceneManager::Register("RecordProbeUnvisited", [] {});
    eng::SceneManager::Register(kHomeSceneName, [] {});
    mode_handlers::Register("ProbeModeHandler");
    mode_handlers::Register("ProbeModeNeverStarted");
}

TEST(TourRecord, EntersWhatLoadsWakesAndIsInstantiatedAndListsWhatWasNot) {
    testing_support::TestWorld tw;
    RegisterProbes();
    // The record has to exist before the room loads, since the page and the handler come up during
    // that load.
    autoplay::TourRecord record;
    eng::SceneManager::LoadScene("RecordProbeRoom");
    tw.RunFrames(2);
    const autoplay::Entered& entered = record.entered();
    EXPECT_TRUE(entered.Has(EntryKind::Scene, "RecordProbeRoom"));
    EXPECT_TRUE(entered.Has(EntryKind::Template, kPage));
    EXPECT_TRUE(entered.Has(EntryKind::Template, "qvproject/recordprobe/qv_probepage")) << "paths fold case";
    EXPECT_FALSE(entered.Has(EntryKind::Template, kUnit)) << "a battle unit is no page";
    EXPECT_TRUE(entered.Has(EntryKind::Mode, "ProbeModeHandler"));

    // Each row pairs a name that was entered with one that was registered and left out. The
    // template row has no second name because the only other probe template is the unit, which
    // does not count as a page.
    const struct {
        EntryKind kind;
        const char* entered;
        const char* missing;
    } cases[] = {
        {EntryKind::Scene, "RecordProbeRoom", "RecordProbeUnvisited"},
        {EntryKind::Template, kPage, nullptr},
        {EntryKind::Mode, "ProbeModeHandler", "ProbeModeNeverStarted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(autoplay::KindName(c.kind));
        const std::vector<std::string> registered = autoplay::Registered(c.kind);
        // Names are searched for and the lists are not compared whole, so whatever else is
        // registered does not disturb the test.
        EXPECT_NE(std::find(registered.begin(), registered.end(), c.entered), registered.end());
        const std::vector<std::string> missing = autoplay::NotEntered(entered, c.kind);
        EXPECT_EQ(std::find(missing.begin(), missing.end(), c.entered), missing.end());
        if (c.missing) {
            EXPECT_NE(std::find(missing.begin(), missing.end(), c.missing), missing.end());
        }
    }
    // The unit was registered and instantiated just as the page was, yet it must be absent from
    // the registered list too, not only from what was entered.
    const std::vector<std::string> templates = autoplay::Registered(EntryKind::Template);
    EXPECT_EQ(std::find(templates.begin(), templates.end(), kUnit), templates.end());
}

TEST(TourRecord, ARunLastsFromItsHandlerWakingToTheNextComingHome) {
    testing_support::TestWorld tw;
    RegisterProbes();
    autoplay::TourRecord record;
    eng::SceneManager::LoadScene("RecordProbeRoom");
    tw.RunFrames(2);
    // The handler's wake alone opens the run, and it stays open while the room is up, so home is
    // still false here.
    ASSERT_EQ(record.runs().size(), 1u);
    EXPECT_EQ(record.runs()[0].mode, "ProbeModeHandler");
    EXPECT_FALSE(record.runs()[0].home);
    eng::SceneManager::LoadScene(kHomeSceneName);
    tw.RunFrames(2);
    // Coming home closes the open run in place: the count stays 1 and the same entry turns to
    // home. The home scene's callback is empty, so loading the scene is itself what ends the run.
    ASSERT_EQ(record.runs().size(), 1u);
    EXPECT_TRUE(record.runs()[0].home);
}

}  // namespace

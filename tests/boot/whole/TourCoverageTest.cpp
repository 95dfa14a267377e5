// Every tour of the table played headless, each from its own fresh profile, and what they
// entered together held against what the game registers: every scene, page and popup template
// and mode handler entered by at least one tour; what the game itself never opens is started by
// the tour its entry names.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/session/ModeHandlers.h"
#include "boot/autoplay/TourRecord.h"
#include "boot/autoplay/Tours.h"
#include "boot/startup/StartUpScenes.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "support/TestWorld.h"
#include "support/TourPlay.h"

namespace {

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

constexpr autoplay::EntryKind kKinds[] = {autoplay::EntryKind::Scene, autoplay::EntryKind::Template,
                                          autoplay::EntryKind::Mode};

bool IsRegistered(autoplay::EntryKind kind, const std::string& name) {
    switch (kind) {
        case autoplay::EntryKind::Scene: return eng::SceneManager::IsRegistered(name);
        case autoplay::EntryKind::Template: return static_cast<bool>(eng::Resources::LoadTemplate(name));
        case autoplay::EntryKind::Mode: {
            const std::vector<std::string> modes = mode_handlers::Registered();
            return std::find(modes.begin(), modes.end(), name) != modes.end();
        }
    }
    return false;
}

// What the game opens but no tour reaches yet, each with why; the count leaves them out. A tour
// that comes to reach one needs no change here.
struct NotYetToured {
    const char* name;
    const char* why;
};
const std::vector<NotYetToured> kNotYetToured = {};

bool NotYet(const std::string& name) {
    return std::any_of(kNotYetToured.begin(), kNotYetToured.end(), [&](const NotYetToured& n) { return name == n.name; });
}

TEST(TourCoverage, EveryRegisteredSceneTemplateAndModeHandlerIsEnteredByATour) {
    autoplay::Entered all;
    for (const std::string& name : autoplay::TourNames()) {
        SCOPED_TRACE("the tour " + name);
        testing_support::TestWorld tw({.seed = 1, .frameTime = 0.02f});
        autoplay::TourRecord record;
        testing_support::PlayTourReachingEveryGoal(tw, name, &record);
        all.Add(record.entered());
    }
    for (autoplay::EntryKind kind : kKinds) {
        SCOPED_TRACE(autoplay::KindName(kind));
        const std::vector<std::string> registered = autoplay::Registered(kind);
        EXPECT_FALSE(registered.empty()) << "the registry is read, not empty";
        std::vector<std::string> missing = autoplay::NotEntered(all, kind);
        std::erase_if(missing, NotYet);
        EXPECT_TRUE(missing.empty()) << "no tour entered: " << Join(missing);
    }
    // a handler that woke in a tour but is not listed would escape the count
    std::vector<std::string> unlisted;
    for (const std::string& mode : all.of[static_cast<int>(autoplay::EntryKind::Mode)])
        if (!IsRegistered(autoplay::EntryKind::Mode, mode)) unlisted.push_back(mode);
    EXPECT_TRUE(unlisted.empty()) << "mode handlers woke that their files do not list in the registry: "
                                  << Join(unlisted);
}

TEST(TourCoverage, WhatTheGameNeverOpensSaysWhyAndNamesATourOfTheTable) {
    testing_support::TestWorld tw;
    RegisterStartUpScenes();
    const std::vector<std::string> tours = autoplay::TourNames();
    for (const autoplay::NeverOpened& entry : autoplay::NeverOpenedByTheGame()) {
        SCOPED_TRACE(entry.name);
        EXPECT_GT(std::string(entry.reason).size(), 20u) << "a reason, in words";
        // a part of the game not built into this program is skipped until it is
        if (!IsRegistered(entry.kind, entry.name)) continue;
        EXPECT_NE(std::find(tours.begin(), tours.end(), entry.tour), tours.end())
            << "the tour " << entry.tour << " that starts it is not in the table";
    }
}

}  // namespace

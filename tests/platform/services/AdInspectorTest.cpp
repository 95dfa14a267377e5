/*
 * Drives the ad inspector panel over an AdService and checks both the lines the panel reports and
 * the text that reaches its scene object. The requests are made on the service before the panel
 * opens, and a frame runs before the text is read. The second test follows the panel's life: a
 * repeated opening shares one panel, closing it runs one callback, and a new panel can be opened
 * afterwards.
 */
#include "platform/services/AdInspector.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/services/AdService.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

using namespace eng;
using testing_support::TestWorld;

namespace {
// Looks the list up by its scene path; a missing object gives a text that no case expects, so the
// check fails instead of dereferencing null.
std::string ListText() {
    GameObject* requests = GameObject::Find("AdInspector/Sheet/Requests");
    return requests ? requests->GetComponent<Text>()->text() : std::string("(no list)");
}
}  // namespace

TEST(AdInspector, ListsTheRequestsAndTheirOutcomes) {
    struct Case {
        const char* name;
        AdMode mode;
        int requests;
        std::vector<std::string> lines;  // the first and the last shown
    };
    const Case cases[] = {
        {"none yet", AdMode::Succeed, 0, {}},
        {"watched", AdMode::Succeed, 2, {"1. rewarded, kind 7: rewarded", "2. rewarded, kind 8: rewarded"}},
        {"none ready", AdMode::NoneReady, 1, {"1. rewarded, kind 7: not ready", "1. rewarded, kind 7: not ready"}},
        {"older ones scroll away", AdMode::Fail, 20, {"5. rewarded, kind 11: failed", "20. rewarded, kind 26: failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld tw;
        AdService ads;
        ads.SetMode(c.mode);
        // Kinds count up from 7, so request n has kind 6 + n: of 20 requests, the 5th (kind 11) is
        // the oldest still listed and the 20th (kind 26) the newest.
        for (int i = 0; i < c.requests; ++i) ads.ShowRewarded(7 + i, [](bool) {});
        AdInspector* inspector = AdInspector::Open(ads, [] {});
        tw.RunFrames(1);
        if (c.lines.empty()) {
            EXPECT_TRUE(inspector->Lines().empty());
            EXPECT_EQ(ListText(), "No ad requests yet");
            continue;
        }
        // An assertion, since front() and back() need a vector that is not empty.
        ASSERT_EQ(inspector->Lines().size(), static_cast<size_t>(std::min(c.requests, AdInspector::kMaxLines)));
        EXPECT_EQ(inspector->Lines().front(), c.lines.front());
        EXPECT_EQ(inspector->Lines().back(), c.lines.back());
        EXPECT_NE(ListText().find(c.lines.back()), std::string::npos);
    }
}

TEST(AdInspector, OneGoesAtATimeAndItsButtonClosesIt) {
    TestWorld tw;
    AdService ads;
    int firstClosed = 0, secondClosed = 0;
    AdInspector* first = AdInspector::Open(ads, [&] { ++firstClosed; });
    AdInspector* second = AdInspector::Open(ads, [&] { ++secondClosed; });
    EXPECT_EQ(first, second) << "a second opening keeps the panel";
    second->closeButton()->Press();
    second->Close();  // a second close does nothing more
    tw.RunFrames(1);
    // The second opening returned the same panel but its callback took the first one's place, so
    // only secondClosed counts.
    EXPECT_EQ(firstClosed, 0);
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(AdInspector::Current(), nullptr);
    EXPECT_EQ(GameObject::Find("AdInspector"), nullptr);
    EXPECT_NE(AdInspector::Open(ads, [] {}), nullptr) << "it opens again afterwards";
}

/*
 * Checks which enter, stay and exit events a ContactTracker reports, in what order and with which
 * contact points. Step plays one physics step: it feeds in a list of touches and turns the events
 * that come out into lines of text. Each case runs two steps on one tracker, because stays and
 * exits depend on what the step before left behind.
 */
#include "platform/physics/ContactTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::detail::ContactTracker;
using eng::detail::PairEvent;
using eng::detail::PairKind;

// The tracker orders the two sides of a pair by this id.
struct Thing {
    int id;
    int GetInstanceID() const { return id; }
};

// A contact that remembers its points by name; flipping marks each one.
struct Marks {
    std::vector<std::string> points;
    void Merge(const Marks& other) { points.insert(points.end(), other.points.begin(), other.points.end()); }
    Marks Flipped() const {
        Marks out;
        for (const auto& p : points) out.points.push_back(p + "'");
        return out;
    }
};

using Tracker = ContactTracker<Thing, Marks>;

struct Touch {
    int a, b;
    PairKind kind;
    const char* point;
};

// "enter 1<-2 [p q']": the side told, the other side, and the pair's points as that pair holds them
std::vector<std::string> Step(Tracker& tracker, std::vector<Thing>& things, const std::vector<Touch>& touches) {
    // The order is fixed: open the step, report its touches, then finish, which compares them with
    // the pairs of the step before and calls back once per event and side.
    tracker.BeginStep();
    for (const Touch& t : touches)
        tracker.Touch(&things[t.a], &things[t.b], t.kind, Marks{{t.point}});
    std::vector<std::string> out;
    tracker.FinishStep([&](PairEvent e, const Tracker::Pair& pair, int side) {
        std::string line = e == PairEvent::Enter ? "enter " : e == PairEvent::Stay ? "stay " : "exit ";
        // side is the index of the one being told, 0 or 1, so 1 - side is the other.
        line += std::to_string(pair.side[side]->id) + "<-" + std::to_string(pair.side[1 - side]->id) + " [";
        for (size_t i = 0; i < pair.contact.points.size(); ++i) line += (i ? " " : "") + pair.contact.points[i];
        out.push_back(line + "]");
    });
    return out;
}

TEST(ContactTracker, EventsFollowThePairsIdsAndMergeATouchesPointsInTheOrderTheyCame) {
    struct Case {
        const char* name;
        std::vector<Touch> first, second;
        std::vector<std::string> firstEvents, secondEvents;
    };
    const auto C = PairKind::Collision;
    const auto T = PairKind::Trigger;
    // Points are held as seen from the lower id. Touching (2, 1) with p flips it to p', (1, 2)
    // with q keeps q, and both sides are then told [p' q r']. A collision that goes on reports
    // nothing, while a trigger gets a stay in each step, the first included. An exit carries the
    // points of the last step in which the pair touched.
    const std::vector<Case> cases = {
        {"pairs come out by ids, whatever order they were touched in",
         {{3, 4, C, "x"}, {1, 2, C, "y"}},
         {},
         {"enter 1<-2 [y]", "enter 2<-1 [y]", "enter 3<-4 [x]", "enter 4<-3 [x]"},
         {"exit 1<-2 [y]", "exit 2<-1 [y]", "exit 3<-4 [x]", "exit 4<-3 [x]"}},
        {"one pair touched three times, twice from its higher side: one set, oriented, in arrival order",
         {{2, 1, C, "p"}, {1, 2, C, "q"}, {2, 1, C, "r"}},
         {{1, 2, C, "s"}},
         {"enter 1<-2 [p' q r']", "enter 2<-1 [p' q r']"},
         {}},
        {"the first touch's kind is the pair's kind; a trigger stays from its first step on",
         {{1, 2, T, "t"}, {1, 2, C, "u"}},
         {{1, 2, T, "v"}},
         {"enter 1<-2 [t u]", "enter 2<-1 [t u]", "stay 1<-2 [t u]", "stay 2<-1 [t u]"},
         {"stay 1<-2 [v]", "stay 2<-1 [v]"}},
        {"a pair that changes kind ends and begins again",
         {{1, 2, C, "a"}},
         {{1, 2, T, "b"}},
         {"enter 1<-2 [a]", "enter 2<-1 [a]"},
         {"exit 1<-2 [a]", "exit 2<-1 [a]", "enter 1<-2 [b]", "enter 2<-1 [b]", "stay 1<-2 [b]", "stay 2<-1 [b]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids equal indices, so the numbers in a Touch serve as both. The things have to stay in
        // place through both steps, since an exit reads a thing touched in the step before.
        std::vector<Thing> things{{0}, {1}, {2}, {3}, {4}};
        Tracker tracker;
        EXPECT_EQ(Step(tracker, things, c.first), c.firstEvents);
        EXPECT_EQ(Step(tracker, things, c.second), c.secondEvents);
    }
}

}  // namespace

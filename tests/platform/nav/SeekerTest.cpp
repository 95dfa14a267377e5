/*
 * Checks the life of a path request: asked through a seeker, queued in the navigation system, and
 * answered by callback while a frame runs. A seeker has at most one request waiting, so a newer
 * one takes the older one's place. A request waits as long as there is no mesh, and is dropped
 * when its seeker is destroyed, disabled or told to cancel. Where an agent sits on the same
 * object, the request also sends it on its way.
 */
#include "platform/nav/Seeker.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "NavTestRoom.h"
#include "platform/nav/AIPath.h"
#include "platform/nav/NavigationSystem.h"
#include "support/TestWorld.h"

using namespace eng;
using namespace navtest;
using testing_support::TestWorld;

namespace {

// Counts the calls instead of noting that one came, so a repeated answer shows too. A frame of -1
// means not answered yet.
struct Answer {
    int calls = 0;
    long long frame = -1;
    NavPath path;
};

// Asks its seeker for a path from its Update, as the enemy and pet controllers do.
class Asker final : public Behaviour {
public:
    Vector3 to;
    // Owned by the test; it must outlive any request made with it.
    Answer* answer = nullptr;
    bool ask = true;

protected:
    void Update() override {
        if (!ask) return;
        ask = false;
        // Copied to a local so that the callback captures the plain pointer and doesn't reach back
        // into this component when it runs.
        Answer* out = answer;
        GetComponent<Seeker>()->StartPath(transform()->position(), to, [out](const NavPath& p) {
            ++out->calls;
            out->frame = Time::frameCount();
            out->path = p;
        });
    }
};

class SeekerTest : public ::testing::Test {
protected:
    Answer answer;  // written by callbacks until the world is gone
    TestWorld tw;
    NavigationSystem& nav = World::Get().GetSystem<NavigationSystem>();

    Seeker* MakeSeeker(Vector3 at) {
        GameObject* go = GameObject::Create("seeker");
        go->transform()->SetPosition(at);
        return go->AddComponent<Seeker>();
    }
    // The callback writes into the fixture's one answer, so seekers sharing it add to the same
    // count.
    Seeker::PathCallback Record() {
        return [this](const NavPath& p) {
            ++answer.calls;
            answer.frame = Time::frameCount();
            answer.path = p;
        };
    }
};

}  // namespace

TEST_F(SeekerTest, AnswerComesInTheSameFrameWithAPathEndingAtTheTarget) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    Seeker* seeker = MakeSeeker({0, 0, -5});
    auto* asker = seeker->gameObject()->AddComponent<Asker>();
    asker->to = {2, 0, 5};
    asker->answer = &answer;
    // This single frame covers both the Update that asks and the answer to it.
    tw.RunFrames(1);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.frame, Time::frameCount()) << "asked in Update, answered in the same frame";
    EXPECT_EQ(answer.path.status, NavPathStatus::Complete);
    // The wall lies between the two points, so there must be a turn between start and end.
    ASSERT_GE(answer.path.corners.size(), 3u);
    EXPECT_LT(Flat(answer.path.corners.back(), {2, 0, 5}), 0.1f);
    EXPECT_LT(Flat(answer.path.corners.front(), {0, 0, -5}), 0.1f);
    EXPECT_TRUE(seeker->IsDone());
    EXPECT_EQ(seeker->lastPath().corners.size(), answer.path.corners.size());
    // Further frames must not deliver the same answer again.
    tw.RunFrames(3);
    EXPECT_EQ(answer.calls, 1);
}

TEST_F(SeekerTest, TheAgentBesideItFollowsThePathAndCountsTheRequest) {
    ASSERT_TRUE(nav.Build(RoomWithWall()));
    Seeker* seeker = MakeSeeker({0, 0, -5});
    auto* agent = seeker->gameObject()->AddComponent<AIPath>();
    tw.RunFrames(5);
    ASSERT_EQ(agent->seeker(), seeker);
    // The agent was given neither target nor destination; only this request can set it walking.
    seeker->StartPath({0, 0, -5}, {0, 0, 5}, Record());
    // Checked before another frame runs: the time is stamped by the request itself, not by its
    // answer.
    EXPECT_FLOAT_EQ(agent->lastRepath, Time::time()) << "a seeker request is the agent's repath";
    ASSERT_TRUE(tw.RunUntil([&] { return agent->reachedEndOfPath; }, 1500));
    EXPECT_EQ(answer.calls, 1);
    EXPECT_LT(Flat(agent->transform()->position(), {0, 0, 5}), 0.3f);
}

TEST_F(SeekerTest, ARequestWaitsForTheMesh) {
    Seeker* seeker = MakeSeeker({-5, 0, 0});
    seeker->StartPath({-5, 0, 0}, {5, 0, 0}, Record());
    tw.RunFrames(10);
    // Without a mesh the request is neither failed nor answered; it stays open until the build
    // below.
    EXPECT_EQ(answer.calls, 0);
    EXPECT_FALSE(seeker->IsDone());
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    tw.RunFrames(1);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_EQ(answer.path.status, NavPathStatus::Complete);
}

TEST_F(SeekerTest, ANewerRequestReplacesOneNotYetAnswered) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    Seeker* seeker = MakeSeeker({0, 0, 0});
    int firstCalls = 0;
    seeker->StartPath({0, 0, 0}, {5, 0, 0}, [&](const NavPath&) { ++firstCalls; });
    seeker->StartPath({0, 0, 0}, {-5, 0, 0}, Record());
    // Two requests from one seeker leave one waiting, and the callback of the first is never run.
    EXPECT_EQ(nav.pendingPathRequests(), 1);
    tw.RunFrames(1);
    EXPECT_EQ(firstCalls, 0);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_LT(Flat(answer.path.corners.back(), {-5, 0, 0}), 0.1f);
}

// All three requests are waiting when their seekers drop out, each in a different way. They share
// one answer, so a call from any of them would show in the count.
TEST_F(SeekerTest, NoAnswerReachesASeekerThatIsGoneOrOff) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    Seeker* destroyed = MakeSeeker({0, 0, 0});
    Seeker* disabled = MakeSeeker({1, 0, 0});
    Seeker* cancelled = MakeSeeker({2, 0, 0});
    destroyed->StartPath({0, 0, 0}, {5, 0, 0}, Record());
    disabled->StartPath({1, 0, 0}, {5, 0, 0}, Record());
    cancelled->StartPath({2, 0, 0}, {5, 0, 0}, Record());
    Object::Destroy(destroyed->gameObject());
    disabled->gameObject()->SetActive(false);
    cancelled->CancelCurrentPathRequest();
    tw.RunFrames(2);
    EXPECT_EQ(answer.calls, 0);
    EXPECT_EQ(nav.pendingPathRequests(), 0);
}

TEST_F(SeekerTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    // The throwing request is made first; the error must not keep the second from its answer.
    MakeSeeker({0, 0, 0})->StartPath({0, 0, 0}, {5, 0, 0}, [](const NavPath&) { throw std::runtime_error("boom"); });
    MakeSeeker({1, 0, 0})->StartPath({1, 0, 0}, {5, 0, 0}, Record());
    tw.RunFrames(1);
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(tw.log().Contains("boom", LogLevel::Error));
}

TEST_F(SeekerTest, AnInactiveSeekerRefusesARequestWithAWarning) {
    ASSERT_TRUE(nav.Build(EmptyRoom()));
    Seeker* seeker = MakeSeeker({0, 0, 0});
    // Switched off before it asks, so nothing is queued at all. In the test above the seekers go
    // off with a request already waiting.
    seeker->set_enabled(false);
    seeker->StartPath({0, 0, 0}, {5, 0, 0}, Record());
    EXPECT_EQ(nav.pendingPathRequests(), 0);
    EXPECT_TRUE(tw.log().Contains("inactive", LogLevel::Warning));
}

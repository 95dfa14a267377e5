// The open exit portal's swirl: shown when the portal opens, turning while it stands open, gone
// when it closes, and made once however often the portal opens.
#include "battle/effects/PortalSwirl.h"

#include <gtest/gtest.h>

#include "battle/session/QV_TeleportMaster.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

TEST(PortalSwirl, ShowsWhileThePortalIsOpenTurnsAndIsMadeOnce) {
    TestWorld tw;
    eng::GameObject* door = eng::GameObject::Create("Door");
    // The door stands away from the world origin in z only, so the swirl's world height, checked
    // later, comes from the swirl itself and not from its parent.
    door->transform()->SetPosition({0, 0, 12});
    auto* portal = eng::GameObject::Create("Portal", door->transform())->AddComponent<QV_Teleport>();
    // Closing the portal before the first look fixes the starting state: nothing has opened yet,
    // so Of must return null instead of a hidden swirl.
    portal->HideTeleport();
    EXPECT_EQ(PortalSwirl::Of(*portal->gameObject()), nullptr) << "a closed portal has nothing to show";

    portal->ShowTeleport();
    PortalSwirl* swirl = PortalSwirl::Of(*portal->gameObject());
    ASSERT_NE(swirl, nullptr);
    EXPECT_TRUE(swirl->gameObject()->activeInHierarchy());
    const auto arms = swirl->gameObject()->GetComponentsInChildren<eng::LineRenderer>();
    ASSERT_EQ(arms.size(), static_cast<size_t>(PortalSwirl::kArms));
    for (eng::LineRenderer* arm : arms) {
        ASSERT_EQ(arm->positionCount(), PortalSwirl::kArmPoints);
        // from the centre out to the rim, inside the door's opening
        EXPECT_NEAR(arm->GetPosition(0).magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR(arm->GetPosition(PortalSwirl::kArmPoints - 1).magnitude(), PortalSwirl::kRadius, 1e-3f);
    }
    EXPECT_NEAR(swirl->transform()->position().y, PortalSwirl::kCentreHeight, 1e-4f);

    // The arm's tip is taken in world space, so a turn of the transform shows up even if the
    // line's local points stay the same.
    const eng::Vector3 tipBefore = arms[0]->transform()->TransformPoint(arms[0]->GetPosition(PortalSwirl::kArmPoints - 1));
    tw.RunSeconds(0.5f);
    // Half a second should give half of kTurnDegreesPerSecond; the 2 degree margin leaves room for
    // time being cut into whole frames.
    EXPECT_NEAR(swirl->turnedDegrees(), PortalSwirl::kTurnDegreesPerSecond * 0.5f, 2.0f);
    const eng::Vector3 tipAfter = arms[0]->transform()->TransformPoint(arms[0]->GetPosition(PortalSwirl::kArmPoints - 1));
    EXPECT_GT(eng::Vector3::Distance(tipBefore, tipAfter), 0.5f) << "the arms turn";
    EXPECT_GT(swirl->GetComponent<eng::ParticleSystem>()->particleCount(), 0) << "sparks rise from it";

    portal->HideTeleport();
    // Closing switches the object off but keeps it, so the pointer from the first opening can
    // still be read here and compared after the next one.
    EXPECT_FALSE(swirl->gameObject()->activeInHierarchy());
    portal->ShowTeleport();
    EXPECT_EQ(PortalSwirl::Of(*portal->gameObject()), swirl);
    EXPECT_TRUE(swirl->gameObject()->activeInHierarchy());
    EXPECT_EQ(portal->transform()->childCount(), 1) << "one swirl, however often the portal opens";
}

}  // namespace

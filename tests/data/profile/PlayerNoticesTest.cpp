#include "data/profile/PlayerNotices.h"

#include <gtest/gtest.h>

#include "platform/core/StaticReset.h"

TEST(PlayerNotices, EachNoticeWaitsOnceInTheOrderPostedUntilTaken) {
    PlayerNotices::TakeAll();
    PlayerNotices::Post(PlayerNotices::kLastSaveRestored);
    PlayerNotices::Post(12);
    PlayerNotices::Post(PlayerNotices::kLastSaveRestored);  // found again before it was shown
    EXPECT_TRUE(PlayerNotices::IsPending(12));
    EXPECT_EQ(PlayerNotices::TakeAll(), (std::vector<int>{PlayerNotices::kLastSaveRestored, 12}));
    EXPECT_FALSE(PlayerNotices::IsPending(PlayerNotices::kLastSaveRestored));
    EXPECT_TRUE(PlayerNotices::TakeAll().empty());

    // a new game (the reset of every static) starts with none waiting
    PlayerNotices::Post(7);
    eng::StaticReset::RunAll();
    EXPECT_TRUE(PlayerNotices::TakeAll().empty());
}

#pragma once
// The battle's answer to where the run stands, for the analytics events: the hub's area, stage
// and dark flag, which keep the last run's values between runs.
#include "data/services/MyDataAnalytics.h"
#include "platform/core/World.h"

class BattleRunPlace final : public AnalyticsRunPlace {
public:
    MyDataAnalytics::RunPlace CurrentRunPlace() const override;

    // Gives `world` the one place of the program, which reads only the hub's statics and so may
    // stay with the world after every hub is gone.
    static void ProvideTo(eng::World& world);
};

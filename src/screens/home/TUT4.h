#pragma once
// A tutorial room's script that only registers itself while its room stands.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class TUT4 : public eng::Behaviour {
public:
    static inline TUT4* instance = nullptr;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

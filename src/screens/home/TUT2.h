#pragma once
// A tutorial room's script that only registers itself while its room stands.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class TUT2 : public eng::Behaviour {
public:
    static inline TUT2* instance = nullptr;

    // The room's interface object; the script does not use it.
    eng::Handle<eng::GameObject> UI;

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

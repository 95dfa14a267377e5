#pragma once
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

// The simple blob shadow under the player, switched on where real shadows are too costly.
class SimplePlayerShadow final : public eng::Behaviour {
public:
    static inline SimplePlayerShadow* instance = nullptr;
    eng::Handle<eng::GameObject> shadowObject;

    static void SetSimpleShadow(bool on);
    void InternalSimpleShadow(bool on);

protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

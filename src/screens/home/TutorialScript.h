#pragma once
// A tutorial room's script that only registers itself while its room stands: the one live
// script of its kind is `T::instance`.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

template <typename T>
class RegisteredTutorialScript : public eng::Behaviour {
public:
    static inline T* instance = nullptr;

protected:
    void Awake() override { instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { instance = nullptr; });
};

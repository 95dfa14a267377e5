#pragma once
// Developer helpers of the demo and recording scenes, and the empty coin and gem managers some
// old panels still carry.
#include "platform/Engine.h"

// Capture mode: a 60-degree battle camera for screen recordings.
class SuperADCap final : public eng::Behaviour {
public:
    static constexpr float kFieldOfView = 60.0f;

protected:
    void Start() override;
};

// Animation events of the demo props: remove the prop's parent, or the object three levels up.
class mouseClickObjKiller final : public eng::Behaviour {
public:
    void DestroyObject();
};

class mouseClickWarHammerKiller final : public eng::Behaviour {
public:
    void DestroyObjectHm();
};

// Replaces itself with its crushed copy when an object tagged "crushObj" enters its trigger.
class colliderCheck final : public eng::Behaviour {
public:
    eng::Prefab crushPrefab;

protected:
    void OnTriggerEnter(eng::Collider* other) override;
};

// Plays "death01" or "death02", each with chance one half.
class randomAnimPlayer final : public eng::Behaviour {
protected:
    void Start() override;
};

// Placeholders: every operation changes nothing.
#define BRIVANE_EMPTY_MANAGER(Name, Now, Ing, Hundred, Thousand) \
    class Name final : public eng::Behaviour {                   \
    public:                                                      \
        void Now() {}                                            \
        void Ing() {}                                            \
        void Hundred() {}                                        \
        void Thousand() {}                                       \
    };
BRIVANE_EMPTY_MANAGER(AddCoinManager, AddCoinNow, AddingCoin, AddCoin100, AddCoin1000)
BRIVANE_EMPTY_MANAGER(AddGemManager, AddGemNow, AddingGem, AddGem100, AddGem1000)
BRIVANE_EMPTY_MANAGER(IncreaseCoinManager, IncreaseCoinNow, IncreasingCoin, IncreaseCoin100, IncreaseCoin1000)
BRIVANE_EMPTY_MANAGER(IncreaseGemManager, IncreaseGemNow, IncreasingGem, IncreaseGem100, IncreaseGem1000)
#undef BRIVANE_EMPTY_MANAGER

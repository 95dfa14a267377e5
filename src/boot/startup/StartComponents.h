#pragma once
// The small components of the first scenes: the launcher, the start scene's seed, the timed
// loader of the battle scene, and components kept for the scenes that place them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "screens/battle_ui/BattleScreensProvider.h"

namespace eng {
class GameObject;
}

// The first component: loads the start scene "000000".
class QV_SuperStart final : public eng::Behaviour {
protected:
    void Start() override;
};

// The start scene's seed: creates the start-up manager from its template when none exists,
// then removes itself.
class GameInitManager final : public eng::Behaviour {
public:
    static GameInitManager* Instance;
    // The start-up manager's template.
    eng::Prefab refObj;
    void Setup();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// Loads the battle scene "Game" in the background three seconds after its scene starts.
class StartScript final : public eng::Behaviour {
public:
    float waitTime = 0.0f;
    bool init = false;

protected:
    void Update() override;
};

// A timer that ticks every `checkPerTime` seconds and does nothing on its tick.
class QV_CheckInternet final : public eng::Behaviour {
public:
    float nextCheck = 0.0f;
    float checkPerTime = 10.0f;

protected:
    void Update() override;
};

// Provides the battle screens to the world while it lives, from an object kept across scenes; a
// second host leaves the screens already provided standing.
class BattleScreensHost final : public eng::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    BattleScreensProvider screens_;
};

// Placed in scenes; no behaviour.
class TinyScreenCapture final : public eng::Behaviour {};

// Placed in scenes with a list of objects that nothing reads.
class AAAAAA final : public eng::Behaviour {
public:
    std::vector<eng::Handle<eng::GameObject>> cRef1;
};

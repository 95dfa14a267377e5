#pragma once
// Scene objects that follow the intro step: destroyed by a comparison with a step, hidden while
// the intro still runs, or re-coloured below and from a step.
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

// When made: each switched-on comparison of the profile's step s with `introStep` n that holds
// destroys every set entry of destroyObject.
class SuperIntroDestroy final : public eng::Behaviour {
public:
    int introStep = 0;
    bool equal = false;       // s = n
    bool largeEqual = false;  // s >= n
    bool large = false;       // s > n
    bool lessEqual = false;   // s <= n
    bool less = false;        // s < n
    std::vector<eng::Handle<eng::GameObject>> destroyObject;

    // Whether a switched-on comparison holds for the step.
    bool Holds(int step) const;

protected:
    void Awake() override;
};

// When it first runs: hides its object while the intro still runs (a step below 8); with no
// profile to read, or a failure while reading, the object stays shown.
class SuperIntroDisable final : public eng::Behaviour {
protected:
    void Start() override;
};

// Each time its object is shown: every set material takes the first colours and pictures while
// the step is below `introStep`, the second ones otherwise.
class SuperIntroStepChangeMaterial final : public eng::Behaviour {
public:
    int introStep = 0;
    std::vector<std::shared_ptr<eng::Material>> material;
    std::vector<eng::Color> materialColor, materialColor2;
    std::vector<std::shared_ptr<eng::Texture>> materialTexture, materialTexture2;

    void Apply();

protected:
    void OnEnable() override { Apply(); }
};

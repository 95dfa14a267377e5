#pragma once
// Small labels of the battle screens: a kill count that pops, a 3D label turned to the camera,
// a rival's name label held level with the camera's pitch, and a rival name drawn at random.
#include <string>

#include "data/text/FontUI.h"
#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

class UIKillEffectHandler final : public eng::Behaviour {
public:
    static constexpr const char* kClip = "KillFruitMode_KillEffect";

    eng::Handle<eng::Animation> uiAnimation;
    eng::Handle<eng::Text> killCountText;
    eng::Handle<eng::Text> killCountEffectText;

    // Writes the count into both texts and plays the pop from its start.
    void PlayEffect(int in_numberOfKill);
};

class Game3DLabelHandler final : public eng::Behaviour {
public:
    eng::Handle<eng::TextMesh> text;

protected:
    void FixedUpdate() override;
};

class RivalNameLookAtCamera final : public eng::Behaviour {
public:
    eng::Handle<eng::GameObject> parent;

protected:
    void Update() override;
};

class RivalRandomName final : public eng::Behaviour {
public:
    eng::Handle<FontUI> font_Name;
    eng::Handle<FontUI> font_Name2;

    // Half the time two words joined by one space, else one of the rivals' fake names.
    static std::string PickName();

protected:
    void OnEnable() override;
};

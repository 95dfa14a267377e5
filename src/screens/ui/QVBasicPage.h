#pragma once
// The page shell that shows the current area's backdrop behind a page laid over the home screen.
#include <string>

#include "platform/Engine.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Graphic.h"

class QVBasicPage : public eng::Behaviour {
public:
    static constexpr const char* kCloseClip = "PopupItem_Off";
    static constexpr float kCloseSeconds = 0.2f;
    eng::Handle<eng::Image> landscapeImage1;
    eng::Handle<eng::Animation> animations;

    // The backdrop sprite of an area, in dark mode or not.
    static std::string LandscapePath(int area, bool dark);

    void Exit();
    // Bound to the close button.
    void PressExit();

protected:
    void Start() override;
};

#pragma once
// The slot holder of a repeated interface element: pictures, up to six labels, a fade, three
// objects and a click action. Each user gives the slots its own meaning and leaves the rest empty.
#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "data/text/FontPro.h"

class SuperBoxData final : public eng::Behaviour {
public:
    eng::Handle<eng::Image> Image1;
    std::vector<eng::Handle<eng::Image>> Images;
    eng::Handle<FontPro> FontPro1, FontPro2, FontPro3, FontPro4, FontPro5, FontPro6;
    eng::Handle<eng::CanvasGroup> CanvasGroup1;
    eng::Handle<eng::GameObject> Obj1, Obj2, Obj3;
    std::function<void()> callBack;

    // Bound to the element's button.
    void OnClickMe() {
        if (callBack) callBack();
    }
};

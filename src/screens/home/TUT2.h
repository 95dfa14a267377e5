#pragma once
#include "screens/home/TutorialScript.h"

class TUT2 final : public RegisteredTutorialScript<TUT2> {
public:
    // The room's interface object; the script does not use it.
    eng::Handle<eng::GameObject> UI;
};

#pragma once
// The hidden pass-code entry of the developer tools. Two hidden buttons share one press counter;
// from the tenth press on they reveal the pass-code field (and the second hidden button with the
// status overlay). A typed text equal to the pass code opens the test scene or the overlay and
// unlocks the developer tools: until then every cheat refuses to act.
#include <string>

#include "platform/Engine.h"

namespace eng {
class InputField;
}

class SuperQuickTestPassword final : public eng::Behaviour {
public:
    static constexpr int kPressesToReveal = 10;
    static constexpr const char* kDefaultPassCode = "907249530";
    static constexpr const char* kTestScene = "QuickTest";

    eng::GameObject* inputfield = nullptr;
    eng::InputField* password = nullptr;
    eng::GameObject* secondButton = nullptr;
    int press = 0;

    void pressMe();
    void pressMe2();
    void chkPassword();
    void chkFPSPassword();

    // The pass code is a setting of the build; an empty one matches nothing.
    static void SetPassCode(std::string code);
    static const std::string& PassCode();

    // The developer gate: true once a pass code was typed correctly in this run.
    static bool Unlocked();
    // Refuses (with a warning naming the tool) when the gate is closed.
    static bool RequireUnlocked(const char* tool);

private:
    bool Matches() const;
};

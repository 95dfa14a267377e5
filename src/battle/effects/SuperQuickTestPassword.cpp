/*
 * Counts presses on the hidden buttons and compares a typed text with the stored pass code to open
 * the developer tools. The pass code and the unlocked flag sit in one shared state behind Gate(),
 * so the static methods need no instance, while the press count belongs to the instance. Both
 * check methods go through Matches(), which opens the gate as a side effect of a correct text.
 */
#include "battle/effects/SuperQuickTestPassword.h"

#include "battle/effects/SuperFPS.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/InputField.h"

namespace {

struct GateState {
    std::string passCode = SuperQuickTestPassword::kDefaultPassCode;
    bool unlocked = false;
};

GateState& Gate() {
    static GateState state;
    // The static initialiser registers the reset once, on the first call. A reset restores the
    // default pass code and closes the gate again.
    static const bool registered = eng::StaticReset::Add([] { state = GateState{}; });
    (void)registered;
    return state;
}

}  // namespace

void SuperQuickTestPassword::SetPassCode(std::string code) { Gate().passCode = std::move(code); }
const std::string& SuperQuickTestPassword::PassCode() { return Gate().passCode; }
bool SuperQuickTestPassword::Unlocked() { return Gate().unlocked; }

bool SuperQuickTestPassword::RequireUnlocked(const char* tool) {
    if (Gate().unlocked) return true;
    eng::Log::Warning(eng::Format("{0}: the developer tools are locked", tool));
    return false;
}

void SuperQuickTestPassword::pressMe() {
    ++press;
    if (press >= kPressesToReveal && inputfield) inputfield->SetActive(true);
}

void SuperQuickTestPassword::pressMe2() {
    ++press;
    if (press < kPressesToReveal) return;
    if (secondButton) secondButton->SetActive(true);
    SuperFPS::ShowOverlay();
}

bool SuperQuickTestPassword::Matches() const {
    // The typed text is never logged, matched or not.
    const std::string& code = Gate().passCode;
    // The empty code is turned away before the comparison, because an empty field would otherwise
    // equal it and unlock the tools.
    if (!password || code.empty()) return false;
    if (password->text() != code) return false;
    Gate().unlocked = true;
    return true;
}

void SuperQuickTestPassword::chkPassword() {
    if (Matches()) eng::SceneManager::LoadScene(kTestScene);
}

void SuperQuickTestPassword::chkFPSPassword() {
    if (Matches()) SuperFPS::ShowOverlay();
}

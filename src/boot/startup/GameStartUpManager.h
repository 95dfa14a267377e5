#pragma once
// The start-up manager, kept across scene loads: sets the quality level when it is made, runs
// the start-up steps (clock, profile, tables, device settings, repair, roll-overs) within its
// first frame, and stamps the session on losing and regaining focus and on quit.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/UiEvent.h"
#include "screens/home/UILoginPage.h"

// Tells the name of each start-up step and table builder as it begins. A tool or a test that
// wants to follow the start-up provides one to the world and listens to it.
struct StartUpSteps {
    eng::UiEvent<std::string_view> stepBegun;
};

class GameStartUpManager final : public eng::Behaviour {
public:
    // The live manager, or null.
    static GameStartUpManager* instance;
    // True once the static tables have been built.
    static bool _hasPrepareAllFile;

    // Builds the static tables once; `forceLoadAll` builds them again.
    static void PrepareAllFile(bool forceLoadAll);
    // The engine quality level of a quality number: 0 or 1 give 0, 2 gives 1, 3 or 4 give 2;
    // none for any other number.
    static int QualityLevelOf(int qualityNum);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    // The home start page asks for the tables through the world: it lives below the start-up.
    struct Tables final : StaticTables {
        void PrepareAllFile(bool forceLoadAll) override { GameStartUpManager::PrepareAllFile(forceLoadAll); }
    };

    eng::Routine StartUp();
    static void Step(std::string_view name);

    Tables tables_;
};

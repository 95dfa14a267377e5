#include "screens/battle_ui/EncounterStandIns.h"

#include <string>

#include "battle/session/BattleBase.h"
#include "battle/session/BattleKillEnemyModeHandler.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

class EncounterStandIn final : public eng::Behaviour {
public:
    std::string path;

protected:
    void Start() override {
        eng::Log::Warning(eng::Format("encounter {0} is not built yet; the exit opens without it", path));
        if (BattleBase::instance) BattleBase::instance->OpenGateToNextStage();
        BattleKillEnemyModeHandler::SaveResumeData();
        eng::Object::Destroy(gameObject());
    }
};

}  // namespace

namespace encounter_stand_ins {

void Install() {
    for (const char* path : kPaths) {
        // A template registered earlier wins, so real encounters must be registered before Install
        // runs.
        if (eng::Resources::LoadTemplate(path)) continue;
        eng::Resources::RegisterTemplate(path, [path](eng::GameObject& root) {
            root.AddComponent<EncounterStandIn>()->path = path;
        });
    }
}

}  // namespace encounter_stand_ins

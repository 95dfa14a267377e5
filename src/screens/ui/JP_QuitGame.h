#pragma once
// The prompt that asks whether to leave the game.
#include "platform/Engine.h"

class JP_QuitGame final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/JP_QuitGame";
    static void RegisterTemplate();
    static JP_QuitGame* instance();

    void OnClickYes();
    void OnClickNo();

protected:
    void OnDestroy() override;
};

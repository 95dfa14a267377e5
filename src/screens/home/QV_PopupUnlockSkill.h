#pragma once
// The popup that presents the battle skills a newly opened area adds to the pool: raised when
// an area clear opens an area that brings skills, shown when the home screen opens.
#include <vector>

#include "platform/Engine.h"
#include "platform/core/StaticReset.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class QV_PopupUnlockSkill final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_PopupUnlockSkill";
    static inline bool isUnlockNewSkill = false;

    static void RegisterTemplate();
    static QV_PopupUnlockSkill* instance();
    static bool IsOpen();
    // Lists the skills the areas reached bring, shows the popup and lowers the flag.
    void SetUp();
    void ClickExit();

    eng::Text* title = nullptr;
    eng::Text* skillList = nullptr;
    eng::Button* closeButton = nullptr;
    // How many skills were listed.
    int listed = 0;

protected:
    void OnDestroy() override;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { isUnlockNewSkill = false; });
};

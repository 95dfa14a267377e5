#pragma once
// The tower page: which tower the run it starts plays, read by the tower's result. In its plain
// form the page names itself and closes; the tower's floors, skills and start are not there yet.
#include "platform/core/StaticReset.h"
#include "screens/home/LeastPage.h"

enum class EventMode { None = 0, UTTower = 1, XmasTower = 2 };

class QV_UnlimitedTower final : public LeastPage {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_UnlimitedTower";
    // "Unlimited Tower".
    static constexpr int kTitleText = 210093;

    static inline EventMode mode = EventMode::None;

    static void RegisterTemplate();
    // The live page, made from its template on first use.
    static QV_UnlimitedTower* instance();
    static bool IsOpen();
    // Opens the page.
    void Setup();

protected:
    void OnDestroy() override;

private:
    static inline const bool reset_ = eng::StaticReset::Add([] { mode = EventMode::None; });
};

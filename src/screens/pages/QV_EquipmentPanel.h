#pragma once
// The equipment page of the home pager: the hero's slots, the gear and the pets.
// Until the page is built it is an empty holder: entering and leaving it change nothing.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

class QV_EquipmentPanel final : public eng::Behaviour {
public:
    static constexpr const char* kTemplatePath = "QVProject/QV_EquipmentPanel";
    // The page in the home pager, or null outside the home scene.
    static QV_EquipmentPanel* Instance() { return instance_; }
    // Builds the page into its holder of the home pager.
    static QV_EquipmentPanel* Build(eng::Transform* holder);
    // Whether the page's tab shows its badge.
    static bool HaveCaution() { return false; }

    // The pager moved to this page.
    void Setup() {}
    // The pager moved away from this page.
    void LeavePage() {}
    // The page was hidden: whatever it showed as new is seen.
    void TotalNotSeen() {}

protected:
    void Awake() override { instance_ = this; }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

private:
    static inline QV_EquipmentPanel* instance_ = nullptr;
    static inline const bool reset_ = eng::StaticReset::Add([] { instance_ = nullptr; });
};

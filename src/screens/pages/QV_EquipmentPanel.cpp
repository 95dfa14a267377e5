#include "screens/pages/QV_EquipmentPanel.h"

QV_EquipmentPanel* QV_EquipmentPanel::Build(eng::Transform* holder) {
    return holder ? holder->gameObject()->AddComponent<QV_EquipmentPanel>() : nullptr;
}

#include "screens/shop/QV_ShopPanel.h"

QV_ShopPanel* QV_ShopPanel::Build(eng::Transform* holder) {
    return holder ? holder->gameObject()->AddComponent<QV_ShopPanel>() : nullptr;
}

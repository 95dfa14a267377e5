#include "screens/ui/SpendCashIcon.h"

#include <cstdlib>
#include <string>

#include "platform/tween/Tween.h"

void SpendCashIcon::ShowSpendInfo(int amount) {
    // Widened first: the magnitude of the lowest int does not fit in an int.
    const long long magnitude = std::llabs(static_cast<long long>(amount));
    if (textCanvas) textCanvas->SetText("-" + std::to_string(magnitude));
    if (!cashCanvas) {
        eng::Object::Destroy(gameObject());
        return;
    }
    eng::Tween::Fade(static_cast<eng::Fadeable*>(cashCanvas.get()), 0.0f, 0.7f);
    eng::Handle<eng::GameObject> self = gameObject();
    eng::Tween::Scale(cashCanvas->transform(), eng::Vector3::zero(), 0.7f).OnComplete([self] {
        if (self) eng::Object::Destroy(self.get());
    });
}

/*
 * Setup enlarges the font of each label below the object by a whole factor, shrinks the label's
 * scale by the same factor and widens its rectangle to match, so it covers the same area. The
 * factors are kept in savedScales, from which Reset works backwards.
 */
#include "data/text/FontSizeScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

int FontSizeScaler::MaxScaleValue(float fontSize) const {
    // Written as a negation so that NaN is caught along with zero and negative sizes.
    if (!(fontSize > 0.0f)) return 1;
    // With scaleValue 2, size 20 gives 40 / 20 = 2; size 200 is capped at 300, and 300 / 200
    // floors to 1.
    const float factor = std::floor(std::clamp(scaleValue * fontSize, 1.0f, 300.0f) / fontSize);
    return std::max(1, static_cast<int>(factor));
}

void FontSizeScaler::Setup() {
    // Undoes an earlier Setup first, or labels would be enlarged twice.
    Reset();
    for (eng::Text* label : gameObject()->GetComponentsInChildren<eng::Text>(true)) {
        const float size = label->fontSize();
        if (!(size > 0.0f)) {
            eng::Log::WarningF("The label {0} has font size {1} and is not enlarged", label->gameObject()->name(), size);
            continue;
        }
        const int factor = MaxScaleValue(size);
        const float enlarged = std::nearbyint(static_cast<float>(factor) * size);
        label->SetFontSize(enlarged);
        label->SetResizeTextMaxSize(enlarged);
        auto* t = label->transform();
        t->SetLocalScale(t->localScale() / static_cast<float>(factor));
        if (auto* rect = dynamic_cast<eng::RectTransform*>(t)) rect->SetSizeDelta(rect->sizeDelta() * static_cast<float>(factor));
        savedScales.emplace_back(label, factor);
    }
}

void FontSizeScaler::Reset() {
    for (auto& [handle, factor] : savedScales) {
        eng::Text* label = handle.get();
        // The label may have been destroyed since Setup.
        if (!label) continue;
        const float size = static_cast<float>(static_cast<int>(label->fontSize()) / factor);
        label->SetFontSize(size);
        label->SetResizeTextMaxSize(size);
        auto* t = label->transform();
        t->SetLocalScale(t->localScale() * static_cast<float>(factor));
        if (auto* rect = dynamic_cast<eng::RectTransform*>(t)) rect->SetSizeDelta(rect->sizeDelta() / static_cast<float>(factor));
    }
    savedScales.clear();
}

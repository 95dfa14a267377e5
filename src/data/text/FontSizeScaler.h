#pragma once
// Draws the plain labels below it at a larger font size and a matching smaller scale, so that
// their glyphs are rasterised sharper; Reset puts every label back as it was.
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

class FontSizeScaler final : public eng::Behaviour {
public:
    float scaleValue = 2.0f;
    float maxScaleValue = 1.0f;  // kept with the component's settings; not read
    // The labels enlarged and the whole factor each was enlarged by.
    std::vector<std::pair<eng::Handle<eng::Text>, int>> savedScales;

    void Setup();
    void Reset();
    // The whole factor a label of this size is enlarged by (at least 1; a size outside 1 to 300
    // is not enlarged, since the enlargement could then not be undone).
    int MaxScaleValue(float fontSize) const;
};

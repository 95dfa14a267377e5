/*
 * Paints the image groups from one colour set, pairing them by position: the group at place k in
 * groups() takes colour k, so the order of that list must follow the sets.
 */
#include "screens/ui/SuperChangeUIColor.h"

std::array<std::vector<eng::Handle<eng::Image>>*, SuperChangeUIColor::kGroupCount> SuperChangeUIColor::groups() {
    return {&obj0, &obj1, &obj2, &obj3, &obj4, &obj5, &obj6, &obj7, &obj8, &obj9, &obj10};
}

void SuperChangeUIColor::DoThis(int index) {
    if (index < 0 || index >= static_cast<int>(colorSet.size())) {
        eng::Log::ErrorF("SuperChangeUIColor: no colour set {0} (there are {1})", index, colorSet.size());
        return;
    }
    const std::vector<eng::Color>& colors = colorSet[static_cast<size_t>(index)].colors;
    auto all = groups();
    for (int k = 0; k < kGroupCount; ++k) {
        std::vector<eng::Handle<eng::Image>>& images = *all[static_cast<size_t>(k)];
        // Empty groups are passed over before the colour check, so a set with three colours is
        // enough when only the first three groups have images.
        if (images.empty()) continue;
        if (k >= static_cast<int>(colors.size())) {
            eng::Log::ErrorF("SuperChangeUIColor: colour set {0} has no colour for group {1}", index, k);
            continue;
        }
        for (auto& image : images)
            if (image) image->SetColor(colors[static_cast<size_t>(k)]);
    }
}

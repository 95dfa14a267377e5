#pragma once
// Tints an element by a chosen colour set (one set per rarity, for example): eleven image groups,
// each taking its own colour of the set.
#include <array>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

// One colour set: colour k tints image group k.
struct SuperUIImage {
    std::vector<eng::Color> colors;
};

class SuperChangeUIColor final : public eng::Behaviour {
public:
    static constexpr int kGroupCount = 11;

    std::vector<SuperUIImage> colorSet;
    std::vector<eng::Handle<eng::Image>> obj0, obj1, obj2, obj3, obj4, obj5, obj6, obj7, obj8, obj9, obj10;
    int colorSetNumber = 1;

    // A set index out of range, or a set short of a colour for a group that has images, is
    // logged and leaves those images as they are.
    void DoThis(int index);

    std::array<std::vector<eng::Handle<eng::Image>>*, kGroupCount> groups();
};

#pragma once
// The icon of a currency that flies into its counter on the home banner. The banner's three
// templates (coin, gem, energy) carry it; the banner copies them for its flying icons, and an
// icon can also fly in on its own from a start point to a target, adding what it carries.
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "data/content/ItemEnums.h"

class HomeCollectItem final : public eng::Behaviour {
public:
    // Where its own fly-in ends and where it begins.
    eng::Handle<eng::GameObject> target;
    eng::Handle<eng::GameObject> startPoint;
    // What its own fly-in adds to the counter.
    int coinCarryValue = 0;
    eng::Handle<eng::Image> mainIcon;
    // The pictures for gems and energy; coins keep the image's own picture.
    std::string gemSprite;
    std::string energySprite;
    ItemType itemType = ItemType::Coin;

    // Its own fly-in: shown at the start point, a small burst, then into the target, where its
    // value lands on the banner's counter of its kind and it goes.
    void Init(ItemType type);
};

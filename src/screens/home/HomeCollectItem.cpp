/*
 * Runs one icon's flight as two chained tweens, the second started from the first's completion,
 * and credits the banner only on arrival.
 */
#include "screens/home/HomeCollectItem.h"

#include "platform/tween/Tween.h"
#include "screens/home/HomeTopBanner.h"

void HomeCollectItem::Init(ItemType type) {
    itemType = type;
    if (eng::Image* icon = mainIcon.get()) {
        if (type == ItemType::EnergyBar && !energySprite.empty()) icon->SetSprite(energySprite);
        if (type == ItemType::GameGem && !gemSprite.empty()) icon->SetSprite(gemSprite);
    }
    gameObject()->SetActive(true);
    if (startPoint) transform()->SetPosition(startPoint->transform()->position());
    // The upper bound is excluded, so x and y each shift by -150 to 150.
    const eng::Vector3 burst{static_cast<float>(eng::Random::Range(-150, 151)),
                             static_cast<float>(eng::Random::Range(-150, 151)), 0.0f};
    eng::Tween::Move(transform(), transform()->position() + burst, 0.5f)
        .SetEase(eng::Ease::OutSine)
        .OnComplete([this] {
            // an icon whose target went arrives where it is
            const eng::Vector3 end = target ? target->transform()->position() : transform()->position();
            // The random delay spreads icons started together: after the 0.5 burst, arrival falls
            // 1.2 to 1.6 seconds after Init.
            eng::Tween::Move(transform(), end, 0.7f)
                .SetEase(eng::Ease::InCubic)
                .SetDelay(eng::Random::Range(0.0f, 0.4f))
                .OnComplete([this] {
                    // The banner is looked up on arrival, not at the start; if there is none by
                    // then, nothing is added but the icon is still removed.
                    if (HomeTopBanner* banner = HomeTopBanner::instance) {
                        if (itemType == ItemType::GameGem)
                            banner->AddGemValue(coinCarryValue);
                        else if (itemType == ItemType::EnergyBar)
                            banner->AddEnergyValue(coinCarryValue);
                        else
                            banner->AddCoinValue(coinCarryValue);
                    }
                    gameObject()->SetActive(false);
                    eng::Object::Destroy(gameObject());
                });
        });
}

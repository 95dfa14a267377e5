#pragma once
// The game's ad gate. Its set-up has nothing to prepare: the engine's ad service needs none.
class OneAdsManager {
public:
    static void Setup() {}
    // Banners wait for the ad service's banner slot; until then there is none to show.
    static void ShowBanner() {}
};

/*
 * Turns animation events into calls: Awake binds message names to handlers, which either play an
 * interface sound through QV_SoundUtils or look up a page that is open at that moment and tell it
 * to take its next step. It keeps no state of its own, and when the page isn't there the event
 * passes without effect.
 */
#include "screens/ui/QV_AniReflector.h"

#include "battle/effects/QV_SoundUtils.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/battle_ui/QV_GameOver.h"
#include "screens/shop/QV_ShopPanel.h"

void QV_AniReflector::Awake() {
    // Animation events arrive as messages named after the relay.
    RegisterMessage("PlayGetThing", [this](const eng::MessageArg&) { PlayGetThing(); });
    // The strings are the keys that events are matched by, so a handler can be renamed freely but
    // its string has to stay as the clips spell it. The event's argument is dropped.
    RegisterMessage("PlayWeaponLevelUp", [this](const eng::MessageArg&) { PlayWeaponLevelUp(); });
    RegisterMessage("PlayChangeRune", [this](const eng::MessageArg&) { PlayChangeRune(); });
    RegisterMessage("PlayCloseMenu", [this](const eng::MessageArg&) { PlayCloseMenu(); });
    RegisterMessage("PlayGameOverCountDow", [this](const eng::MessageArg&) { PlayGameOverCountDow(); });
    RegisterMessage("PlayTouchFloor", [this](const eng::MessageArg&) { PlayTouchFloor(); });
    RegisterMessage("PlayOpenBox", [this](const eng::MessageArg&) { PlayOpenBox(); });
    RegisterMessage("PLayBoxReach", [this](const eng::MessageArg&) { PLayBoxReach(); });
    RegisterMessage("ReviveEnd", [this](const eng::MessageArg&) { ReviveEnd(); });
    RegisterMessage("FailedResult_Pause", [this](const eng::MessageArg&) { FailedResult_Pause(); });
    RegisterMessage("PlayLootResult", [this](const eng::MessageArg&) { PlayLootResult(); });
    RegisterMessage("ShowShopBtn", [this](const eng::MessageArg&) { ShowShopBtn(); });
    // These two names are accepted with an empty handler, so an event carrying them changes
    // nothing.
    for (const char* quiet : {"DisableWeaponDetection",
                              "SetSprintAttackFalse"})
        RegisterMessage(quiet, [](const eng::MessageArg&) {});
}

void QV_AniReflector::ShowShopBtn() {
    if (QV_ShopPanel* shop = QV_ShopPanel::Instance()) shop->AppearDrawBtn();
}

void QV_AniReflector::PlayGetThing() { QV_SoundUtils::PlayGetThing(); }
void QV_AniReflector::PlayWeaponLevelUp() { QV_SoundUtils::PlayWeaponLevelUP(); }
void QV_AniReflector::PlayChangeRune() { QV_SoundUtils::PlayChangeRunes(); }
void QV_AniReflector::PlayCloseMenu() { QV_SoundUtils::PlayCloseMenu(); }
void QV_AniReflector::PlayGameOverCountDow() { QV_SoundUtils::PlayGameOverCountDown(); }
void QV_AniReflector::PlayTouchFloor() { QV_SoundUtils::PlayTouchFloor(); }
void QV_AniReflector::PlayOpenBox() { QV_SoundUtils::PlayOpenBox(); }
void QV_AniReflector::PLayBoxReach() { QV_SoundUtils::PlayBoxReach(); }

// the end of the revive popup's count-down
void QV_AniReflector::ReviveEnd() {
    // The popup may have been closed before the clip reached this event, so null is a normal
    // result here.
    if (QV_GameOver* popup = QV_GameOver::Current()) popup->Exit();
}

void QV_AniReflector::FailedResult_Pause() {
    // The page is looked up at each event instead of being kept, so no pointer can outlive it.
    if (QV_FailedResult* page = QV_FailedResult::Live()) page->MiddleBreak();
}

void QV_AniReflector::PlayLootResult() {
    if (QV_FailedResult* page = QV_FailedResult::Live()) page->PlayLootResult();
}

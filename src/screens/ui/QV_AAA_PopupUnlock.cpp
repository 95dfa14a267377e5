/*
 * Closing plays the menu sound and the closing clip, then destroys the popup after 0.2 seconds.
 */
#include "screens/ui/QV_AAA_PopupUnlock.h"

#include "battle/effects/MenuSounds.h"

void QV_AAA_PopupUnlock::ClickExit() {
    menu_sounds::Play(menu_sounds::kCloseMenu);
    if (animationHere) animationHere->Play(kCloseClip);
    eng::Object::Destroy(gameObject(), kCloseSeconds);
}

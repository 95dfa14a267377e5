/*
 * Lights the stars up to the one pressed (3 lights indexes 0 to 2 and darkens 3 and 4) and closes
 * the box.
 */
#include "screens/ui/QV_Rate.h"

#include "screens/ui/QV_SuperMsg.h"

void QV_Rate::LightStars(int count) {
    for (int i = 0; i < static_cast<int>(starOn.size()); ++i)
        if (starOn[i]) starOn[i]->SetActive(i < count);
}

void QV_Rate::PressExit() { QV_SuperMsg::CloseBox(*this, animations.get(), kCloseClip, kCloseSeconds); }

/*
 * Publishes the holder through a static pointer and picks up the canvas that sits on the same game
 * object.
 */
#include "battle/session/UI_JoystickHolder.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

UI_JoystickHolder* UI_JoystickHolder::instance = nullptr;
static bool holderReset = eng::StaticReset::Add([] { UI_JoystickHolder::instance = nullptr; });

void UI_JoystickHolder::OnAttached() {
    instance = this;
    mainCanvas = gameObject()->GetComponent<eng::Canvas>();
}

void UI_JoystickHolder::OnDestroy() {
    // A newer holder's pointer is left alone.
    if (instance == this) instance = nullptr;
}

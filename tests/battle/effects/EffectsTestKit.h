#pragma once
// Helpers shared by the effect and sound tests.
#include <string>

#include "battle/effects/SoundHandler.h"
#include "platform/Engine.h"

namespace effects_test {

// An object switched off, so that a component's settings are in place before its first enable.
inline eng::GameObject* Inactive(const char* name) {
    auto* go = eng::GameObject::Create(name);
    go->SetActive(false);
    return go;
}

// A clip that "plays" for `seconds` without any file behind it, found by the sound manager.
inline void GiveClip(const std::string& name, float seconds = 1.0f) {
    SoundHandler::audioClipDict["Sound/" + name] = eng::AudioClip::Silence(name, seconds);
}

}  // namespace effects_test

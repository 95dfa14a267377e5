/*
 * Passes log lines to the engine's log and adds the name of the scene object a line concerns.
 * Exceptions take the same path at error level, and a static reset puts the debug-build flag back
 * to false.
 */
#include "data/profile/Debug.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

bool Debug::isDebugBuild = false;

namespace {

const bool kResetRegistered = eng::StaticReset::Add([] { Debug::isDebugBuild = false; });

// An object that is neither a GameObject nor a Component gives an empty name, so its line ends
// with (object '').
std::string NameOf(const eng::Object* context) {
    if (const auto* go = dynamic_cast<const eng::GameObject*>(context)) return go->name();
    if (const auto* component = dynamic_cast<const eng::Component*>(context)) return component->name();
    return {};
}

}  // namespace

void Debug::Write(eng::LogLevel level, std::string_view message, const eng::Object* context) {
    (void)kResetRegistered;
    if (context == nullptr) {
        eng::Log::Write(level, message);
        return;
    }
    eng::Log::Write(level, std::string(message) + " (object '" + NameOf(context) + "')");
}

void Debug::LogException(const std::exception& exception, const eng::Object* context) {
    Write(eng::LogLevel::Error, std::string("Exception: ") + exception.what(), context);
}

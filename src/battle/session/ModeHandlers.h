#pragma once
// The registry of the battle's mode handlers: each handler's own file lists its class once, so
// that what the game can play is known without a run; and the handlers started in a world, told
// to whoever watches it (the stand-in player's record of what a tour entered).
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"

namespace mode_handlers {

// Lists the handler's class by its name as the code writes it; true, to initialise a static.
bool Register(const std::string& className);
template <class T>
bool Register() {
    return Register(eng::ClassNameOf(typeid(T)));
}

// Every handler listed so far, sorted.
std::vector<std::string> Registered();

// Called with the class name of each handler that wakes while the world current at the call is
// current; returns an id for RemoveStarted.
int AddStarted(std::function<void(const std::string& className)> callback);
void RemoveStarted(int id);

// Tells the watchers of the current world that a handler of this class woke.
void TellStarted(const std::string& className);

}  // namespace mode_handlers

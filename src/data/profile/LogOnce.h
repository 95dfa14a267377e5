#pragma once
// A warning that bad data would repeat on every frame or every lookup is written once per key;
// the keys are forgotten when the game's statics are reset.
#include <string>
#include <string_view>

#include "platform/core/Log.h"

// Returns true when this call wrote the line.
bool LogOnce(std::string_view key, eng::LogLevel level, std::string_view message);

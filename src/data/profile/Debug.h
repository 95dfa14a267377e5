#pragma once
// The game's logging facade: the game calls it in place of the engine's logger. Every line goes
// to the engine's log (Log at info, LogWarning at warning, LogError and LogException at error
// level), so a failure the game catches is never silent. A line about a scene object names it.
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace eng {
class Object;
}

class Debug {
public:
    // The name of the build switch that the game's logging has always been tied to.
    static constexpr const char* LOGGER_SYMBOL = "ENABLE_LOG";
    static bool isDebugBuild;

    static void Log(std::string_view message) { Write(eng::LogLevel::Info, message, nullptr); }
    static void Log(std::string_view message, const eng::Object* context) {
        Write(eng::LogLevel::Info, message, context);
    }
    static void LogWarning(std::string_view message) { Write(eng::LogLevel::Warning, message, nullptr); }
    static void LogWarning(std::string_view message, const eng::Object* context) {
        Write(eng::LogLevel::Warning, message, context);
    }
    static void LogError(std::string_view message) { Write(eng::LogLevel::Error, message, nullptr); }
    static void LogError(std::string_view message, const eng::Object* context) {
        Write(eng::LogLevel::Error, message, context);
    }
    static void LogException(const std::exception& exception, const eng::Object* context = nullptr);

    // Patterns take "{0}", "{1}"... (or "{}" in order).
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        Log(eng::Format(format, args...));
    }
    template <class... Args>
    static void LogFormat(const eng::Object* context, std::string_view format, const Args&... args) {
        Log(eng::Format(format, args...), context);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        LogWarning(eng::Format(format, args...));
    }
    template <class... Args>
    static void LogWarningFormat(const eng::Object* context, std::string_view format, const Args&... args) {
        LogWarning(eng::Format(format, args...), context);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        LogError(eng::Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(const eng::Object* context, std::string_view format, const Args&... args) {
        LogError(eng::Format(format, args...), context);
    }

    // Debug drawing shows nothing in this game.
    static void DrawRay(const eng::Vector3&, const eng::Vector3&) {}
    static void DrawRay(const eng::Vector3&, const eng::Vector3&, const eng::Color&, float = 0.0f, bool = true) {}
    static void DrawLine(const eng::Vector3&, const eng::Vector3&) {}
    static void DrawLine(const eng::Vector3&, const eng::Vector3&, const eng::Color&, float = 0.0f, bool = true) {}

private:
    static void Write(eng::LogLevel level, std::string_view message, const eng::Object* context);
};

// A shim in front of Debug: errors pass on, plain lines are dropped.
class Error {
public:
    static void LogError(std::string_view errorString) { Debug::LogError(errorString); }
    static void Log(std::string_view) {}
};

/*
 * Collects log lines in an on-screen text through the one live logger, and drops them when there
 * is none.
 */
#include "battle/effects/GameLogger.h"

#include <exception>

#include "platform/core/StaticReset.h"
#include "platform/ui/Text.h"

GameLogger* GameLogger::instance = nullptr;

namespace {
// Clears the static pointer on a static reset, so it cannot outlive its object.
const bool kResetRegistered = eng::StaticReset::Add([] { GameLogger::instance = nullptr; });
}

void GameLogger::Awake() { instance = this; }

void GameLogger::OnDestroy() {
    // A logger that has since taken over stays registered.
    if (instance == this) instance = nullptr;
}

void GameLogger::ClickExpand() {
    if (bigFieldP) bigFieldP->SetActive(!bigFieldP->activeSelf());
    // The enlarged text is a copy made at the click; later lines reach it at the next click.
    if (bigField && field) bigField->SetText(field->text());
}

void GameLogger::Log(std::string_view text) {
    if (!instance || !instance->field) return;
    try {
        std::string joined = instance->field->text();
        joined.append(text);
        joined.push_back('\n');
        instance->field->SetText(std::move(joined));
    } catch (const std::exception& e) {
        eng::Log::Error(eng::Format("GameLogger: {0}", e.what()));
        eng::Log::Error("GameLogger: the line was not appended");
    }
}

void SuperIfNotEditorDestroy::Awake() { eng::Object::Destroy(gameObject()); }

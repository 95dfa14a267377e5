/*
 * Logs a skill's two texts after a delay, capturing the id by value because the callback runs once
 * the caller has returned.
 */
#include "platform/Engine.h"
#include "platform/tween/Tween.h"
#include "data/profile/HalvoUtils.h"
#include "data/text/GameLanguageManager.h"

void HalvoUtils::ShowGetSkillTop(int skillId) {
    eng::Tween::DelayedCall(0.5f, [skillId] {
        eng::Log::Info(eng::Format("top notice: {0} | {1}", GameLanguageManager::GetStringById(5000 + skillId),
                                   GameLanguageManager::GetStringById(6000 + skillId)));
    });
}

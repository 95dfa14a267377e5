/*
 * Shows a talent box as locked or open: level 0 gives the shared string 2108, while talent 3 at
 * level 1 gives string 2113.
 */
#include "screens/skills/QV_SkillTreeBox.h"

#include "data/text/GameLanguageManager.h"

void QV_SkillTreeBox::Setup(int skillId, int level) {
    const bool locked = level <= 0;
    if (skillNameLabel) skillNameLabel->SetText(GameLanguageManager::GetStringById(locked ? 2108 : 2110 + skillId));
    if (!locked && levelLabel) levelLabel->SetText(eng::Format("{0}", level));
    if (lockedIcon) lockedIcon->SetActive(locked);
    if (unlockPart) unlockPart->SetActive(!locked);
    if (selectedEffect) selectedEffect->SetActive(false);
}

/*
 * Shows a video offer whose icon and name depend on the kind of reward. RegisterTemplate comes
 * first, then instance() gives the popup, and Setup prepares the data, fills the look and opens
 * it. uiSetup reads the reward type, so it has to follow dataSetup.
 */
#include "screens/battle_ui/QV_SeeAds.h"

#include <string>

#include "data/text/GameLanguageManager.h"
#include "data/types/MainSkillType.h"
#include "screens/ui/InterfaceManager.h"
#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_SeeAds::RegisterTemplate() {
    if (eng::Resources::Exists(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        auto* popup = root.AddComponent<QV_SeeAds>();
        BuildLook(root, *popup, eng::Color(0.2f, 0.24f, 0.34f, 0.96f), false);
    });
}

QV_SeeAds* QV_SeeAds::instance() { return on_demand::Instance<QV_SeeAds>(); }

void QV_SeeAds::Setup() {
    dataSetup();
    uiSetup();
    opening();
}

void QV_SeeAds::uiSetup() {
    const bool health = type == OldManRewardType::Health;
    if (PowerIcon) PowerIcon->SetSprite(InterfaceManager::GetSpriteDirectly(health ? kHealthItem : kAttackItem));
    // The draw leaves out its upper bound, so the + 1 is what lets 49 come up.
    const int shown = eng::Random::Range(kShownMin, kShownMax + 1);
    if (PowerName) {
        std::string text = GameLanguageManager::GetStringById(health ? 241034 : 241035);
        const std::size_t at = text.find("<VALUE>");
        if (at != std::string::npos) text.replace(at, 7, std::to_string(shown));
        PowerName->SetText(text);
    }
}

int QV_SeeAds::AttackSkill() const { return static_cast<int>(MainSkillType::ATK_UP); }

void QV_SeeAds::Exit() {
    // When closing cannot begin, nothing more is scheduled, so repeated calls do not stack up
    // destroys.
    if (!BeginClosing()) return;
    eng::Object::Destroy(gameObject(), kDestroyDelay);
}

void QV_SeeAds::OnDestroy() { on_demand::Forget(this); }

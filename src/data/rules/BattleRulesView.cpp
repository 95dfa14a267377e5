/*
 * Holds one shared, read-only view of the running battle and answers the static reads from it.
 * Each read fetches the installed view afresh and falls back to a neutral value when there is
 * none, so callers need no null check.
 */
#include "data/rules/BattleRulesView.h"

#include "platform/core/StaticReset.h"

namespace {

std::shared_ptr<const BattleRulesView>& CurrentView() {
    static std::shared_ptr<const BattleRulesView> view;
    // Being a static initialiser, this registers the reset once, on the first call, however often
    // the view is read.
    static const bool registered = eng::StaticReset::Add([] { view.reset(); });
    (void)registered;
    return view;
}

}  // namespace

// The raw pointer does not keep the view alive: a later SetCurrent may destroy what it points to.
const BattleRulesView* BattleRulesView::Current() { return CurrentView().get(); }

void BattleRulesView::SetCurrent(std::shared_ptr<const BattleRulesView> view) { CurrentView() = std::move(view); }

MultiPlayMode BattleRulesView::GameMode() {
    const auto* view = Current();
    return view ? view->CurrentGameMode() : MultiPlayMode::None;
}

int BattleRulesView::TowerUsingId() {
    const auto* view = Current();
    return view ? view->UnlimitedTowerUsingId() : 0;
}

float BattleRulesView::RuneValue(RuneAffectType kind) {
    const auto* view = Current();
    return view ? view->GetRuneAffectValue(kind) : 0.0f;
}

float BattleRulesView::TowerSkillValue(UnlimitedTowerSkill skill) {
    const auto* view = Current();
    return view ? view->GetUnlimitedSkillValue(skill) : 0.0f;
}

float BattleRulesView::SkillDamageDefend() {
    const auto* view = Current();
    return view ? view->damageDefend() : 0.0f;
}

DamageTextColors BattleRulesView::Colors() {
    const auto* view = Current();
    return view ? view->DamageColors() : DamageTextColors{};
}

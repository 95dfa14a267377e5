/*
 * Shows a boss fall's gains on a result page, taking the live page if there is one and otherwise
 * making one from the registered template.
 */
#include "screens/modes/QV_MerryXMasResult.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"

void QV_MerryXMasResult::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        Lay(root, [](eng::GameObject& at) { return at.AddComponent<QV_MerryXMasResult>(); });
    });
}

QV_FailedResult* QV_MerryXMasResult::MXM_instance() {
    if (QV_FailedResult* live = QV_FailedResult::Live()) return live;
    RegisterTemplate();
    auto* page = eng::Resources::LoadTemplate(kTemplatePath).Instantiate()->GetComponent<QV_MerryXMasResult>();
    // Recorded under the base type, the same slot that Live() above is asked about, so later calls
    // can find this page.
    on_demand::Current<QV_FailedResult>() = page;
    return page;
}

void QV_MerryXMasResult::ShowMerryXMasData(int gainedXP, std::vector<GameItemPtr> gainItem) {
    QV_FailedResult* page = MXM_instance();
    if (!page) return;
    page->FillMerryXMasData(gainedXP, std::move(gainItem));
    // nothing else brings the page up after its fill
    page->Show();
}

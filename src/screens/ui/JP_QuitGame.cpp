/*
 * Builds a prompt whose Yes button quits the application and whose No button destroys the prompt.
 * The instance comes from the on-demand helper, and OnDestroy makes that helper forget it, so a
 * destroyed prompt is not kept there.
 */
#include "screens/ui/JP_QuitGame.h"

#include "screens/ui/QV_SuperMsgOnDemand.h"
#include "screens/ui/QV_PopBaseLayout.h"

void JP_QuitGame::RegisterTemplate() {
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        popup_layout::MakeCanvas(root, 32000);
        // The click handlers capture this pointer directly; the buttons sit under the same root,
        // so they are destroyed along with it.
        auto* box = root.AddComponent<JP_QuitGame>();
        popup_layout::AddImage(popup_layout::Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
        popup_layout::AddButton(popup_layout::Place("Yes", root.transform(), {0.35f, 0.4f}, {0, 0}, {240, 80}),
                                eng::Color(0.7f, 0.2f, 0.2f, 1))
            ->onClick.AddListener([box] { box->OnClickYes(); });
        popup_layout::AddButton(popup_layout::Place("No", root.transform(), {0.65f, 0.4f}, {0, 0}, {240, 80}),
                                eng::Color(0.2f, 0.6f, 0.2f, 1))
            ->onClick.AddListener([box] { box->OnClickNo(); });
    });
}

JP_QuitGame* JP_QuitGame::instance() { return on_demand::Instance<JP_QuitGame>(); }

void JP_QuitGame::OnDestroy() {
    on_demand::Forget(this);
}

void JP_QuitGame::OnClickYes() { eng::Application::Quit(); }

void JP_QuitGame::OnClickNo() { eng::Object::Destroy(gameObject()); }

/*
 * Builds a dimmed popup with a title, a line and a close button, fills both texts by language id,
 * and pairs each page's home_popups::Opened with one Closed through shown_.
 */
#include "screens/home/LeastPage.h"

#include "battle/effects/QV_SoundUtils.h"
#include "data/text/GameLanguageManager.h"
#include "screens/home/HomePopupGuard.h"
#include "screens/ui/QV_PopBaseLayout.h"

void LeastPage::Lay(eng::GameObject& root, LeastPage* page) {
    using namespace popup_layout;
    MakeCanvas(root, kFirstLayer);
    page->animations = AddClipPlayer(root);
    AddImage(Stretch("Back", root.transform()), eng::Color(0, 0, 0, 0.7f));
    eng::RectTransform* panel = Place("Panel", root.transform(), {0.5f, 0.5f}, {0, 0}, {600, 360});
    AddImage(panel, eng::Color(0.12f, 0.18f, 0.26f, 1));
    KeepInside(panel);
    page->title = CentredLabel(panel, "Title", {0, 110}, {520, 64}, 40, eng::Color(1.0f, 0.88f, 0.45f, 1.0f));
    page->line = CentredLabel(panel, "Line", {0, 0}, {520, 120}, 28);
    eng::RectTransform* close = Place("Close", panel, {0.5f, 0.0f}, {0, 60}, {200, 72});
    page->closeButton = AddButton(close, eng::Color(0.7f, 0.2f, 0.2f, 1), "X");
    // The raw pointer relies on the button sitting under the object that carries the page, so both
    // go together.
    page->closeButton->onClick.AddListener([page] { page->PressClose(); });
}

void LeastPage::Awake() {
    QV_PopBase::Awake();
    GoScreenSpace();
}

void LeastPage::Open(int titleText, int lineText) {
    if (title) title->SetText(GameLanguageManager::GetStringById(titleText));
    if (line) line->SetText(GameLanguageManager::GetStringById(lineText));
    // Reopening a shown page replaces its texts without counting it as opened twice.
    if (!shown_) home_popups::Opened();
    shown_ = true;
    Show();
}

// Leaves shown_ set; home_popups hears of the closing only in OnDestroy.
void LeastPage::PressClose() {
    QV_SoundUtils::PlayCloseMenu();
    Exit();
}

void LeastPage::OnDestroy() {
    // A page destroyed before any Open reports no closing.
    if (shown_) home_popups::Closed();
    shown_ = false;
    QV_PopBase::OnDestroy();
}

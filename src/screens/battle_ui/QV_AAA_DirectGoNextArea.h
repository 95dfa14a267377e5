#pragma once
// The go-on popup of the battle scene: after a cleared area it offers the next area (at the end
// of the intro phase the same area again) and starts that run straight away, without the home
// screen and without spending energy, or goes home.
#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "screens/ui/QV_AAA_PopupUnlock.h"

class FontPro;

class QV_AAA_DirectGoNextArea final : public QV_AAA_PopupUnlock {
public:
    static constexpr const char* kTemplatePath = "Prefabs/PopupUnlock/QV_AAA_DirectGoNextArea";
    static constexpr int kTitleTextId = 210094;
    static constexpr int kGoTextId = 210095;
    static constexpr int kHomeTextId = 210096;
    static constexpr int kAreaTextId = 2101;
    // The area names are the texts 4001 to 4014.
    static constexpr int kAreaNameTextBase = 4000;

    static void RegisterTemplate();
    // The open popup, made from its template (and so shown) when none is open.
    static QV_AAA_DirectGoNextArea* instance();

    int currentArea = 0;
    eng::Handle<FontPro> area;
    eng::Handle<FontPro> areaName;
    eng::Handle<eng::Button> goButton;
    eng::Handle<eng::Button> homeButton;

    // Sets the offered area and its number and name.
    void Setup(int offeredArea);
    // Bound to the go button: the offered area's run starts at once.
    void OnClickGo();
    // Bound to the home button.
    void OnClickBack();

protected:
    void OnDestroy() override;

private:
    // Both buttons leave the battle; a second press in the same frame would leave it twice.
    bool pressed_ = false;
};

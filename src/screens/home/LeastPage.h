#pragma once
// The plain form of a home page whose own screen is not there yet: a panel naming the page, a
// line telling what it holds here, and a close button. It follows the home-popup rule (the
// missions page's touch area and the pager hidden while it is open) and closes like every popup.
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Selectable.h"
#include "data/text/FontPro.h"
#include "screens/ui/QV_PopBase.h"

class LeastPage : public QV_PopBase {
public:
    // "This page is not open yet."
    static constexpr int kNotOpenText = 240025;

    FontPro* title = nullptr;
    FontPro* line = nullptr;
    eng::Button* closeButton = nullptr;

    // Opens the page with its title and line, each read from the language tables.
    void Open(int titleText, int lineText = kNotOpenText);
    void PressClose();
    // Whether the page is shown and not on its way out.
    bool IsShown() const { return shown_ && !IsDestroyPending(); }

protected:
    // Builds the panel on `root` for a page of type T.
    template <typename T>
    static T* Build(eng::GameObject& root) {
        T* page = root.AddComponent<T>();
        Lay(root, page);
        return page;
    }
    void Awake() override;
    void OnDestroy() override;

private:
    static void Lay(eng::GameObject& root, LeastPage* page);
    bool shown_ = false;
};

#pragma once
// The on-screen developer log: lines appended to an editable field, with an enlarged view.
#include <string_view>

#include "platform/Engine.h"

namespace eng {
class Text;
}

class GameLogger final : public eng::Behaviour {
public:
    static GameLogger* instance;

    // A text label rather than an entry field: the one-line entry field drops line feeds.
    eng::Text* field = nullptr;
    eng::GameObject* bigFieldP = nullptr;
    eng::Text* bigField = nullptr;

    void ClickExpand();
    // Appends the text and a line feed; nothing without an instance. A failure is logged and
    // swallowed, so that logging never breaks the caller.
    static void Log(std::string_view text);

protected:
    void Awake() override;
    void OnDestroy() override;
};

// Objects that carry it exist only while authoring: it removes its object when created.
class SuperIfNotEditorDestroy final : public eng::Behaviour {
protected:
    void Awake() override;
};

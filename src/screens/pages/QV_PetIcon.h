#pragma once
// A pet's cell in the equipment page's pet list; a tap opens the pet's page.
#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

class QV_PetIcon final : public eng::Behaviour {
public:
    int petId = 0;
    eng::Image* picture = nullptr;
    eng::Image* lockCover = nullptr;
    eng::Text* levelLabel = nullptr;
    eng::Button* button = nullptr;

    // Makes a cell for the pet under `parent`.
    static QV_PetIcon* Create(eng::Transform* parent, int petId);
    // Shows the pet's picture, level and whether it is still locked.
    void Refresh();
    // Opens the pet's page.
    void OnClickMe();
};

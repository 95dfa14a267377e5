#pragma once
// The promo-code box's content: the code field, the claim button and the answer line.
#include <utility>
#include <vector>

#include "data/text/FontPro.h"
#include "platform/Engine.h"
#include "platform/ui/InputField.h"

class QV_GetPromoCodePanel final : public eng::Behaviour {
public:
    eng::InputField* codeField = nullptr;
    FontPro* answer = nullptr;

    // Lays the panel out on `root`; its labels that read table texts are added to `texts`.
    static QV_GetPromoCodePanel* Build(eng::GameObject& root, std::vector<std::pair<FontPro*, int>>& texts);
    // Sends the typed code and shows what came back.
    void OnClickClaim();
};

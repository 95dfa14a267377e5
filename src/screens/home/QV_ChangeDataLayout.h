#pragma once
// The ranking page's name and icon panel, laid out where the page places it.
#include "platform/Engine.h"

class QV_ChangeData;

namespace ranking_page {

// The panel on `panelPlace` and its icon picker covering `pickerPlace`.
QV_ChangeData* BuildChangeData(eng::Transform* panelPlace, eng::Transform* pickerPlace);

}  // namespace ranking_page

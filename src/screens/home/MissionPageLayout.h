#pragma once
// The layouts of the missions page, the area selector and the area backdrop, built under the
// full-screen parents the home scene gives them. Anchored to the parent's edges, they fit a
// landscape and a portrait window alike.
#include "platform/Engine.h"

class QV_MissionPanel;
class QV_MissionAreaSelector;
class QV_MapLandscape;

namespace mission_page {

// The backdrop's camera sees only the landscape and draws first, so the interface lies over it.
inline constexpr float kBackdropCameraDepth = -10.0f;

// The missions page: area label, reach text, start button, dark-mode toggle with its two faces,
// the touch area over the backdrop, and the entry buttons and status panels, present and hidden.
QV_MissionPanel* BuildMissionPanel(eng::Transform* parent);
// The area selector, hidden until the page opens it; its confirm opens the area on `page`, and
// a sideways drag over it steps to the next or previous area.
QV_MissionAreaSelector* BuildAreaSelector(eng::Transform* parent, QV_MissionPanel* page);
// The area backdrop: the landscape under a camera of its own, the area's picture, and the
// animation controller that takes "Fast" and the pager's "1" to "5".
QV_MapLandscape* BuildBackdrop(eng::Transform* parent);

}  // namespace mission_page

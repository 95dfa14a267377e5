#pragma once
// The bright ribbon a melee weapon leaves while its blow can hit: it is drawn from the moment
// the weapon's hit node opens until it closes, then fades within a fifth of a second. Guns, bows
// and staffs leave none, nor hit nodes that are not weapons (traps, areas).
#include "platform/Engine.h"

namespace eng {
class TrailRenderer;
}

namespace sword_trail {

inline constexpr const char* kName = "SwordTrail";
inline constexpr float kSeconds = 0.2f;
inline constexpr float kWidth = 0.35f;

// The weapon's hit node opened: its trail (made the first time) draws.
void Swing(eng::GameObject& hitNode);
// The node closed: the trail stops growing and fades.
void Rest(eng::GameObject& hitNode);
// The trail of that node, or null when it never swung.
eng::TrailRenderer* Of(eng::GameObject& hitNode);

}  // namespace sword_trail

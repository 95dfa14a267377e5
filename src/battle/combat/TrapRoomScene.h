#pragma once
// "TrapRoom": the hero with a bow, a spike trap and a flame jet on its way, a crate hiding three
// stand-in enemies, and a chest; cleared enemies' coins fly to the hero.
namespace trap_templates {

inline constexpr const char* kTrapRoomScene = "TrapRoom";

void RegisterTrapRoomScene();

}  // namespace trap_templates

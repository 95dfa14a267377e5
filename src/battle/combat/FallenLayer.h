#pragma once
// The physics layer a fallen unit's body moves to. Its body still lies on the floor it fell on,
// but the living (the hero, the enemies) and the other fallen pass through it: a body dropped in
// a narrow way between an obstacle and a wall must not close that way for the rest of the stage.

struct FallenLayer {
    static constexpr int kLayer = 25;
    static constexpr const char* kName = "Fallen";
    // Names the layer in the current world and sets what it no longer touches; safe to call again.
    static void Ensure();
};

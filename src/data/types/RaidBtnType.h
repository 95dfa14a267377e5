#pragma once
// The raid state of an area row: free, for a video, for gems, no raid left, or not reached.
enum class RaidBtnType { FreeRaid = 0, AdsRaid = 1, GemRaid = 2, NoRaid = 3, Locked = 4 };

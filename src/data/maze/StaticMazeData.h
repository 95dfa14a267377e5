#pragma once
// The maze set the game plays, kept in the save store's entry "AllMazeData" (its name and
// password are store settings). The game ships a set of its own (assets/Maze/AllMazeData.json);
// it is installed when the entry is missing or unreadable, and when the stored set holds no
// first floor. An unreadable entry is kept aside by the store before anything replaces it.
#include <optional>

#include "data/maze/MazeSet.h"

class StaticMazeData {
public:
    static constexpr const char* kShippedAsset = "Maze/AllMazeData";
    static constexpr int kFirstFloor = 1;

    // The set the maze mode plays: empty until Init.
    static AllMazeData AllSingleMazeData;

    // A fresh set read from the entry; the shipped set (written as the entry) when the entry is
    // missing or cannot be read; an empty set, written nowhere, when not even the shipped one reads.
    static AllMazeData GetAllMazeData();
    // The holder's set := GetAllMazeData, or the shipped set when that holds no first floor.
    static void Init();
    // Writes the whole set as the entry; false (logged) when the store refused.
    static bool WriteAllMazeData(const AllMazeData& set);
    // The set shipped with the game, or nothing (logged) when it cannot be read.
    static std::optional<AllMazeData> ShippedSet();
    // The floor of the holder's set, or null.
    static const MazeFloorData* Floor(int floor);
};

// Shuts every door that leads outside its floor's grid, each logged; returns how many.
int ShutDoorsLeadingOutside(MazeFloorData& floor);

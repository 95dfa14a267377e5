#pragma once
// The battle camera's mode; saved numerically in the profile and the resume snapshot.
enum class CamMode { topdown = 0, play = 1 };

#pragma once
// Numbers in the game's default text form: the shortest text that reads back as the same value,
// with no trailing ".0" and an upper-case exponent mark ("0.5", "3", "1E+20").
#include <string>

std::string NumberText(double value);
std::string NumberText(float value);

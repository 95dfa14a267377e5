#pragma once
// The texts of the language tables by id. The tables come with the interface; until then an id
// reads as its own number, so that labels built from it stay readable.
#include <string>

class GameLanguageManager {
public:
    static std::string GetStringById(int id);
};

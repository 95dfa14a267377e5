/*
 * Makes a label out of the id itself, so 12 reads as "#12".
 */
#include "ui/GameLanguageManager.h"

std::string GameLanguageManager::GetStringById(int id) { return "#" + std::to_string(id); }

#include "screens/pages/QV_AccountLevelUp.h"

// No popup yet: the result page credits the gems and goes on with its loot.
void QV_AccountLevelUp::Show(int, int) {}

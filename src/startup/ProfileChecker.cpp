/*
 * Leaves every profile exactly as it was, since the check is empty.
 */
#include "startup/ProfileChecker.h"

void ProfileChecker::CheckProfile() {}

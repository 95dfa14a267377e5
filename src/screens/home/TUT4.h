/*
 * An empty class whose behaviour all comes from the RegisteredTutorialScript template.
 */
#pragma once
#include "screens/home/TutorialScript.h"

class TUT4 final : public RegisteredTutorialScript<TUT4> {};

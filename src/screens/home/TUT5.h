/*
 * Adds nothing of its own to what RegisteredTutorialScript gives it.
 */
#pragma once
#include "screens/home/TutorialScript.h"

class TUT5 final : public RegisteredTutorialScript<TUT5> {};

// The pages of the program's help library, in the order of the help
// window's contents list.
#pragma once

#include <vector>

#include "platform/pm_help.h"

std::vector<HelpPage> ProgramHelpPages();

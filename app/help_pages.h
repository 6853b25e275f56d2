// The pages of the program's help library.
#pragma once

void RegisterHelpPages();

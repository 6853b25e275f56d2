/*
 * Registers the program's help pages under the name kHelpLibrary.
 */
#include "app/help_pages.h"

#include "platform/pm.h"
#include "resources/help_pages.h"
#include "ui/shell_state.h"

void RegisterHelpPages()
{
    RegisterHelpLibrary(kHelpLibrary, ProgramHelpPages());
}

#include "app/help_pages.h"

#include "app/shell_state.h"
#include "platform/pm.h"
#include "resources/help_pages.h"

void RegisterHelpPages()
{
    RegisterHelpLibrary(kHelpLibrary, ProgramHelpPages());
}

#include "app/help_pages.h"

#include "app/shell_state.h"
#include "platform/pm.h"

void RegisterHelpPages()
{
    RegisterHelpLibrary(kHelpLibrary, {{"Contents", "<h2>Tivora</h2><p>Tivora edits the quick list of your browser.</p>"}});
}

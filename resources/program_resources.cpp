/*
 * Hands over to four registration routines, so one call readies the resources before windows load
 * them.
 */
#include "resources/program_resources.h"

#include "resources/accelerators.h"
#include "resources/bitmaps.h"
#include "resources/dialogs.h"
#include "resources/menus.h"

void RegisterProgramResources()
{
    RegisterMenus();
    RegisterAccelerators();
    RegisterDialogs();
    RegisterBitmaps();
}

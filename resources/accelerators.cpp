// Accelerator table 1: keys that issue commands anywhere in the main window.
#include "resources/accelerators.h"

#include "platform/pm_resources.h"
#include "ui/command_ids.h"

void RegisterAccelerators()
{
    RegisterAccelTable(kMainResources,
                       AccelTable{{
                           {AF_CHAR | AF_CONTROL, 'o', cmd::Open},
                           {AF_CHAR | AF_CONTROL, 's', cmd::Save},
                           {AF_CHAR | AF_CONTROL, 'f', cmd::Find},
                           {AF_CHAR | AF_CONTROL, 'n', cmd::FindNext},
                           // Ctrl, as the menu shows: a shifted letter would fire
                           // while the user types a capital into an entry field.
                           {AF_CHAR | AF_CONTROL, 't', cmd::MoveToTop},
                           {AF_CHAR | AF_CONTROL, 'b', cmd::MoveToBottom},
                           {AF_VIRTUALKEY | AF_SHIFT, VK_DELETE, cmd::Cut},
                           {AF_VIRTUALKEY | AF_CONTROL, VK_INSERT, cmd::Copy},
                           {AF_VIRTUALKEY | AF_SHIFT, VK_INSERT, cmd::Paste},
                           {AF_VIRTUALKEY | AF_ALT, VK_BACKSPACE, cmd::UndoSort},
                           {AF_VIRTUALKEY, VK_F5, cmd::Reload},
                       }});
}

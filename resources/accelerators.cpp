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
                           // In an entry field they act on its text, in a list on
                           // the selected tag, as Shift+Del, Ctrl+Ins and Shift+Ins.
                           {AF_CHAR | AF_CONTROL, 'x', cmd::Cut},
                           {AF_CHAR | AF_CONTROL, 'c', cmd::Copy},
                           {AF_CHAR | AF_CONTROL, 'v', cmd::Paste},
                           {AF_VIRTUALKEY | AF_ALT, VK_BACKSPACE, cmd::UndoSort},
                           // The toolbar's Promote and Demote, one place a press.
                           {AF_VIRTUALKEY | AF_ALT, VK_UP, cmd::Promote},
                           {AF_VIRTUALKEY | AF_ALT, VK_DOWN, cmd::Demote},
                           // Opens the Move Tag submenu of the Edit menu.
                           {AF_CHAR | AF_CONTROL, 'm', cmd::MoveTagMenu},
                           {AF_VIRTUALKEY | AF_CONTROL, VK_NEWLINE, cmd::OpenInBrowser},
                           {AF_VIRTUALKEY | AF_CONTROL, VK_ENTER, cmd::OpenInBrowser},
                           {AF_VIRTUALKEY, VK_F5, cmd::Reload},
                           {AF_VIRTUALKEY, VK_F8, cmd::NextProblemLink},
                           // In an entry field they undo and redo its typing.
                           {AF_CHAR | AF_CONTROL, 'z', cmd::Undo},
                           {AF_CHAR | AF_CONTROL, 'y', cmd::Redo},
                           {AF_CHAR | AF_CONTROL | AF_SHIFT, 'z', cmd::Redo},
                       }});
}

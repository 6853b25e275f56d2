// The action bar (menu 1), the list pop-up menu (32) and the entry field
// pop-up menu (46).
#include "resources/menus.h"

#include "platform/pm_resources.h"
#include "ui/command_ids.h"

namespace {

// Fills one plain entry with an empty child list. In the text, ~ marks the next letter as the
// mnemonic, and \t starts the key column. That column is display only: a key named there works
// only if the accelerator table binds it too. Leaving out the attribute gives an enabled,
// unchecked entry.
MenuItemTemplate Item(USHORT id, const char* text, USHORT attribute = 0)
{
    return MenuItemTemplate{MIS_TEXT, attribute, id, text, {}};
}

// MIA_DISABLED keeps the line from being chosen. Separators share MID_NONE, so a single one can't
// be addressed by id.
MenuItemTemplate Separator()
{
    return MenuItemTemplate{MIS_SEPARATOR, MIA_DISABLED, MID_NONE, "", {}};
}

// Takes the children by value and moves them in, so a nested tree is handed upward from the
// innermost list out. The attribute is fixed at 0: a submenu starts enabled even when entries
// inside it are disabled.
MenuItemTemplate Submenu(USHORT style, USHORT id, const char* text, std::vector<MenuItemTemplate> items)
{
    return MenuItemTemplate{style, 0, id, text, std::move(items)};
}

// The MIS_ styles are bit flags, so one entry can both show text and open a submenu.
constexpr USHORT kTextSubmenu = MIS_TEXT | MIS_SUBMENU;

// Mnemonics are unique within each menu level, which explains the odd ones: in Edit, Undo Sort
// takes U, so Undo uses O, and Copy takes C, so Cut uses T. Check the whole level before adding or
// renaming an entry. Undo, Redo, Undo Sort and Find Next start disabled and can't be chosen until
// something enables them.
MenuTemplate ActionBar()
{
    return MenuTemplate{{
        Submenu(kTextSubmenu, cmd::FileMenu, "~File",
                {Item(cmd::Open, "~Open\tCtrl+O"), Item(cmd::Reload, "~Reload\tF5"), Item(cmd::Import, "~Import…"),
                 Separator(), Item(cmd::Save, "~Save\tCtrl+S"), Item(cmd::SaveAs, "Save ~as"),
                 Item(cmd::Export, "~Export…"), Separator(), Item(cmd::Quit, "~Quit")}),
        Submenu(kTextSubmenu, cmd::EditMenu, "~Edit",
                {Item(cmd::Undo, "Und~o\tCtrl+Z", MIA_DISABLED), Item(cmd::Redo, "~Redo\tCtrl+Y", MIA_DISABLED),
                 Separator(), Item(cmd::Cut, "Cu~t\tShift+Del"), Item(cmd::Copy, "~Copy\tCtrl+Ins"),
                 Item(cmd::Paste, "P~aste\tShift+Ins"), Separator(), Item(cmd::AddTag, "A~dd Tag\tIns"),
                 Item(cmd::DeleteTag, "D~elete Tag\tDel"),
                 Submenu(MIS_SUBMENU, cmd::MoveTagMenu, "~Move Tag\tCtrl+M",
                         {Item(cmd::MoveToTop, "to ~Top\tCtrl+T"), Item(cmd::MoveToBottom, "to ~Bottom\tCtrl+B"),
                          Item(cmd::Promote, "→ ~Up\tAlt+Up"), Item(cmd::Demote, "→ ~Down\tAlt+Down")}),
                 Item(cmd::OpenInBrowser, "Open in ~Browser\tCtrl+Enter"),
                 Separator(),
                 Submenu(MIS_SUBMENU, cmd::SortMenu, "~Sort",
                         {Item(cmd::SortAscending, "~Ascending"), Item(cmd::SortDescending, "~Descending")}),
                 Item(cmd::UndoSort, "~Undo Sort\tAlt+Backspace", MIA_DISABLED), Separator(),
                 Item(cmd::Find, "~Find\tCtrl+F"), Item(cmd::FindNext, "Find ~Next\tCtrl+N", MIA_DISABLED),
                 Submenu(MIS_SUBMENU, cmd::LinksMenu, "~Links",
                         {Item(cmd::CheckLinks, "~Check Links"), Item(cmd::NextProblemLink, "~Next Problem Link\tF8"),
                          Item(cmd::UpdateMovedLinks, "~Update Moved Links"),
                          Item(cmd::DeleteDeadLinks, "Delete ~Dead Links"), Separator(),
                          Item(cmd::FindDuplicates, "~Find Duplicates"),
                          Item(cmd::DeleteDuplicates, "D~elete Duplicates")}),
                 Separator(), Item(cmd::Properties, "~Properties")}),
        Submenu(kTextSubmenu, cmd::WindowMenu, "~Window",
                {Item(cmd::SavePosition, "~Save current Position"),
                 Item(cmd::RestorePosition, "Restore ~default Position"),
                 Item(cmd::MoveSplitBar, "~Move Split Bar")}),
        Submenu(MIS_SUBMENU | MIS_BUTTONSEPARATOR, cmd::HelpMenu, "~Help",
                {Item(cmd::HelpIndex, "Help ~index..."), Separator(),
                 Item(cmd::ProductInformation, "~Product information")}),
    }};
}

// Reuses the action bar's command ids, so a choice here sends the same command, but the disabled
// flags belong to this template and must be kept in step separately. File takes F at this level,
// so Find uses I.
MenuTemplate ListPopup()
{
    return MenuTemplate{{
        Item(cmd::Undo, "Und~o", MIA_DISABLED),
        Item(cmd::Redo, "~Redo", MIA_DISABLED),
        Separator(),
        Submenu(kTextSubmenu, cmd::FileMenu, "~File",
                {Item(cmd::Open, "~Open"), Separator(), Item(cmd::Save, "~Save"), Item(cmd::SaveAs, "Save ~as")}),
        Separator(),
        Item(cmd::Properties, "~Properties"),
        Separator(),
        Item(cmd::MoveToTop, "Move ~Top"),
        Item(cmd::MoveToBottom, "~Move Bottom"),
        Separator(),
        Item(cmd::SortAscending, "~Sort Ascend."),
        Item(cmd::SortDescending, "Sort D~escend."),
        Item(cmd::UndoSort, "~Undo Sort", MIA_DISABLED),
        Separator(),
        Item(cmd::AddTag, "~Add Tag"),
        Item(cmd::DeleteTag, "~Delete Tag"),
        Item(cmd::OpenInBrowser, "Open in ~Browser"),
        Separator(),
        Item(cmd::Find, "F~ind"),
        Item(cmd::FindNext, "Find ~Next", MIA_DISABLED),
        Separator(),
        Item(cmd::Quit, "~Quit"),
    }};
}

// Same ids and mnemonics as the clipboard entries in Edit, without the key column.
MenuTemplate EditPopup()
{
    return MenuTemplate{{Item(cmd::Cut, "Cu~t"), Item(cmd::Copy, "~Copy"), Item(cmd::Paste, "P~aste")}};
}

}  // namespace

// Must run before a window loads one of these menus by its id.
void RegisterMenus()
{
    RegisterMenuTemplate(kMainResources, ActionBar());
    RegisterMenuTemplate(kListPopupMenu, ListPopup());
    RegisterMenuTemplate(kEditPopupMenu, EditPopup());
}

/*
 * Keeps the program's resources in one map for each kind, keyed by id, and looks them up again.
 * Registering an id a second time replaces what it held. Menus, accelerators and dialogs are
 * stored as whole tables, bitmaps and icons only as pointers to XPM data, from which each request
 * builds a new Qt image.
 */
#include <map>

#include "platform/menus.h"
#include "platform/pm_resources.h"

namespace {

std::map<ULONG, MenuTemplate>& Menus()
{
    static std::map<ULONG, MenuTemplate> menus;
    return menus;
}

std::map<ULONG, AccelTable>& AccelTables()
{
    static std::map<ULONG, AccelTable> tables;
    return tables;
}

std::map<ULONG, DialogTemplate>& Dialogs()
{
    static std::map<ULONG, DialogTemplate> dialogs;
    return dialogs;
}

// Only the pointer is kept, so the XPM data must outlive its entry.
std::map<ULONG, const char* const*>& Bitmaps()
{
    static std::map<ULONG, const char* const*> bitmaps;
    return bitmaps;
}

std::map<ULONG, const char* const*>& Icons()
{
    static std::map<ULONG, const char* const*> icons;
    return icons;
}

// The answer points into the map. It stays valid while other ids are added, but registering the
// same id again changes the object it points to.
template <typename Table>
const typename Table::mapped_type* Find(const Table& table, ULONG id)
{
    auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

void RegisterMenuTemplate(ULONG id, MenuTemplate menu)
{
    Menus()[id] = std::move(menu);
}

void RegisterAccelTable(ULONG id, AccelTable table)
{
    AccelTables()[id] = std::move(table);
}

void RegisterDialogTemplate(ULONG id, DialogTemplate dialog)
{
    Dialogs()[id] = std::move(dialog);
}

void RegisterBitmap(ULONG id, const char* const* xpm)
{
    Bitmaps()[id] = xpm;
}

void RegisterIcon(ULONG id, const char* const* xpm)
{
    Icons()[id] = xpm;
}

const MenuTemplate* FindMenuTemplate(ULONG id)
{
    return Find(Menus(), id);
}

const AccelTable* FindAccelTable(ULONG id)
{
    return Find(AccelTables(), id);
}

const DialogTemplate* FindDialogTemplate(ULONG id)
{
    return Find(Dialogs(), id);
}

namespace platform {

QIcon IconResource(ULONG id)
{
    // Find answers the address of the stored pointer, hence the extra dereference below.
    const auto* const* xpm = Find(Icons(), id);
    if (xpm == nullptr)
        return QIcon();
    return QIcon(QPixmap(*xpm));
}

QPixmap BitmapResource(ULONG id)
{
    const auto* const* xpm = Find(Bitmaps(), id);
    if (xpm == nullptr)
        return QPixmap();
    return QPixmap(*xpm);
}

}  // namespace platform

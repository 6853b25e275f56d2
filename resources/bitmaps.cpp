/*
 * Puts the pictures compiled into the program under the numbers by which the rest of the program
 * asks for them. The XPM files are C source, so including them here supplies the arrays that
 * RegisterBitmaps passes on, and no picture file has to be found at run time. Bitmaps and icons
 * are registered through separate calls.
 */
#include "resources/bitmaps.h"

#include "platform/pm_resources.h"

// Toolbar pictures: 301-314 for small buttons, 401-414 for large ones.
#include "resources/bitmaps/301_open.xpm"
#include "resources/bitmaps/302_save.xpm"
#include "resources/bitmaps/303_find.xpm"
#include "resources/bitmaps/304_find_next.xpm"
#include "resources/bitmaps/305_promote.xpm"
#include "resources/bitmaps/306_demote.xpm"
#include "resources/bitmaps/307_add_tag.xpm"
#include "resources/bitmaps/308_delete_tag.xpm"
#include "resources/bitmaps/309_move_top.xpm"
#include "resources/bitmaps/310_move_bottom.xpm"
#include "resources/bitmaps/311_sort_ascending.xpm"
#include "resources/bitmaps/312_sort_descending.xpm"
#include "resources/bitmaps/313_undo_sort.xpm"
#include "resources/bitmaps/314_quit.xpm"
#include "resources/bitmaps/401_open.xpm"
#include "resources/bitmaps/402_save.xpm"
#include "resources/bitmaps/403_find.xpm"
#include "resources/bitmaps/404_find_next.xpm"
#include "resources/bitmaps/405_promote.xpm"
#include "resources/bitmaps/406_demote.xpm"
#include "resources/bitmaps/407_add_tag.xpm"
#include "resources/bitmaps/408_delete_tag.xpm"
#include "resources/bitmaps/409_move_top.xpm"
#include "resources/bitmaps/410_move_bottom.xpm"
#include "resources/bitmaps/411_sort_ascending.xpm"
#include "resources/bitmaps/412_sort_descending.xpm"
#include "resources/bitmaps/413_undo_sort.xpm"
#include "resources/bitmaps/414_quit.xpm"
#include "resources/bitmaps/program_icon.xpm"

// Has to run before a picture is first asked for by number. A new picture needs both its include
// above and a line here, and the number must agree in the two places.
void RegisterBitmaps()
{
    RegisterBitmap(301, bitmap_301);
    RegisterBitmap(302, bitmap_302);
    RegisterBitmap(303, bitmap_303);
    RegisterBitmap(304, bitmap_304);
    RegisterBitmap(305, bitmap_305);
    RegisterBitmap(306, bitmap_306);
    RegisterBitmap(307, bitmap_307);
    RegisterBitmap(308, bitmap_308);
    RegisterBitmap(309, bitmap_309);
    RegisterBitmap(310, bitmap_310);
    RegisterBitmap(311, bitmap_311);
    RegisterBitmap(312, bitmap_312);
    RegisterBitmap(313, bitmap_313);
    RegisterBitmap(314, bitmap_314);
    // The large pictures follow the order of the small ones, each number being 100 higher: Promote
    // is 305 and 405. Keep the pairs together when adding one.
    RegisterBitmap(401, bitmap_401);
    RegisterBitmap(402, bitmap_402);
    RegisterBitmap(403, bitmap_403);
    RegisterBitmap(404, bitmap_404);
    RegisterBitmap(405, bitmap_405);
    RegisterBitmap(406, bitmap_406);
    RegisterBitmap(407, bitmap_407);
    RegisterBitmap(408, bitmap_408);
    RegisterBitmap(409, bitmap_409);
    RegisterBitmap(410, bitmap_410);
    RegisterBitmap(411, bitmap_411);
    RegisterBitmap(412, bitmap_412);
    RegisterBitmap(413, bitmap_413);
    RegisterBitmap(414, bitmap_414);
    // The window icon and the picture in the About box.
    RegisterIcon(1, program_icon);
    // The same picture under a second number, so a change to program_icon shows in both places.
    RegisterIcon(16, program_icon);
}

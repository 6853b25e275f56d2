// Links dropped on either list from a browser or a file manager become
// tags.
#pragma once

#include "document/tag_history.h"
#include "platform/pm.h"

// WM_DROPLINKS at the client: inserts the links as tags from index row on
// (LIT_END: at the end), in their order, and selects the first: one step
// for Undo, of the kind asked (a paste is one too). An edit in progress is
// stored first, as a command stores it.
// A link without a title takes one from the drop's HTML. Links the store
// cannot take whole are all refused, and the message line says why; links
// holding a javascript: or data: URL are all refused with Open in Browser's
// message. The message line says how many links were added and how many of
// them the list already held. True when the tags were added.
bool DropLinks(SHORT row, const DROPLINKS& drop, StepKind step = StepKind::DropLinks);

// A packed image of tags in one memory block: the change baseline the tags
// are compared with, and the backup Undo Sort rebuilds the lists from. Every
// text is kept whole, whatever its length.
//
// The block holds the number of tags, a table with the end of every text,
// and then the texts back to back, each followed by a NUL so that it can go
// back into a list as it is:
//
//   ULONG count | ULONG ends[2 * count] | title 0 NUL URL 0 NUL title 1 NUL ...
//
// ends[2i] is where title i ends and ends[2i + 1] where URL i ends, counted
// from the first text; each text starts one byte after the end of the text
// before it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/pm_types.h"

// Copies the first count items of both lists into a new block. Null when no
// memory could be had for it; the lists are only read.
BYTE* TakeTagImage(HWND titleList, HWND urlList, SHORT count);
// Copies the tags at these indexes, in this order, into a new block.
BYTE* TakeTagImageOf(HWND titleList, HWND urlList, const std::vector<SHORT>& indexes);
// Frees the image's block; null is no image and nothing to free.
void ReleaseTagImage(BYTE* image);

// The number of tags in the image; none in a null image.
SHORT TagImageCount(const BYTE* image);
// The title and URL of tag index of the image, and the empty text for an
// index that names none of its tags. The bytes are followed by a NUL.
std::string_view ImageTitle(const BYTE* image, SHORT index);
std::string_view ImageUrl(const BYTE* image, SHORT index);

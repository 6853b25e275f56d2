// The bytes of a quick list file written back: the file as it was read, with
// the tags as they are now. Plain functions over bytes, like the reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "document/quicklist_format.h"

namespace quicklist {

struct TagTexts {
    std::string_view title;
    std::string_view url;
};

// Tag index of the tags to write; context is what FileBytes was given.
using TagTextsAt = TagTexts (*)(std::size_t index, const void* context);

// The file read as loaded, with tagCount tags given by tagAt in place of its
// own. What was read is written back as it was: the lines up to the header,
// the blank lines after the last tag, and every tag whose texts were not
// edited, with its title line's own prefix and its lines' own ends. A tag
// counts as not edited when its texts are those of a loaded tag that no
// tag before it was written as: the loaded tag at its own index first, or
// else the first such one in the file. Edited and new tags are written as
// "quicklist= " and the title, then the URL, each line with the file's
// common end. A line read without an end gets the common end when
// something follows it, and a tag read without a URL line gets an empty
// one. A line whose text ends with a CR ends with CR LF where an LF would
// end it, so that the CR stays a byte of the line. A file without a header
// is written whole, then a header, then the tags.
std::string FileBytes(const QuicklistFile& loaded, std::size_t tagCount, TagTextsAt tagAt, const void* context);

}  // namespace quicklist

// When two URLs name the same address: the form of a URL that two spellings
// of one address share, for finding tags that link to the same place.
#pragma once

#include <string>
#include <string_view>

// The URL in its normal form, for comparison only (never stored). A URL of
// the form scheme://authority... gets its scheme and host in lower case,
// loses the default port (80 for http, 443 for https), gets "/" for an empty
// path, has the percent-escapes of unreserved characters (letters, digits,
// "-", ".", "_", "~") decoded and the hex digits of the other escapes in
// upper case. Nothing else changes. Any other text comes back as it is.
// Linear in the URL's length; any bytes are fine, and the form of a normal
// form is itself.
std::string NormalUrl(std::string_view url);

// Handing an address to the desktop: the user's default browser for a web
// page, the desktop's viewer for a file. Only addresses that name a page or
// a file are ever handed on.
#pragma once

#include <string>
#include <vector>

#include "platform/pm_types.h"

// True when url (a tag's bytes) is an http, https or ftp address with a
// host, or a file address with a path; the scheme in any case, after
// leading and trailing blanks. Scripts (javascript:, data:), mail, commands,
// relative texts and empty texts are not.
bool UrlMayBeOpened(const char* url);

// Hands url to the desktop's default handler when UrlMayBeOpened says so.
// TRUE when it was handed on and the desktop took it; FALSE otherwise, and
// then nothing was started.
BOOL WinOpenUrl(const char* url);

// While a UrlSeam exists, WinOpenUrl starts nothing: the seam records each
// address it would have handed on (as the desktop would get it) and answers
// with `answer`. The real program never creates one.
class UrlSeam {
public:
    UrlSeam();
    ~UrlSeam();
    UrlSeam(const UrlSeam&) = delete;
    UrlSeam& operator=(const UrlSeam&) = delete;

    std::vector<std::string> opened;
    BOOL answer = TRUE;

    static UrlSeam* active();

private:
    UrlSeam* previous_ = nullptr;
};

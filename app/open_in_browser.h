// Open in Browser: the selected tag's URL goes to the desktop's default
// handler, for web and file addresses only.
#pragma once

void OpenInBrowserCommand();

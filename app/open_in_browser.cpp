/*
 * Passes the selected tag's URL to the desktop once the selection is known to be a tag and the URL
 * to be one that may be opened; a refusal or a failed start ends in a message box.
 */
#include "app/open_in_browser.h"

#include <string>

#include "document/tag_store.h"
#include "platform/pm.h"
#include "ui/shell_state.h"

namespace {

constexpr const char* kNotOpened = "   No program could be started to open this URL. ";
constexpr ULONG kNoticeStyle = MB_OK | MB_ICONEXCLAMATION | MB_MOVEABLE;

void Tell(const char* text)
{
    WinMessageBox(HWND_DESKTOP, ShellState.ClientWindow, text, kNotificationCaption, 0, kNoticeStyle);
}

}  // namespace

void OpenInBrowserCommand()
{
    const SHORT selected = SHORT1FROMMR(WinSendMsg(TagStore.UrlList, LM_QUERYSELECTION, 0, 0));
    if (!DesignatesTag(selected))
        return;
    const std::string url(TagUrl(selected));
    if (!UrlMayBeOpened(url.c_str())) {
        Tell(kUrlNotOpenable);
        return;
    }
    if (WinOpenUrl(url.c_str()) != TRUE)
        Tell(kNotOpened);
}

/*
 * Decides whether an address may go to the desktop, and hands it over. The check and the opening
 * call share one filter, so they cannot disagree about an address. An active UrlSeam takes the
 * address in place of the desktop and supplies the answer; seams nest and must end in reverse
 * order.
 */
#include <QDesktopServices>
#include <QUrl>

#include "platform/pm_desktop.h"
#include "platform/qt_text.h"

namespace {

UrlSeam* g_urlSeam = nullptr;

// The address as the desktop would get it, or an invalid QUrl when it may
// not be handed on.
QUrl OpenableUrl(const char* bytes)
{
    if (bytes == nullptr)
        return {};
    const QString text = platform::DisplayText(bytes).trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::TolerantMode);
    // A text without a scheme, such as "readme.txt", is relative and refused.
    if (!url.isValid() || url.isRelative())
        return {};
    const QString scheme = url.scheme();
    const auto is = [&scheme](const char* name) {
        return scheme.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("http") || is("https") || is("ftp"))
        return url.host().isEmpty() ? QUrl() : url;
    if (is("file"))
        return url.path().startsWith(QLatin1Char('/')) ? url : QUrl();
    return {};
}

}  // namespace

UrlSeam::UrlSeam() : previous_(g_urlSeam)
{
    g_urlSeam = this;
}

UrlSeam::~UrlSeam()
{
    g_urlSeam = previous_;
}

UrlSeam* UrlSeam::active()
{
    return g_urlSeam;
}

bool UrlMayBeOpened(const char* url)
{
    return OpenableUrl(url).isValid();
}

BOOL WinOpenUrl(const char* url)
{
    const QUrl openable = OpenableUrl(url);
    if (!openable.isValid())
        return FALSE;
    if (UrlSeam* seam = UrlSeam::active()) {
        seam->opened.push_back(openable.toString(QUrl::FullyEncoded).toStdString());
        return seam->answer;
    }
    return QDesktopServices::openUrl(openable) ? TRUE : FALSE;
}

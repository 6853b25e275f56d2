/*
 * Carries links between Qt's mime data and DRAGLINKDATA, in both directions. To copy, title and
 * URL become UTF-8, LinkFormats builds the formats from them and SetLinkFormats stores these for
 * the clipboard. To paste, LinkDataOfMime collects the same formats and LinksOfDrag gets the links
 * out of them.
 */
#include "platform/mime_links.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <string>

#include "platform/qt_text.h"

namespace platform {

namespace {

std::string Bytes(const QMimeData& mime, const char* format)
{
    const QByteArray data = mime.data(QLatin1String(format));
    // The size goes along because text/x-moz-url is UTF-16 and holds zero bytes: "h" is 68 00 in
    // little-endian order, so a copy up to the first zero would end after one byte.
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

void Set(QMimeData& mime, const char* format, const std::string& bytes)
{
    // An empty field adds no format, so a receiver is not offered one without content.
    if (!bytes.empty())
        mime.setData(QLatin1String(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// A tag's bytes as UTF-8, as the program shows them.
std::string ShownUtf8(std::string_view text)
{
    const QByteArray bytes = DisplayText(text).toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

DRAGLINKDATA LinkDataOfMime(const QMimeData& mime)
{
    DRAGLINKDATA data;
    data.mozUrl = Bytes(mime, "text/x-moz-url");
    data.uriList = Bytes(mime, "text/uri-list");
    data.netscapeUrl = Bytes(mime, "_NETSCAPE_URL");
    data.html = Bytes(mime, "text/html");
    // text() reads text/plain;charset=utf-8 first, then text/plain.
    if (mime.hasText() || mime.hasFormat(QStringLiteral("text/plain;charset=utf-8")))
        data.plainText = TypedBytes(mime.text());
    return data;
}

void SetLinkFormats(QMimeData& mime, const DRAGLINKDATA& data)
{
    Set(mime, "text/x-moz-url", data.mozUrl);
    Set(mime, "text/uri-list", data.uriList);
    Set(mime, "_NETSCAPE_URL", data.netscapeUrl);
    Set(mime, "text/html", data.html);
    if (!data.plainText.empty())
        mime.setText(QString::fromUtf8(data.plainText.data(), static_cast<qsizetype>(data.plainText.size())));
}

}  // namespace platform

BOOL WinSetClipboardLink(std::string_view title, std::string_view url)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return FALSE;
    auto* mime = new QMimeData;
    platform::SetLinkFormats(*mime, LinkFormats(platform::ShownUtf8(title), platform::ShownUtf8(url)));
    // The clipboard takes ownership of mime, so it must not be deleted here.
    clipboard->setMimeData(mime);
    return TRUE;
}

DROPLINKS WinQueryClipboardLinks()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    // Without a clipboard or mime data the result is an empty DROPLINKS.
    if (mime == nullptr)
        return {};
    return LinksOfDrag(platform::LinkDataOfMime(*mime));
}

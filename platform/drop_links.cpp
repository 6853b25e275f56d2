// Reading the links of a drag from the formats browsers and file managers
// give them in.
#include <QString>
#include <QStringList>

#include <string_view>

#include "platform/pm_drop.h"

namespace {

QString FromUtf8(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string Utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Characters that end a line for some reader of the file, or have no
// business in one: the C0 and C1 controls (tab, CR, LF and NUL among them),
// DEL, and the line and paragraph separators.
bool IsLineBreaking(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

QString OneLine(const QString& text)
{
    QString line;
    line.reserve(text.size());
    bool broken = false;
    for (const QChar c : text) {
        if (IsLineBreaking(c.unicode())) {
            broken = true;
            continue;
        }
        if (broken && !line.isEmpty())
            line.append(u' ');
        broken = false;
        line.append(c);
    }
    return line.trimmed();
}

QString WithoutByteOrderMark(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// x-moz-url is UTF-16 in the byte order of the program that wrote it,
// mostly without a byte order mark; some toolkits hand it on as UTF-8. A
// URL begins with an ASCII letter, so a zero among the first two bytes
// tells UTF-16 and its order.
QString MozUrlText(std::string_view bytes)
{
    if (bytes.size() >= 2) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto second = static_cast<unsigned char>(bytes[1]);
        const bool little = (first == 0xFF && second == 0xFE) || (first != 0 && second == 0);
        const bool big = (first == 0xFE && second == 0xFF) || (first == 0 && second != 0);
        if (little || big) {
            QString text;
            text.reserve(static_cast<qsizetype>(bytes.size() / 2));
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
                const auto low = static_cast<unsigned char>(bytes[little ? i : i + 1]);
                const auto high = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
                text.append(QChar(static_cast<char16_t>(low | (high << 8))));
            }
            return WithoutByteOrderMark(text);
        }
    }
    return WithoutByteOrderMark(FromUtf8(bytes));
}

void AddLink(DROPLINKS& drop, const QString& url, const QString& title)
{
    const QString link = OneLine(url);
    if (link.isEmpty())
        return;
    const QString name = OneLine(title);
    drop.links.push_back(DROPLINK{Utf8(name.isEmpty() ? link : name), Utf8(link)});
}

// "url\ntitle" pairs: x-moz-url after its decoding, _NETSCAPE_URL as it is.
DROPLINKS FromUrlTitlePairs(const QString& text)
{
    DROPLINKS drop;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); i += 2)
        AddLink(drop, lines[i], i + 1 < lines.size() ? lines[i + 1] : QString());
    return drop;
}

DROPLINKS FromUriList(std::string_view bytes)
{
    DROPLINKS drop;
    for (const QString& line : FromUtf8(bytes).split(u'\n')) {
        if (!line.trimmed().startsWith(u'#'))
            AddLink(drop, line, QString());
    }
    return drop;
}

bool IsSchemeCharacter(QChar c, bool first)
{
    const char16_t u = c.unicode();
    const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    if (first)
        return letter;
    return letter || (u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.';
}

// A URL in a plain text: a scheme of two characters or more (one letter
// followed by a colon is a drive), a colon, something after it, and no blank
// anywhere.
bool IsUrl(const QString& line)
{
    const qsizetype colon = line.indexOf(u':');
    if (colon < 2 || colon + 1 >= line.size())
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        if (!IsSchemeCharacter(line[i], i == 0))
            return false;
    }
    for (const QChar c : line) {
        if (c.isSpace())
            return false;
    }
    return true;
}

// A text of anything else than URLs is no link, not even in part.
DROPLINKS FromPlainText(std::string_view utf8)
{
    DROPLINKS drop;
    for (const QString& line : FromUtf8(utf8).split(u'\n')) {
        const QString url = OneLine(line);
        if (url.isEmpty())
            continue;
        if (!IsUrl(url))
            return {};
        AddLink(drop, url, QString());
    }
    return drop;
}

DROPLINKS FirstWithLinks(const DRAGLINKDATA& data, const DROPLINKS& moz, const DROPLINKS& netscape)
{
    if (!moz.links.empty())
        return moz;
    if (DROPLINKS drop = FromUriList(data.uriList); !drop.links.empty())
        return drop;
    if (!netscape.links.empty())
        return netscape;
    return FromPlainText(data.plainText);
}

// A link whose title is its URL takes the title a pair gives that URL.
void TakeTitles(DROPLINKS& drop, const DROPLINKS& titled)
{
    for (DROPLINK& link : drop.links) {
        if (link.title != link.url)
            continue;
        for (const DROPLINK& pair : titled.links) {
            if (pair.url == link.url && pair.title != pair.url) {
                link.title = pair.title;
                break;
            }
        }
    }
}

void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

}  // namespace

DRAGLINKDATA LinkFormats(std::string_view title, std::string_view url)
{
    DRAGLINKDATA data;
    const QString pair = FromUtf8(url) + u'\n' + FromUtf8(title);
    for (const QChar c : pair) {
        data.mozUrl += static_cast<char>(c.unicode() & 0xFF);
        data.mozUrl += static_cast<char>(c.unicode() >> 8);
    }
    data.uriList = std::string(url) + "\r\n";
    data.html = "<a href=\"";
    AppendEscaped(data.html, url);
    data.html += "\">";
    AppendEscaped(data.html, title);
    data.html += "</a>";
    data.plainText = url;
    return data;
}

DROPLINKS LinksOfDrag(const DRAGLINKDATA& data)
{
    const DROPLINKS moz = FromUrlTitlePairs(MozUrlText(data.mozUrl));
    const DROPLINKS netscape = FromUrlTitlePairs(FromUtf8(data.netscapeUrl));
    DROPLINKS drop = FirstWithLinks(data, moz, netscape);
    TakeTitles(drop, moz);
    TakeTitles(drop, netscape);
    if (!drop.links.empty() && !data.html.empty())
        drop.html = Utf8(MozUrlText(data.html));
    return drop;
}

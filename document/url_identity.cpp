#include "document/url_identity.h"

#include <algorithm>
#include <cstddef>

namespace {

bool IsAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    return (c >= 'a' ? c - 'a' : c - 'A') + 10;
}

bool IsUnreserved(char c)
{
    return IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length of the scheme when the URL starts with a scheme and "://";
// 0 when it does not.
std::size_t SchemeLength(std::string_view url)
{
    if (url.empty() || !IsAlpha(url[0]))
        return 0;
    std::size_t i = 1;
    while (i < url.size() && (IsAlpha(url[i]) || IsDigit(url[i]) || url[i] == '+' || url[i] == '-' || url[i] == '.'))
        ++i;
    return url.substr(i, 3) == "://" ? i : 0;
}

// Decodes the escapes of unreserved characters and writes the hex digits of
// the others in upper case. The text is read from its end, so that an escape
// is judged by what follows it as it comes out: a "%" before digits that an
// escape decoded to ("%%341") is an escape too, and the result has no escape
// left to decode.
std::string DecodeUnreserved(std::string_view text)
{
    std::string out(text.size(), '\0');
    std::size_t start = out.size();
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        const bool escape = c == '%' && out.size() - start >= 2 && IsHexDigit(out[start]) && IsHexDigit(out[start + 1]);
        if (!escape) {
            out[--start] = c;
            continue;
        }
        const auto decoded = static_cast<char>(HexValue(out[start]) * 16 + HexValue(out[start + 1]));
        if (IsUnreserved(decoded)) {
            out[++start] = decoded;
            continue;
        }
        out[start] = Upper(out[start]);
        out[start + 1] = Upper(out[start + 1]);
        out[--start] = '%';
    }
    return out.substr(start);
}

bool IsEscapeAt(std::string_view text, std::size_t i)
{
    return text[i] == '%' && i + 2 < text.size() && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2]);
}

// The host in lower case, the hex digits of its escapes as they are.
void AppendLowerHost(std::string& out, std::string_view host)
{
    for (std::size_t i = 0; i < host.size(); ++i) {
        if (IsEscapeAt(host, i)) {
            out.append(host.substr(i, 3));
            i += 2;
            continue;
        }
        out += Lower(host[i]);
    }
}

bool IsDefaultPort(std::string_view scheme, std::string_view port)
{
    return (scheme == "http" && port == "80") || (scheme == "https" && port == "443");
}

}  // namespace

std::string NormalUrl(std::string_view url)
{
    const std::size_t schemeLength = SchemeLength(url);
    if (schemeLength == 0)
        return std::string(url);
    std::string normal;
    normal.reserve(url.size() + 1);
    for (const char c : url.substr(0, schemeLength))
        normal += Lower(c);
    const std::string scheme = normal;
    normal += "://";

    // Decoding makes no delimiter: the parts are found in the decoded text.
    const std::string rest = DecodeUnreserved(url.substr(schemeLength + 3));
    const std::string_view decoded(rest);
    const std::size_t authorityEnd = std::min(decoded.find_first_of("/?#"), decoded.size());
    const std::string_view authority = decoded.substr(0, authorityEnd);
    const std::string_view tail = decoded.substr(authorityEnd);

    const std::size_t at = authority.rfind('@');
    const std::size_t hostStart = at == std::string_view::npos ? 0 : at + 1;
    const std::string_view hostAndPort = authority.substr(hostStart);
    // A host in brackets (an IPv6 address) holds colons of its own.
    std::size_t colon = std::string_view::npos;
    if (!hostAndPort.empty() && hostAndPort[0] == '[') {
        const std::size_t close = hostAndPort.find(']');
        if (close != std::string_view::npos && close + 1 < hostAndPort.size() && hostAndPort[close + 1] == ':')
            colon = close + 1;
    } else {
        colon = hostAndPort.find(':');
    }
    const std::string_view host = hostAndPort.substr(0, colon);

    normal.append(authority.substr(0, hostStart));
    AppendLowerHost(normal, host);
    if (colon != std::string_view::npos) {
        const std::string_view port = hostAndPort.substr(colon + 1);
        if (!IsDefaultPort(scheme, port)) {
            normal += ':';
            normal.append(port);
        }
    }
    if (tail.empty() || tail[0] != '/')
        normal += '/';
    normal.append(tail);
    return normal;
}

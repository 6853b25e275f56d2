/*
 * Converts between byte strings and Qt strings, for texts and for file paths. Typed text becomes
 * UTF-8, while paths go through QFile's own name encoding in both directions. A chosen path is
 * tried as encoded first; if nothing lies there, it is walked from the root, and a component that
 * is missing is looked up in its folder by the way its name shows.
 */
#include "platform/qt_text.h"

#include <QFile>
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

#include "platform/text_codec.h"

namespace platform {

QString DisplayText(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes)
        shown.append(QChar(Cp850ToUnicode(static_cast<unsigned char>(byte))));
    return shown;
}

std::string TypedBytes(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

QString PathForDialog(std::string_view bytes)
{
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

namespace {

// lstat does not follow links, so a symbolic link whose end is missing still counts as existing.
bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string Encoded(const QString& text)
{
    const QByteArray bytes = QFile::encodeName(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The one entry of folder that shows as name; empty when none or several do.
std::string EntryShownAs(const std::string& folder, const QString& name)
{
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (dir == nullptr)
        return {};
    std::string found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        // Different byte names can decode to the same text; then the count passes 1 and no entry
        // is chosen, rather than a wrong one.
        if (QFile::decodeName(entry->d_name) == name) {
            found = entry->d_name;
            ++matches;
        }
    }
    ::closedir(dir);
    return matches == 1 ? found : std::string();
}

}  // namespace

std::string ChosenPathBytes(const QString& chosen)
{
    std::string direct = Encoded(chosen);
    if (Exists(direct) || !chosen.startsWith(QLatin1Char('/')))
        return direct;
    std::string path;
    bool found = true;
    for (const QString& component : chosen.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        std::string next = path + "/" + Encoded(component);
        // After the first component that cannot be found, the rest are appended as encoded. A new
        // file name thus keeps the real bytes of the folders found before it.
        if (found && !Exists(next)) {
            const std::string entry = EntryShownAs(path, component);
            if (!entry.empty())
                next = path + "/" + entry;
            found = !entry.empty();
        }
        path = next;
    }
    // The split dropped empty parts, and a closing slash with them.
    if (chosen.endsWith(QLatin1Char('/')))
        path += '/';
    return path.empty() ? direct : path;
}

long CopyToBuffer(std::string_view text, char* buffer, long bufferLength)
{
    if (buffer == nullptr || bufferLength <= 0)
        return 0;
    // One byte is kept for the NUL: a buffer of 10 takes at most 9 bytes of text.
    const std::size_t length = CutLength(text, static_cast<std::size_t>(bufferLength - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<long>(length);
}

}  // namespace platform

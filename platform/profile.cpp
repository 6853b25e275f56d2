// The user profile over QSettings in INI format.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstring>
#include <map>
#include <memory>

#include "platform/pm_prf.h"

namespace {

// The map owns the open settings objects, so erasing an entry destroys its QSettings.
std::map<HINI, std::unique_ptr<QSettings>>& Profiles()
{
    static std::map<HINI, std::unique_ptr<QSettings>> profiles;
    return profiles;
}

// Starts at 1 and only counts up, because 0 is the answer for a profile that could not be opened.
HINI g_nextProfile = 1;

// Null for 0, a closed profile or a number never given out. The pointer belongs to the map and
// must not be kept past PrfCloseProfile.
QSettings* Find(HINI profile)
{
    auto found = Profiles().find(profile);
    return found == Profiles().end() ? nullptr : found->second.get();
}

// QSettings takes the slash as its group separator: app "Main" and key "Pos" give "Main/Pos",
// which the INI file holds as Pos in section [Main].
QString KeyOf(const char* app, const char* key)
{
    return QString::fromUtf8(app) + QLatin1Char('/') + QString::fromUtf8(key);
}

}  // namespace

HINI PrfOpenProfile(HAB, const char* name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    QString path = QString::fromUtf8(name);
    // An absolute path is used as it stands and no folder is made for it. mkpath also succeeds
    // when the folder is already there.
    if (QFileInfo(path).isRelative()) {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tivora");
        if (!QDir().mkpath(folder))
            return 0;
        path = folder + QLatin1Char('/') + path;
    }
    // Only a file is a profile: a pipe of that name would stop the program
    // before its window shows, waiting for a writer.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile())
        return 0;
    // Opening for both reading and writing creates a missing file without cutting an existing one,
    // and shows now whether the profile can be used. QSettings would report an access error only
    // later, through status().
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return 0;
    file.close();
    const HINI profile = g_nextProfile++;
    Profiles()[profile] = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return profile;
}

BOOL PrfCloseProfile(HINI profile)
{
    QSettings* settings = Find(profile);
    if (settings == nullptr)
        return FALSE;
    // Pending changes are written while the object still exists. TRUE says that the handle was
    // open, not that this write succeeded.
    settings->sync();
    Profiles().erase(profile);
    return TRUE;
}

std::string PrfProfilePath(HINI profile)
{
    QSettings* settings = Find(profile);
    return settings == nullptr ? std::string() : settings->fileName().toStdString();
}

BOOL PrfQueryProfileData(HINI profile, const char* app, const char* key, void* buffer, ULONG* size)
{
    QSettings* settings = Find(profile);
    if (settings == nullptr || size == nullptr)
        return FALSE;
    // A missing key gives an invalid QVariant, which the type test below turns away as well.
    const QVariant value = settings->value(KeyOf(app, key));
    // A text (written as one, or typed into the file by hand) is no data.
    if (value.typeId() != QMetaType::QByteArray)
        return FALSE;
    const QByteArray data = value.toByteArray();
    const auto stored = static_cast<ULONG>(data.size());
    // Data that does not fit is not cut to the buffer: the caller learns its
    // length and gets none of it.
    const bool fits = stored <= *size;
    // With 12 bytes stored and *size 8, nothing is copied, *size becomes 12 and the answer is
    // FALSE; a second call with 12 bytes of room succeeds.
    if (fits && buffer != nullptr)
        std::memcpy(buffer, data.constData(), stored);
    *size = stored;
    return fits ? TRUE : FALSE;
}

BOOL PrfWriteProfileData(HINI profile, const char* app, const char* key, const void* data, ULONG size)
{
    QSettings* settings = Find(profile);
    if (settings == nullptr || data == nullptr)
        return FALSE;
    // QByteArray copies the bytes, so the caller may reuse its buffer at once.
    settings->setValue(KeyOf(app, key), QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
    settings->sync();
    return settings->status() == QSettings::NoError ? TRUE : FALSE;
}

ULONG PrfQueryProfileString(HINI profile, const char* app, const char* key, const char* defaultText, char* buffer,
                            ULONG size)
{
    if (buffer == nullptr || size == 0)
        return 0;
    QSettings* settings = Find(profile);
    // An unknown handle counts as a missing key, so the caller still gets its default text.
    const QVariant value = settings != nullptr ? settings->value(KeyOf(app, key)) : QVariant();
    std::string text;
    if (value.isValid())
        text = value.toString().toStdString();
    else if (defaultText != nullptr)
        text = defaultText;
    else
        return 0;
    // The size is at least 1 here, so size - 1 cannot wrap. A text of 10 bytes in a buffer of 8
    // gives 7 bytes and the NUL, and the answer is 7.
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<ULONG>(length);
}

BOOL PrfWriteProfileString(HINI profile, const char* app, const char* key, const char* value)
{
    QSettings* settings = Find(profile);
    if (settings == nullptr)
        return FALSE;
    // Null deletes the key, so later queries fall back to their default; an empty text is stored
    // and found as a value.
    if (value == nullptr)
        settings->remove(KeyOf(app, key));
    else
        settings->setValue(KeyOf(app, key), QString::fromUtf8(value));
    settings->sync();
    return settings->status() == QSettings::NoError ? TRUE : FALSE;
}

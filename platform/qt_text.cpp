#include "platform/qt_text.h"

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

long CopyToBuffer(std::string_view text, char* buffer, long bufferLength)
{
    if (buffer == nullptr || bufferLength <= 0)
        return 0;
    const std::size_t length = CutLength(text, static_cast<std::size_t>(bufferLength - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<long>(length);
}

}  // namespace platform

#include "platform/collation_key.h"

#include <unicode/ucol.h>

#include <QLocale>
#include <QString>
#include <string>
#include <vector>

#include "platform/qt_text.h"

namespace platform {

namespace {

// One collator for the program's lifetime, set up for the user's language.
UCollator* Collator()
{
    static UCollator* const collator = [] {
        // The C locale stands for "no preference": the general order is
        // used then.
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English);
        UErrorCode status = U_ZERO_ERROR;
        UCollator* opened = ucol_open(locale.name().toUtf8().constData(), &status);
        if (U_FAILURE(status))
            return static_cast<UCollator*>(nullptr);
        // Case is ignored, accents are not; digits compare as numbers.
        ucol_setAttribute(opened, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(opened, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(opened, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
        return opened;
    }();
    return collator;
}

}  // namespace

std::string_view CollationKeyOf(std::string_view bytes)
{
    thread_local std::vector<uint8_t> buffer;
    thread_local std::string folded;
    const QString text = DisplayText(bytes);
    UCollator* collator = Collator();
    if (collator != nullptr) {
        const auto* units = reinterpret_cast<const UChar*>(text.utf16());
        const auto length = static_cast<int32_t>(text.size());
        if (buffer.size() < static_cast<std::size_t>(length) * 4 + 64)
            buffer.resize(static_cast<std::size_t>(length) * 4 + 64);
        int32_t size = ucol_getSortKey(collator, units, length, buffer.data(), static_cast<int32_t>(buffer.size()));
        if (size > static_cast<int32_t>(buffer.size())) {
            buffer.resize(static_cast<std::size_t>(size));
            size = ucol_getSortKey(collator, units, length, buffer.data(), size);
        }
        // The count includes the closing 0 byte, which is left out.
        if (size > 0)
            return {reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(size) - 1};
    }
    // Without collation data the case-folded text orders by code point.
    folded = text.toCaseFolded().toStdString();
    return folded;
}

}  // namespace platform

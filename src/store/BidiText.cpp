#include "store/BidiText.h"

#include <algorithm>

bool isBidiControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
        || c == 0x061C;
}

QString withoutBidiControls(const QString &text)
{
    // All of them are in the basic plane, so no half of a surrogate pair is one.
    const auto isControl = [](QChar c) { return isBidiControl(c.unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString result = text;
    result.removeIf(isControl);
    return result;
}

QString isolatedIfRightToLeft(const QString &text)
{
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirR || direction == QChar::DirAL)
            return QChar(0x2068) + text + QChar(0x2069);
    }
    return text;
}

/*
 * Turns Windows-1252 bytes into a QString one for one, looking up only 0x80-0x9F in a table.
 */
#include "core/Windows1252.h"

namespace Windows1252 {

namespace {

constexpr char16_t From0x80[32] = {
    0x20ac, 0x0081, 0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, //
    0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008d, 0x017d, 0x008f, //
    0x0090, 0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014, //
    0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0x009d, 0x017e, 0x0178, //
};

} // namespace

QString toUnicode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        // Unsigned first, since a signed char of 0x93 would be negative and miss the range; 0x93 -
        // 0x80 = 19 gives 0x201c.
        const auto byte = quint8(c);
        *out++ = byte >= 0x80 && byte < 0xa0 ? QChar(From0x80[byte - 0x80]) : QChar(byte);
    }
    return text;
}

} // namespace Windows1252

#pragma once

#include <QByteArrayView>
#include <QString>

// Windows code page 1252, the ANSI code page of Western-European Windows,
// in which files made there hold their texts. It is Latin-1 but for
// 0x80-0x9F, where it has typographic marks and a few letters; the five
// bytes it leaves unassigned stand for the control characters of their own
// number, as Windows reads them.
namespace Windows1252 {

QString toUnicode(QByteArrayView bytes);

} // namespace Windows1252

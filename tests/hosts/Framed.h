#pragma once

#include <QByteArray>
#include <QCryptographicHash>

// A hosts text as the browser hands it to the helper, spelt out here on its
// own: its length, a space, its SHA-256 in lowercase hex, a line end, then
// the text.
inline QByteArray framed(const QByteArray &text)
{
    return QByteArray::number(text.size()) + ' '
        + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n' + text;
}

#include "platform/net/DownloadName.h"

#include <QStandardPaths>

#include <algorithm>

namespace DownloadName {

namespace {

// Characters a file name must not carry: they break lines, make the
// name read in another order or hide part of it.
bool isHidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

bool isTrimmed(QChar c)
{
    return c.isSpace() || c == QLatin1Char('.');
}

qsizetype utf8Bytes(QStringView text)
{
    return text.toUtf8().size();
}

// The first `maxBytes` of `text` in whole characters.
QString leadingBytes(QStringView text, qsizetype maxBytes)
{
    QString kept;
    qsizetype bytes = 0;
    for (const char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const qsizetype size = utf8Bytes(one);
        if (bytes + size > maxBytes)
            break;
        kept += one;
        bytes += size;
    }
    return kept;
}

} // namespace

QString cutToBytes(const QString &name, int maxBytes)
{
    if (utf8Bytes(name) <= maxBytes)
        return name;
    // An extension of up to 16 bytes stays, so the file still opens with
    // the right program.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        const QStringView extension = QStringView(name).mid(dot);
        const qsizetype extensionBytes = utf8Bytes(extension);
        if (extensionBytes <= 16 && extensionBytes < maxBytes)
            return leadingBytes(QStringView(name).left(dot), maxBytes - extensionBytes)
                + extension.toString();
    }
    return leadingBytes(name, maxBytes);
}

QString safe(const QString &serverName)
{
    const qsizetype cut = std::max(serverName.lastIndexOf(QLatin1Char('/')),
                                   serverName.lastIndexOf(QLatin1Char('\\')));
    QString name;
    for (const char32_t c : QStringView(serverName).mid(cut + 1).toUcs4())
        name += isHidden(c) ? QStringLiteral("_") : QString::fromUcs4(&c, 1);

    qsizetype from = 0;
    qsizetype to = name.size();
    while (from < to && isTrimmed(name.at(from)))
        ++from;
    while (to > from && isTrimmed(name.at(to - 1)))
        --to;
    name = cutToBytes(name.mid(from, to - from), MaxNameBytes);
    // Cutting may have left a blank or a dot at the end.
    while (!name.isEmpty() && isTrimmed(name.back()))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("download") : name;
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

} // namespace DownloadName

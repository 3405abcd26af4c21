/*
 * Reads the update reply and decides from text alone whether it offers a newer version. replyText
 * decodes the body, splitDataUpdater cuts out a field, and updatePromptText compares the server's
 * version with the running one as numbers made by versionNumber.
 */
#include "update/UpdateReply.h"

#include "store/Identity.h"
#include "update/UpdateTexts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>

QString splitDataUpdater(const QString &SourceData, const QString &DataToSplit)
{
    if (SourceData.isEmpty())
        return {};
    // An empty key splits nothing: the whole reply is the one piece.
    const QStringList pieces =
        DataToSplit.isEmpty() ? QStringList{SourceData} : SourceData.split(DataToSplit);
    QString result;
    // The last piece with an "&" wins, so the loop runs to the end: "version=9&patch=a&" split at
    // "patch=" gives "version=9" first, then "a".
    for (const QString &piece : pieces) {
        const qsizetype end = piece.indexOf(u'&');
        if (end >= 0)
            result = piece.left(end);
    }
    return result;
}

QString replyText(const QByteArray &body)
{
    if (body.contains('\0'))
        return {};
    QStringDecoder decode(QStringDecoder::Utf8);
    // The decoder converts only when its result becomes a QString, so the error state below is
    // known only after this line.
    const QString text = decode(body);
    return decode.hasError() ? QString() : text;
}

QString currentVersionText(int major, int minor, int revision)
{
    return QString::number(major) + QString::number(minor) + QString::number(revision);
}

QString currentVersionText()
{
    return currentVersionText(Identity::Major, Identity::Minor, Identity::Revision);
}

std::optional<double> versionNumber(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)\s*$)"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    // Catches a run of digits too long for a double, which the pattern lets through.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // "881068.9" counts as 881068 and so is not newer than 881068.
    return std::floor(number);
}

std::optional<QString> updatePromptText(const QString &reply, const QString &serverVersion,
                                        const QString &currentVersion)
{
    if (!reply.contains(QLatin1String("version")))
        return std::nullopt;
    const std::optional<double> server = versionNumber(serverVersion);
    const std::optional<double> current = versionNumber(currentVersion);
    if (!server || !current || !(*server > *current))
        return std::nullopt;
    const QString lineEnd = QStringLiteral("\r\n");
    // Shows the version texts as given: "881069.5" appears whole, although 881069 was compared.
    return QLatin1String(UpdateTexts::PromptFirstLine) + lineEnd
        + QLatin1String(UpdateTexts::CurrentVersion) + currentVersion + lineEnd
        + QLatin1String(UpdateTexts::OnlineVersion) + serverVersion;
}

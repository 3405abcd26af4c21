/*
 * Compares a trusted comment with the file name and version at hand and words the first mismatch
 * found. refusal() splits the comment into fields, picks the ones it needs through fieldValues(),
 * and settles the file before the version. It does not check the signature itself.
 */
#include "update/SignedClaim.h"

#include "update/UpdateTexts.h"
#include "update/VersionOrder.h"

#include <QRegularExpression>
#include <QStringList>

namespace SignedClaim {

namespace {

// The values of the `key` fields, in order.
QStringList fieldValues(const QStringList &fields, QLatin1String key)
{
    QStringList values;
    for (const QString &field : fields) {
        // The key must match in case. A bare "file:" yields an empty value, which still counts as
        // one and is then refused.
        if (field.startsWith(key))
            values.append(field.sliced(key.size()));
    }
    return values;
}

} // namespace

std::optional<QString> refusal(const QString &trustedComment, const QString &fileName,
                               const QString &currentVersion)
{
    static const QRegularExpression Blanks(QStringLiteral("[ \\t]+"));
    const QStringList fields = trustedComment.split(Blanks, Qt::SkipEmptyParts);

    // A comment naming two files or two versions says nothing for certain.
    const QStringList files = fieldValues(fields, QLatin1String("file:"));
    if (files.size() != 1 || files[0].isEmpty())
        return QString::fromLatin1(UpdateTexts::NoSignedFile);
    if (files[0].compare(fileName, Qt::CaseInsensitive) != 0)
        return QString::fromLatin1(UpdateTexts::SignedForOtherFile).arg(files[0]);

    const QStringList versions = fieldValues(fields, QLatin1String("version:"));
    if (versions.size() != 1 || !isVersion(versions[0]))
        return QString::fromLatin1(UpdateTexts::NoSignedVersion);
    const std::optional<int> order = compareVersions(versions[0], currentVersion);
    // An equal version gives 0 and passes; a pair that cannot be compared is refused like an older
    // one.
    if (!order || *order < 0)
        return QString::fromLatin1(UpdateTexts::OlderVersion).arg(versions[0], currentVersion);
    return std::nullopt;
}

} // namespace SignedClaim

/*
 * Builds the variable sentences of the certificate warning; the fixed labels are constants in the
 * header.
 */
#include "platform/desktop/CertificateTexts.h"

namespace CertificateTexts {

QString heading(const QString &host)
{
    return QStringLiteral("The certificate of %1 cannot be trusted.").arg(host);
}

// Newlines go only between entries: two problems give two bulleted lines with no trailing break,
// and an empty list gives an empty string.
QString problemList(const Dialogs::CertificateProblem &problem)
{
    QStringList lines;
    for (const QString &line : problem.problems)
        lines << QStringLiteral("\u2022 ") + line;
    return lines.join(QLatin1Char('\n'));
}

QString advice(bool overridable)
{
    if (overridable)
        return QStringLiteral("Someone may be posing as this site to read what you send it. "
                              "Go back unless you know why its certificate is wrong.");
    return QStringLiteral("This site cannot be opened: the problem is one that no one may "
                          "pass over.");
}

} // namespace CertificateTexts

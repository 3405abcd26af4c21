#pragma once

#include "platform/desktop/Dialogs.h"

#include <QString>

// The words for a certificate the program does not trust, shared by the
// question and by the notice a view shows in place of the page.
namespace CertificateTexts {

inline const QString caption = QStringLiteral("Certificate Problem");
inline const QString goBack = QStringLiteral("Go back");
inline const QString Continue = QStringLiteral("Continue to this site");
inline const QString IssuedTo = QStringLiteral("Issued to:");
inline const QString IssuedBy = QStringLiteral("Issued by:");
inline const QString Valid = QStringLiteral("Valid:");

QString heading(const QString &host);
// One line for each problem.
QString problemList(const Dialogs::CertificateProblem &problem);
QString advice(bool overridable);

} // namespace CertificateTexts

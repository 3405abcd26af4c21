#pragma once

#include "platform/desktop/Dialogs.h"

#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QUrl>

// A certificate error of the engine told in the program's words: which host,
// and everything the certificate shows to be wrong with it, the engine's
// own finding first. The engine names only its most serious problem; the
// certificate itself tells whether it has expired or names another site.
namespace WebCertificate {

struct Error {
    QUrl url;
    int type = 0;            // the engine's error code (QWebEngineCertificateError::Type)
    QString description;     // the engine's words, for a code the program has none for
    bool overridable = false;
    QList<QSslCertificate> chain; // the site's own certificate first
};

Dialogs::CertificateProblem describe(const Error &error, const QDateTime &now);

// Whether the certificate names `host` (its alternative names, or its common
// name when it has none; "*." stands for one label).
bool namesHost(const QSslCertificate &certificate, const QString &host);

} // namespace WebCertificate

/*
 * Turns a certificate error of the engine into the sentences and certificate details of a dialog.
 * describe() takes the first certificate of the chain, words the engine's own finding, then adds
 * date and name problems that the certificate itself shows. The date and name helpers serve both
 * steps, so an empty result from dateProblem() has to mean that the dates are in order. Nothing is
 * kept between calls, and the current time comes in from the caller.
 */
#include "platform/web/WebCertificate.h"

#include <QHostAddress>
#include <QLocale>

#include <algorithm>

namespace WebCertificate {

namespace {

// The engine's codes (Chromium's net errors) the program has words for.
enum Code {
    // Error::type is a plain int compared with these values in describe(); a code not listed here
    // falls back to the engine's own description.
    NameInvalid = -200,
    DateInvalid = -201,
    AuthorityInvalid = -202,
    Revoked = -206,
    WeakSignature = -208,
    WeakKey = -211,
};

QString dateText(const QDateTime &when)
{
    // The conversion to local time comes before the date is taken: an expiry at 23:30 UTC is
    // already the next day for a user at UTC+1.
    return QLocale().toString(when.toLocalTime().date(), QLocale::LongFormat);
}

QString names(const QSslCertificate &certificate)
{
    QStringList all;
    const auto alternative = certificate.subjectAlternativeNames();
    for (const QSsl::AlternativeNameEntryType kind : {QSsl::DnsEntry, QSsl::IpAddressEntry}) {
        // Most recent first, the reverse of the certificate's own order.
        QStringList ofKind = alternative.values(kind);
        std::reverse(ofKind.begin(), ofKind.end());
        all << ofKind;
    }
    // The common name stands in only when there is neither a DNS nor an address entry.
    if (all.isEmpty())
        all = certificate.subjectInfo(QSslCertificate::CommonName);
    return all.join(QStringLiteral(", "));
}

// Empty when `now` lies within the validity period, both ends included. A null certificate has no
// dates to compare, so it gets a sentence that leaves open which end was missed.
QString dateProblem(const QSslCertificate &certificate, const QDateTime &now)
{
    if (certificate.isNull())
        return QStringLiteral("It has expired or is not valid yet.");
    if (certificate.expiryDate() < now)
        return QStringLiteral("It expired on %1.").arg(dateText(certificate.expiryDate()));
    if (certificate.effectiveDate() > now)
        return QStringLiteral("It is not valid before %1.").arg(dateText(certificate.effectiveDate()));
    return {};
}

// Only words the mismatch; the caller has already settled that there is one, through the engine's
// code or namesHost(). A null certificate yields no names and so takes the first sentence.
QString nameProblem(const QSslCertificate &certificate, const QString &host)
{
    const QString issuedFor = names(certificate);
    if (issuedFor.isEmpty())
        return QStringLiteral("It does not name the site %1.").arg(host);
    // Both values go into one arg() call, so a "%2" inside a name from the certificate is not
    // taken for a placeholder.
    return QStringLiteral("It was issued for %1, not for %2.").arg(issuedFor, host);
}

QString authorityProblem(const QSslCertificate &certificate)
{
    if (!certificate.isNull() && certificate.isSelfSigned())
        return QStringLiteral("It is self-signed: no authority this computer trusts vouches for it.");
    return QStringLiteral("It was issued by an authority this computer does not trust.");
}

QString firstOf(const QStringList &values)
{
    return values.isEmpty() ? QString() : values.first();
}

QString issuerName(const QSslCertificate &certificate)
{
    if (certificate.isNull())
        return {};
    const QString name = firstOf(certificate.issuerInfo(QSslCertificate::CommonName));
    return name.isEmpty() ? firstOf(certificate.issuerInfo(QSslCertificate::Organization)) : name;
}

QString orUnknown(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Not available") : text;
}

} // namespace

// An address host is matched only against address entries, a DNS host only against DNS entries,
// and the common name is a fallback for either.
bool namesHost(const QSslCertificate &certificate, const QString &host)
{
    const QString wanted = host.toLower();
    const bool isAddress = !QHostAddress(host).isNull();
    QStringList candidates;
    const auto alternative = certificate.subjectAlternativeNames();
    // Addresses are compared parsed rather than as text, so "::1" matches "0:0:0:0:0:0:0:1".
    for (auto it = alternative.cbegin(); it != alternative.cend(); ++it) {
        if (it.key() == QSsl::DnsEntry && !isAddress)
            candidates << it.value();
        else if (it.key() == QSsl::IpAddressEntry && isAddress
                 && QHostAddress(it.value()) == QHostAddress(host))
            return true;
    }
    // One alternative name of whatever kind is enough to rule the common name out, even if none of
    // them matches.
    if (alternative.isEmpty())
        candidates = certificate.subjectInfo(QSslCertificate::CommonName);
    for (const QString &candidate : std::as_const(candidates)) {
        const QString name = candidate.toLower();
        if (name == wanted)
            return true;
        if (name.startsWith(QLatin1String("*.")) && !isAddress) {
            const qsizetype dot = wanted.indexOf(QLatin1Char('.'));
            if (dot > 0 && wanted.mid(dot) == name.mid(1))
                return true;
        }
    }
    return false;
}

Dialogs::CertificateProblem describe(const Error &error, const QDateTime &now)
{
    // value(0) gives a null certificate for an empty chain, where first() would not be allowed;
    // the code below has to cope with null.
    const QSslCertificate site = error.chain.value(0);
    const QString host = error.url.host();

    Dialogs::CertificateProblem problem;
    problem.host = host;
    problem.overridable = error.overridable;

    QString engineFinding;
    switch (error.type) {
    case NameInvalid: engineFinding = nameProblem(site, host); break;
    case DateInvalid: engineFinding = dateProblem(site, now); break;
    case AuthorityInvalid: engineFinding = authorityProblem(site); break;
    case Revoked: engineFinding = QStringLiteral("Its issuer has revoked it."); break;
    case WeakSignature: engineFinding = QStringLiteral("It is signed with an algorithm too weak to trust."); break;
    case WeakKey: engineFinding = QStringLiteral("Its key is too weak to trust."); break;
    default: break;
    }
    // Still empty for a code without words here, and for DateInvalid when the dates are in order
    // by `now`. The list of problems thus has at least one entry.
    if (engineFinding.isEmpty())
        engineFinding = error.description.isEmpty() ? QStringLiteral("The engine could not verify it.")
                                                    : error.description;
    problem.problems << engineFinding;

    // What the engine left unsaid, as far as the certificate shows it.
    if (!site.isNull()) {
        // The check that the engine's code already stands for is left out, or the same sentence
        // could appear twice.
        if (error.type != DateInvalid) {
            const QString dates = dateProblem(site, now);
            if (!dates.isEmpty())
                problem.problems << dates;
        }
        if (error.type != NameInvalid && !namesHost(site, host))
            problem.problems << nameProblem(site, host);
    }

    problem.issuedTo = orUnknown(site.isNull() ? QString() : names(site));
    problem.issuedBy = orUnknown(issuerName(site));
    problem.validity = site.isNull() ? orUnknown({})
                                     : QStringLiteral("%1 to %2").arg(dateText(site.effectiveDate()),
                                                                      dateText(site.expiryDate()));
    return problem;
}

} // namespace WebCertificate

/*
 * Keeps the user's answers about certificates and permissions in memory, each under a string key.
 * of() finds or makes the one object attached to a profile. For certificates the caller builds the
 * key and passes it to both the check and the grant, while the permission methods build theirs
 * from origin and feature.
 */
#include "platform/web/WebSiteDecisions.h"

#include <QCryptographicHash>
#include <QWebEngineProfile>

WebSiteDecisions::WebSiteDecisions(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("WebSiteDecisions"));
}

WebSiteDecisions &WebSiteDecisions::of(QWebEngineProfile *profile)
{
    // The parent link is the only record of the object: the constructor makes it a child of the
    // profile, where the next call finds it.
    auto *found = profile->findChild<WebSiteDecisions *>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new WebSiteDecisions(profile);
}

QString WebSiteDecisions::certificateKey(const QString &host, const QList<QSslCertificate> &chain, int error)
{
    const QByteArray digest = chain.isEmpty() ? QByteArray() : chain.first().digest(QCryptographicHash::Sha256);
    return host.toLower() + QLatin1Char(' ') + QString::fromLatin1(digest.toHex()) + QLatin1Char(' ')
        + QString::number(error);
}

bool WebSiteDecisions::certificateAllowed(const QString &key) const
{
    return m_certificates.contains(key);
}

void WebSiteDecisions::allowCertificate(const QString &key)
{
    m_certificates.insert(key);
}

QString WebSiteDecisions::permissionKey(const QUrl &origin, int feature)
{
    // The origin as the engine names it: scheme, host and port.
    return QString::number(feature) + QLatin1Char(' ')
        + origin.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                          | QUrl::RemoveUserInfo)
              .toString()
              .toLower();
}

std::optional<bool> WebSiteDecisions::permission(const QUrl &origin, int feature) const
{
    const auto found = m_permissions.constFind(permissionKey(origin, feature));
    if (found == m_permissions.constEnd())
        return std::nullopt;
    return *found;
}

// A later answer for the same origin and feature replaces the earlier one.
void WebSiteDecisions::setPermission(const QUrl &origin, int feature, bool allowed)
{
    m_permissions.insert(permissionKey(origin, feature), allowed);
}

#include "platform/web/WebSiteDecisions.h"

#include <QWebEngineProfile>

WebSiteDecisions::WebSiteDecisions(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("WebSiteDecisions"));
}

WebSiteDecisions &WebSiteDecisions::of(QWebEngineProfile *profile)
{
    auto *found = profile->findChild<WebSiteDecisions *>(QString(), Qt::FindDirectChildrenOnly);
    return found ? *found : *new WebSiteDecisions(profile);
}

bool WebSiteDecisions::certificateAllowed(const QString &host) const
{
    return m_certificateHosts.contains(host.toLower());
}

void WebSiteDecisions::allowCertificate(const QString &host)
{
    m_certificateHosts.insert(host.toLower());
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

void WebSiteDecisions::setPermission(const QUrl &origin, int feature, bool allowed)
{
    m_permissions.insert(permissionKey(origin, feature), allowed);
}

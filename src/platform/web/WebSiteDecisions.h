#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

class QWebEngineProfile;

// What the user decided about sites this run: the hosts whose certificate
// they chose to trust anyway, and the features each site may or may not use.
// One set per engine profile, shared by every view of it, gone with it: the
// decisions never outlive the program.
class WebSiteDecisions final : public QObject
{
    Q_OBJECT
public:
    // The profile's decisions, made on first use.
    static WebSiteDecisions &of(QWebEngineProfile *profile);

    bool certificateAllowed(const QString &host) const;
    void allowCertificate(const QString &host);

    // Nothing when the site has not been answered for the feature.
    std::optional<bool> permission(const QUrl &origin, int feature) const;
    void setPermission(const QUrl &origin, int feature, bool allowed);

private:
    explicit WebSiteDecisions(QObject *parent);
    static QString permissionKey(const QUrl &origin, int feature);

    QSet<QString> m_certificateHosts;
    QHash<QString, bool> m_permissions;
};

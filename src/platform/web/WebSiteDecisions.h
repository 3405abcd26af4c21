#pragma once

#include <QHash>
#include <QObject>
#include <QList>
#include <QSet>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <optional>

class QWebEngineProfile;

// What the user decided about sites this run: the certificates they chose to
// trust anyway, each for the host that showed it and the fault it had, and
// the features each site may or may not use.
// One set per engine profile, shared by every view of it, gone with it: the
// decisions never outlive the program.
class WebSiteDecisions final : public QObject
{
    Q_OBJECT
public:
    // The profile's decisions, made on first use.
    static WebSiteDecisions &of(QWebEngineProfile *profile);

    // What a decision about a certificate is kept under: the host, the
    // certificate itself (its SHA-256) and what is wrong with it. Another
    // certificate shown by the same host, or another fault, is asked again.
    static QString certificateKey(const QString &host, const QList<QSslCertificate> &chain, int error);
    bool certificateAllowed(const QString &key) const;
    void allowCertificate(const QString &key);

    // Nothing when the site has not been answered for the feature.
    std::optional<bool> permission(const QUrl &origin, int feature) const;
    void setPermission(const QUrl &origin, int feature, bool allowed);

private:
    explicit WebSiteDecisions(QObject *parent);
    static QString permissionKey(const QUrl &origin, int feature);

    QSet<QString> m_certificates;
    QHash<QString, bool> m_permissions;
};

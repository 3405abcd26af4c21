#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// What the page-properties dialog shows, read from the view and from the
// document's own fields.
struct WebPageFacts {
    QString title;
    QString address;
    QString protocol;
    QString security;
    QString type;
    QString encoding;
    QString size;
    QString lastModified;
};

namespace WebProperties {

// A script that answers the document's fields as an object: type,
// encoding, bytes, lastModified.
QString documentScript();

// `document` is what documentScript() answered (empty when it could not run).
WebPageFacts describe(const QString &title, const QUrl &url, const QVariantMap &document);

} // namespace WebProperties

// The view's page-properties dialog. Each value label's objectName is the
// field's name ("title", "address", ...).
class WebPropertiesDialog final : public QDialog
{
    Q_OBJECT
public:
    WebPropertiesDialog(const WebPageFacts &facts, QWidget *parent = nullptr);
};

/*
 * Turns what a page reports about itself into readable text and shows it in a small dialog. The
 * object that the script from documentScript() returns is read by describe() under the same key
 * names and joined there with the title and the URL. The result is a WebPageFacts of finished
 * strings, with "Not available" standing in for missing values, so the dialog's constructor only
 * lays them out and checks nothing itself.
 */
#include "platform/web/WebPropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace WebProperties {

// The body size is taken from the navigation entry's decodedBodySize, which counts the body after
// any content encoding is undone. When there is no entry or it says 0, the current DOM is
// serialised and measured as a Blob, which counts UTF-8 bytes and not characters, so "é" counts as
// 2. The keys returned must stay the ones describe() looks up.
QString documentScript()
{
    // The pieces join into one line without line breaks, so a // comment inside the script would
    // swallow everything after it, and each statement needs its own semicolon.
    return QStringLiteral(
        "(function () {"
        "  var entry = performance.getEntriesByType ?"
        "      performance.getEntriesByType('navigation')[0] : null;"
        "  var bytes = entry ? entry.decodedBodySize : 0;"
        "  if (!bytes && document.documentElement)"
        "    bytes = new Blob([document.documentElement.outerHTML]).size;"
        "  return { type: document.contentType, encoding: document.characterSet,"
        "           bytes: bytes, lastModified: document.lastModified };"
        "})()");
}

namespace {

// Compares in lower case, which describe() sees to. A scheme not listed is shown in capitals, so
// "data" gives "DATA".
QString protocolName(const QString &scheme)
{
    if (scheme == QLatin1String("http"))
        return QStringLiteral("HyperText Transfer Protocol");
    if (scheme == QLatin1String("https"))
        return QStringLiteral("HyperText Transfer Protocol with Privacy");
    if (scheme == QLatin1String("file"))
        return QStringLiteral("File Protocol");
    if (scheme == QLatin1String("ftp"))
        return QStringLiteral("File Transfer Protocol");
    if (scheme == QLatin1String("qrc"))
        return QStringLiteral("Program Resource");
    return scheme.isEmpty() ? QStringLiteral("Not available") : scheme.toUpper();
}

QString securityName(const QString &scheme)
{
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return QStringLiteral("Encrypted connection");
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws")
        || scheme == QLatin1String("ftp"))
        return QStringLiteral("Not encrypted");
    return QStringLiteral("Local content, no connection");
}

// Matches whole MIME types. One without a friendly name is shown as it stands, such as
// "application/pdf".
QString typeName(const QString &mime)
{
    if (mime == QLatin1String("text/html"))
        return QStringLiteral("HTML Document");
    if (mime == QLatin1String("application/xhtml+xml"))
        return QStringLiteral("XHTML Document");
    if (mime == QLatin1String("text/plain"))
        return QStringLiteral("Text Document");
    // The prefix "image/" is six characters long, so "image/png" becomes "Image (PNG)".
    if (mime.startsWith(QLatin1String("image/")))
        return QStringLiteral("Image (%1)").arg(mime.mid(6).toUpper());
    return mime.isEmpty() ? QStringLiteral("Not available") : mime;
}

QString orUnknown(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("Not available") : text;
}

} // namespace

// An empty `document` is fine: each lookup then gives an invalid QVariant, which reads as an empty
// string or a failed number, and those rows say "Not available". The title, address, protocol and
// security rows do not depend on it.
WebPageFacts describe(const QString &title, const QUrl &url, const QVariantMap &document)
{
    const QString scheme = url.scheme().toLower();
    WebPageFacts facts;
    facts.title = orUnknown(title);
    facts.address = orUnknown(url.toString());
    facts.protocol = protocolName(scheme);
    facts.security = securityName(scheme);
    facts.type = typeName(document.value(QStringLiteral("type")).toString());
    facts.encoding = orUnknown(document.value(QStringLiteral("encoding")).toString());
    bool ok = false;
    const qint64 bytes = document.value(QStringLiteral("bytes")).toLongLong(&ok);
    // `ok` is false when the key is missing or holds no number, and the script answers 0 when it
    // found no size; both count as unknown. The locale groups the digits, so 12345 reads "12,345
    // bytes" in US English.
    facts.size = ok && bytes > 0 ? QStringLiteral("%1 bytes").arg(QLocale().toString(bytes))
                                 : QStringLiteral("Not available");
    facts.lastModified = orUnknown(document.value(QStringLiteral("lastModified")).toString());
    return facts;
}

} // namespace WebProperties

WebPropertiesDialog::WebPropertiesDialog(const WebPageFacts &facts, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WebPropertiesDialog"));
    setWindowTitle(QStringLiteral("Properties"));
    // The dialog deletes itself when closed, so it has to be created with new, and a plain pointer
    // to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    // Has no parent yet; addLayout() below hands it to the dialog's main layout, which then owns
    // it.
    auto *form = new QFormLayout;
    const auto addRow = [this, form](const char *name, const QString &label, const QString &value) {
        auto *field = new QLabel(this);
        field->setObjectName(QString::fromLatin1(name));
        // The values come from the page: never markup.
        field->setTextFormat(Qt::PlainText);
        field->setText(value);
        field->setTextInteractionFlags(Qt::TextSelectableByMouse);
        field->setWordWrap(true);
        form->addRow(label, field);
    };
    addRow("title", QStringLiteral("Title:"), facts.title);
    addRow("address", QStringLiteral("Address:"), facts.address);
    addRow("protocol", QStringLiteral("Protocol:"), facts.protocol);
    addRow("security", QStringLiteral("Security:"), facts.security);
    addRow("type", QStringLiteral("Type:"), facts.type);
    addRow("encoding", QStringLiteral("Encoding:"), facts.encoding);
    addRow("size", QStringLiteral("Size:"), facts.size);
    addRow("lastModified", QStringLiteral("Modified:"), facts.lastModified);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

#include "platform/web/WebAddress.h"

#include <QStringList>

namespace WebAddress {

std::optional<QUrl> urlForText(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QUrl(QStringLiteral("about:blank"));
    const QUrl url = QUrl::fromUserInput(text);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

namespace {

// The forms in which the engine shows an address as the title of a page
// without one: the address itself, without "http://", without the slash of
// a bare host, and the file name of a local file.
QStringList standInTitles(const QUrl &url)
{
    QStringList forms;
    for (const QString &full : {url.toString(), url.toDisplayString()}) {
        QString form = full;
        forms << form;
        if (form.startsWith(QLatin1String("http://"))) {
            form = form.mid(7);
            forms << form;
        }
        if (url.path() == QLatin1String("/") && form.endsWith(QLatin1Char('/')))
            forms << form.chopped(1);
    }
    if (url.isLocalFile())
        forms << url.fileName();
    return forms;
}

} // namespace

QString locationName(const QString &title, const QUrl &url)
{
    const QString address = url.toString();
    if (title.isEmpty() || standInTitles(url).contains(title))
        return address;
    return title;
}

} // namespace WebAddress

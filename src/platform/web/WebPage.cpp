#include "platform/web/WebPage.h"

#include <QCoreApplication>

namespace {

// The engine asks whether to leave a page that holds it back ("beforeunload")
// as a confirm, in its own words.
bool asksToLeavePage(const QString &msg)
{
    return msg
        == QCoreApplication::translate("QWebEnginePage", "Are you sure you want to leave this page? "
                                                         "Changes that you made may not be saved.");
}

} // namespace

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
}

void WebPage::javaScriptAlert(const QUrl &securityOrigin, const QString &msg)
{
    if (!m_silent)
        QWebEnginePage::javaScriptAlert(securityOrigin, msg);
}

bool WebPage::javaScriptConfirm(const QUrl &securityOrigin, const QString &msg)
{
    // Unasked, a silent view leaves the page: a cancel would keep the user
    // from every other address, reload and history step.
    if (m_silent)
        return asksToLeavePage(msg);
    return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
}

bool WebPage::javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                               const QString &defaultValue, QString *result)
{
    return !m_silent && QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}

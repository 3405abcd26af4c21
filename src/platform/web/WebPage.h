#pragma once

#include <QWebEnginePage>

// The page of a QtWebView. While silent it shows no dialog of its own:
// script alerts vanish, confirm and prompt answer cancel (but a page that
// asks before it is left is left), and its view refuses certificate errors
// without asking.
class WebPage final : public QWebEnginePage
{
    Q_OBJECT
public:
    WebPage(QWebEngineProfile *profile, QObject *parent);

    bool isSilent() const { return m_silent; }
    void setSilent(bool silent) { m_silent = silent; }

protected:
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;

private:
    bool m_silent = false;
};

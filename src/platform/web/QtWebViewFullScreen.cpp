// The full screen a page asks for (a video's full-screen button), for QtWebView.
#include "platform/web/QtWebView.h"

#include "platform/web/WebPage.h"

#include <QWebEngineFullScreenRequest>
#include <QWebEngineSettings>

void QtWebView::connectFullScreen()
{
    // The engine refuses every request unless its host says it can show one.
    m_page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    connect(m_page, &QWebEnginePage::fullScreenRequested, this,
            [this](QWebEngineFullScreenRequest request) {
                const bool on = request.toggleOn();
                bool granted = false;
                Q_EMIT fullScreenRequested(on, &granted);
                // A page leaving full screen leaves it whatever its window
                // does; one asking for it gets it only where it is shown so.
                if (granted || !on)
                    request.accept();
                else
                    request.reject();
                m_pageFullScreen = on && granted;
            });
}

void QtWebView::exitFullScreen()
{
    if (hasPage())
        m_page->triggerAction(QWebEnginePage::ExitFullScreen);
}

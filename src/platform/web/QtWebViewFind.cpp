// Find in page for QtWebView.
#include "platform/web/QtWebView.h"

#include "platform/web/WebPage.h"

#include <QTimer>
#include <QWebEngineFindTextResult>

// Turns the request into engine search flags and passes the engine's match figures to done, which
// is skipped once a given context has been destroyed.
void QtWebView::find(const WebFindRequest &request, QObject *context,
                     std::function<void(const WebFindResult &)> done)
{
    if (!hasPage())
        return;
    // A page whose process has ended answers no search: nothing is there.
    if (m_pageGone) {
        // Posted so that done runs only after find() has returned; the timer drops it if its
        // context object dies first.
        if (done)
            QTimer::singleShot(0, context ? context : this, [done = std::move(done)] { done({0, 0}); });
        return;
    }
    QWebEnginePage::FindFlags flags;
    if (request.backward)
        flags |= QWebEnginePage::FindBackward;
    if (request.caseSensitive)
        flags |= QWebEnginePage::FindCaseSensitively;
    QPointer<QObject> guard(context);
    // A null guard alone cannot tell a context never given from one since destroyed; only the
    // latter drops the answer.
    const bool guarded = context != nullptr;
    m_page->findText(request.text, flags,
                     [guard, guarded, done = std::move(done)](const QWebEngineFindTextResult &found) {
                         if ((guarded && !guard) || !done)
                             return;
                         done({found.activeMatch(), found.numberOfMatches()});
                     });
}

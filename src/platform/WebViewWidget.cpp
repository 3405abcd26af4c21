/*
 * Lets a web view hand dropped URLs to its owner through onDrop instead of leaving them to the
 * engine. The three drag handlers follow one pattern: ignore the event when the view is no drop
 * target, take it when droppedUrl() finds a URL, and otherwise pass it to QWebEngineView.
 */
#include "platform/WebViewWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

WebViewWidget::WebViewWidget(QWidget *parent)
    : QWebEngineView(parent)
{
    setAcceptDrops(true);
}

// The callback runs while the QWebEngineView base is still whole.
WebViewWidget::~WebViewWidget()
{
    if (onDestroying)
        onDestroying();
}

// Answers the first valid URL; later ones are dropped, and an empty answer means there is none.
QUrl WebViewWidget::droppedUrl(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl &url : data->urls()) {
        if (url.isValid() && !url.isEmpty())
            return url;
    }
    return {};
}

void WebViewWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_dropTarget) {
        event->ignore();
        return;
    }
    if (!droppedUrl(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QWebEngineView::dragEnterEvent(event);
}

void WebViewWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!m_dropTarget) {
        event->ignore();
        return;
    }
    if (!droppedUrl(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    QWebEngineView::dragMoveEvent(event);
}

void WebViewWidget::dropEvent(QDropEvent *event)
{
    if (!m_dropTarget) {
        event->ignore();
        return;
    }
    const QUrl url = droppedUrl(event->mimeData());
    if (url.isEmpty()) {
        QWebEngineView::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    if (onDrop)
        onDrop(url);
}

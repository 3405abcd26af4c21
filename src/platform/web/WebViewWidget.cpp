/*
 * Steps in ahead of the engine's view for Esc, the context menu and drags, and passes on to
 * QWebEngineView the events and drags it does not decide itself. What it takes goes out through
 * the std::function hooks, which may be left empty and are tested before each call. Drag enter and
 * move share one decision, and the drop makes the same two checks in the same order, so the
 * cursor's promise and the drop agree.
 */
#include "platform/web/WebViewWidget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QWebEnginePage>

WebViewWidget::WebViewWidget(QWidget *parent)
    : QWebEngineView(parent)
{
    setAcceptDrops(true);
}

WebViewWidget::~WebViewWidget()
{
    if (onDestroying)
        onDestroying();
}

// Skips empty and invalid entries, so an empty result means there is nothing the view can open;
// null data gives the same.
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

bool WebViewWidget::event(QEvent *event)
{
    // Asked on the way up from the page's own widget whether a shortcut may
    // have the key: a page closes its dialogs and menus with Esc.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of firing a shortcut. Esc with a modifier such as Shift is left to the base class.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && pageTakesEscape
            && pageTakesEscape()) {
            event->accept();
            return true;
        }
    }
    return QWebEngineView::event(event);
}

void WebViewWidget::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // popup() returns at once, so the menu has to free itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (page()) {
        menu->removeAction(page()->action(QWebEnginePage::OpenLinkInNewTab));
        QAction *engineSave = page()->action(QWebEnginePage::SavePage);
        // The engine's menu does not offer saving in every context; where the entry is absent,
        // none is added.
        if (onSavePage && menu->actions().contains(engineSave)) {
            // The replacement belongs to the menu and goes with it. Its work is queued on the
            // view, so it runs after the menu's own handling, and the hook is tested again because
            // it may have been cleared by then.
            auto *save = new QAction(engineSave->text(), menu);
            connect(save, &QAction::triggered, this, [this] {
                QMetaObject::invokeMethod(
                    this, [this] { if (onSavePage) onSavePage(); }, Qt::QueuedConnection);
            });
            // The engine's action marks the position, so it can be removed only after the new one
            // is inserted.
            menu->insertAction(engineSave, save);
            menu->removeAction(engineSave);
        }
    }
    menu->popup(event->globalPos());
}

namespace {

// A drag the view decides itself: refused while the view is no drop target,
// taken when it carries a link or file. Any other drag is the page's.
bool decidedByView(QDragMoveEvent *event, bool dropTarget)
{
    if (!dropTarget) {
        event->ignore();
        return true;
    }
    if (!WebViewWidget::droppedUrl(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return true;
    }
    return false;
}

} // namespace

void WebViewWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (!decidedByView(event, m_dropTarget))
        QWebEngineView::dragEnterEvent(event);
}

void WebViewWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!decidedByView(event, m_dropTarget))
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

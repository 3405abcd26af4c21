#pragma once

#include <QWebEngineView>

#include <functional>

class QMimeData;

// The engine's view as a QtWebView shows it. A link or file dropped on it
// goes to `onDrop` while it is a drop target; otherwise drops are refused.
// Its context menu is the engine's, without the entry for a new tab (the
// program opens links in windows, which the menu offers already) and with
// "Save page" going to `onSavePage`: the engine's own would save nowhere.
// While `pageTakesEscape` says so, Esc goes to the page (its dialogs and
// menus close with it) before any shortcut of the window.
class WebViewWidget final : public QWebEngineView
{
    Q_OBJECT
public:
    explicit WebViewWidget(QWidget *parent = nullptr);
    ~WebViewWidget() override;

    bool isDropTarget() const { return m_dropTarget; }
    void setDropTarget(bool on) { m_dropTarget = on; }
    std::function<void(const QUrl &)> onDrop;
    // Runs, once the menu has gone, for the context menu's "Save page".
    std::function<void()> onSavePage;
    // Runs first thing in the destructor, while the page still exists, so
    // that its owner can stop listening before the page goes.
    std::function<void()> onDestroying;
    std::function<bool()> pageTakesEscape;

    // The first link or file among the dragged data, if any.
    static QUrl droppedUrl(const QMimeData *data);

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool m_dropTarget = true;
};

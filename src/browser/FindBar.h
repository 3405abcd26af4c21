#pragma once

#include "platform/web/WebView.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

// The bar that finds text in a body's page as it is typed. Enter and "Next"
// go to the next match, Shift+Enter and "Previous" to the one before, and
// the bar counts the matches ("n of m"). Case counts only while "Match case"
// is checked. The body places it and closes it on Esc.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    FindBar(WebView *view, QWidget *parent);

    // Shows the bar with the focus in its field and the text there selected,
    // and finds that text again.
    void open();
    // Hides the bar, takes the marks off the page and gives the page the
    // focus back.
    void dismiss();
    void findNext();
    void findPrevious();
    // Another page came into the view.
    void pageChanged();
    // Open from open() to dismiss(), even while the body hides it.
    bool isOpen() const { return m_open; }

    QLineEdit *field() const { return m_field; }
    QString countText() const;

Q_SIGNALS:
    // Shown or hidden: the body lays its controls out again.
    void openChanged(bool open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void search(bool backward);
    void showResult(const WebFindResult &result);

    QPointer<WebView> m_view;
    QLineEdit *m_field = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QCheckBox *m_matchCase = nullptr;
    QLabel *m_count = nullptr;
    QToolButton *m_close = nullptr;
    bool m_open = false;
    // The latest search; answers to earlier ones come too late to count.
    int m_search = 0;
};

#pragma once

// The review window as its suites open it: with scripted views, over a
// program in a temporary folder.

#include "browser/BrowserBody.h"
#include "browser/BrowserWindow.h"
#include "controls/StatusBar.h"
#include "controls/Twips.h"
#include "lists/ListEntries.h"
#include "lists/ListWindow.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "program/Program.h"
#include "review/ReviewPane.h"
#include "review/ReviewWindow.h"
#include "review/ReviewLayout.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/ItemTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

inline const QString Home = QStringLiteral("http://home.test/");
inline const QStringList StartPages {
    QStringLiteral("http://search.test/"), QStringLiteral("https://social.test/"),
    QStringLiteral("http://portal.test/"), QStringLiteral("http://maker.test/")};
inline const QString caption = QStringLiteral("Brindlemar 8 - WebReview");

// A program over a temporary folder with fake views, recorded message boxes,
// every browser window and the review window, the start pages above, the
// home page Home and an empty history file.
struct ReviewFixture : BrowserFixture {
    FakeWebViewFactory views;

    ReviewFixture()
    {
        qputenv("BRINDLEMAR_REVIEW_START_PAGES", StartPages.join(u';').toUtf8());
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerReviewWindows(program());
        setText(QStringLiteral("Homepage"), Home);
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~ReviewFixture() { deleteTopLevelWindows(); }

    ReviewWindow *open()
    {
        return qobject_cast<ReviewWindow *>(program().open(Program::Window::Review));
    }
    // The review window, shown and active, with the focus in no pane.
    ReviewWindow *openActive()
    {
        ReviewWindow *window = open();
        if (!window || !QTest::qWaitForWindowActive(window))
            return nullptr;
        return window;
    }
};

inline FakeWebView *viewOf(ReviewPane *pane)
{
    return qobject_cast<FakeWebView *>(pane->view());
}

inline FakeWebView *viewOf(QWidget *window)
{
    BrowserBody *body = window->findChild<BrowserBody *>();
    return body ? qobject_cast<FakeWebView *>(body->view()) : nullptr;
}

inline QComboBox *boxOf(QWidget *window)
{
    return window->findChild<BrowserBody *>()->addressBox();
}

inline QString statusOf(ReviewPane *pane)
{
    return pane->statusBar()->subCaption();
}

// The status bar shows a written text with one blank in front and reads it
// back with one more.
inline QString shown(const QString &written)
{
    return QStringLiteral("  ") + written;
}

inline void writeHistory(Program &program, const QByteArray &lines)
{
    QFile history(program.historyFile());
    QVERIFY(history.open(QIODevice::WriteOnly));
    history.write(lines);
}

inline QList<QWidget *> visibleSingleWindows()
{
    QList<QWidget *> open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<BrowserWindow *>(w) && w->isVisible())
            open.append(w);
    }
    return open;
}

// The browser window whose body shows `view`.
inline QWidget *windowOf(WebView *view)
{
    for (QWidget *w = view->widget(); w; w = w->parentWidget()) {
        if (qobject_cast<BrowserBody *>(w))
            return w->parentWidget();
    }
    return nullptr;
}

enum class AddressEvent { ListClick, ListScroll };
enum class Closing { PageYes, PageNo, PopupRuleOn, PopupRuleOff };

Q_DECLARE_METATYPE(ReviewPaneRects)
Q_DECLARE_METATYPE(AddressEvent)
Q_DECLARE_METATYPE(Closing)
Q_DECLARE_METATYPE(Program::StartMode)

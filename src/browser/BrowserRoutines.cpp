#include "browser/BrowserRoutines.h"

#include "store/BidiText.h"
#include "store/Identity.h"
#include "program/Program.h"
#include "lists/ListControls.h"
#include "store/ListFile.h"
#include "browser/NavigationErrorWindow.h"
#include "platform/desktop/Dialogs.h"
#include "platform/web/WebView.h"
#include "store/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QWidget>

void navigateTo(WebView *view, const QString &text)
{
    if (view)
        view->navigate(text);
}

void recordNavigation(Program &program, WebView *view, QComboBox *addressBox, QWidget *window)
{
    if (!view)
        return;
    if (window)
        window->setWindowTitle(withoutBidiControls(view->LocationName()));

    if (addressBox) {
        const QString address = view->LocationURL();
        // A known address is inserted again all the same: the list keeps every
        // visit in order, and the box must show the address just reached.
        addressBox->insertItem(0, address);
        addressBox->setCurrentIndex(0);
    }

    program.setNavigationSeen();

    if (addressBox)
        appendListLine(program.historyFile(), addressBox);
}

QString reportNavigationError(Program &program, WebView *view)
{
    QWidget *owner = nullptr;
    if (view) {
        view->stop();
        if (QWidget *page = view->widget())
            owner = page->window();
    }
    if (Settings::equalsNumber(program.registry(), Settings::BugOnWeb, 1))
        NavigationErrorWindow::showNotice(program, owner);
    return QString::fromLatin1(NavigationErrorText);
}

void prepareBrowserView(WebView *view)
{
    if (!view)
        return;
    view->setAddressBar(false);
    view->setFullScreen(false);
    view->setMenuBar(false);
    view->setSilent(true);
    view->setRegisterAsBrowser(false);
    view->setRegisterAsDropTarget(true);
}

void showOnlineMarks(Program &program, QAction *exOnline, QAction *exOffline)
{
    // Read twice, as each mark decides on the value of its own moment; a value
    // that is neither 1 nor 0 (or none) leaves the marks alone.
    auto setMarks = [exOnline, exOffline](bool online) {
        if (exOnline)
            exOnline->setChecked(online);
        if (exOffline)
            exOffline->setChecked(!online);
    };
    if (Settings::equalsNumber(program.registry(), Settings::Online, 1))
        setMarks(true);
    if (Settings::equalsNumber(program.registry(), Settings::Online, 0))
        setMarks(false);
}

void closeToolWindows(Program &program)
{
    // Each on its own: a window that is not open, or refuses to close, does
    // not keep the others open.
    for (WindowRegistry::Slot slot : {WindowRegistry::Slot::Configuration,
                                      WindowRegistry::Slot::Favorites, WindowRegistry::Slot::Source}) {
        if (QWidget *window = program.windows().window(slot))
            window->close();
    }
}

void showRestartNotice(Program &program, QWidget *parent)
{
    program.dialogs().message(parent, QString::fromLatin1(RestartNoticeText),
                              QString::fromLatin1(Identity::Title), Dialogs::Icon::None);
}

bool isCtrlDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

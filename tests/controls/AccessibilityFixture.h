#pragma once

// The tool windows as the accessibility suites open them, and the screen
// those suites run on: a 1280 x 1024 screen with 144 dpi fonts and Qt's
// scale factor at 1.5, which makes every design 2.25 times as large.

#include "about/AboutWindows.h"
#include "browser/BrowserBody.h"
#include "controls/Twips.h"
#include "controls/WindowFit.h"
#include "hosts/HostsManagerWindow.h"
#include "lists/FavoritesWindow.h"
#include "lists/HistoryWindow.h"
#include "lists/ListsFixture.h"
#include "mdi/MdiToolbar.h"
#include "pagetools/PageHost.h"
#include "pagetools/SourceWindow.h"
#include "settings/AppMenuStrip.h"
#include "settings/ConfigForm.h"
#include "store/Settings.h"
#include "support/FileBytes.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Every window of the program this suite opens, with the fakes it needs.
struct Fixture : ListsFixture {
    Fixture()
    {
        registerSettingsWindows(program());
        registerAboutWindows(program());
        Settings::write(program().registry(), Settings::SystemRoot, temp.path(QStringLiteral("Windows")));
        setNumber(QStringLiteral("ExplorerMDI"), 0);
        setNumber(QStringLiteral("ExploreTool"), 1);
    }

    QWidget *open(const QString &which)
    {
        QWidget *window = nullptr;
        if (which == QLatin1String("configuration"))
            window = program().open(Program::Window::Configuration);
        else if (which == QLatin1String("favourites"))
            window = program().open(Program::Window::Favorites);
        else if (which == QLatin1String("history"))
            window = program().open(Program::Window::History);
        else if (which == QLatin1String("source"))
            window = SourceWindow::showSource(program(), ActivePage {});
        else if (which == QLatin1String("about"))
            window = program().open(Program::Window::About);
        else if (which == QLatin1String("credit"))
            window = program().open(Program::Window::Credit);
        else if (which == QLatin1String("old credit"))
            window = program().open(Program::Window::OldCredit);
        else if (which == QLatin1String("IP manager")) {
            // Opened modal it would wait here; shown, it is the same window.
            window = new HostsManagerWindow(program(), nullptr);
            window->show();
        } else if (which == QLatin1String("MDI frame")) {
            primaryChild();
            window = frame();
        }
        if (window && !QTest::qWaitForWindowExposed(window))
            return nullptr;
        return window;
    }
};

inline bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Link:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Table:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// The shown controls a user can act on that have no name of their own: a
// drop-down list or a field named by what it holds has none either.
inline void collectUnnamed(QAccessibleInterface *node, QStringList &unnamed)
{
    if (!node || node->state().invisible)
        return;
    const QAccessible::Role role = node->role();
    if (isInteractive(role)) {
        const QString name = node->text(QAccessible::Name).trimmed();
        const QString value = node->text(QAccessible::Value);
        const bool namedByValue = (role == QAccessible::ComboBox || role == QAccessible::EditableText)
            && !value.isEmpty() && name == value.trimmed();
        if (name.isEmpty() || namedByValue)
            unnamed << QStringLiteral("%1 (%2)").arg(node->object() ? node->object()->objectName() : QString())
                           .arg(int(role));
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), unnamed);
}

inline bool hasLabel(QWidget *control)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
    return node && !node->relations(QAccessible::Label).isEmpty();
}

// The single browser windows on screen.
inline QList<BrowserWindow *> singleWindows()
{
    QList<BrowserWindow *> forms;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<BrowserWindow *>(w); form && form->isVisible())
            forms.append(form);
    return forms;
}

// Gives the window the keyboard and answers the control that has it.
inline QWidget *focusIn(QWidget *window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return QApplication::focusWidget() ? QApplication::focusWidget() : window;
}

// A suite's main(): on the offscreen platform it makes its own screen, 1280
// x 1024 pixels, fonts at 144 dpi, and Qt's scale factor at 1.5.
template <typename TestObject>
int runOnTheSmallScreen(int argc, char *argv[])
{
    QTemporaryDir screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString config = screens.filePath(QStringLiteral("screen.json"));
        writeBytes(config, R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
                   "width": 1280, "height": 1024, "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
        qputenv("QT_SCALE_FACTOR", "1.5");
    }
    QApplication app(argc, argv);
    TestObject test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

// The tool windows as a screen reader and the keyboard meet them: names and
// roles in the accessibility tree, the keys of every command, and windows
// that fit a small screen at a large scale. The suite runs as the user who
// found them wanting: a 1280 x 1024 screen with 144 dpi fonts and Qt's scale
// factor at 1.5, which makes every design 2.25 times as large.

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

namespace {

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

bool isInteractive(QAccessible::Role role)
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
void collectUnnamed(QAccessibleInterface *node, QStringList &unnamed)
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

bool hasLabel(QWidget *control)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
    return node && !node->relations(QAccessible::Label).isEmpty();
}

// The single browser windows on screen.
QList<BrowserWindow *> singleWindows()
{
    QList<BrowserWindow *> forms;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<BrowserWindow *>(w); form && form->isVisible())
            forms.append(form);
    return forms;
}

// Gives the window the keyboard and answers the control that has it.
QWidget *focusIn(QWidget *window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return QApplication::focusWidget() ? QApplication::focusWidget() : window;
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void controlsAreNamed_data();
    void controlsAreNamed();

    void escapeCloses_data();
    void escapeCloses();
    void keysOpenAListEntry_data();
    void keysOpenAListEntry();
    void appMenuStripFromTheKeys();
    void tabLeavesTheSourceText();
    void altLettersTypeNothing_data();
    void altLettersTypeNothing();
    void mdiToolbarFromTheKeys();

    void placement_data();
    void placement();
    void windowsFitTheScreen();

private:
    QTemporaryDir m_home;
};

void TestAccessibility::initTestCase()
{
    // The app menu strip looks at the menu and desktop folders.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
}

void TestAccessibility::controlsAreNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("within");
    QTest::addColumn<QStringList>("labelled");

    QTest::newRow("configuration") << "configuration" << "" << QStringList {"TXT_HOMEPAGE"};
    QTest::newRow("favourites") << "favourites" << "" << QStringList {};
    QTest::newRow("history") << "history" << "" << QStringList {};
    QTest::newRow("IP manager") << "IP manager" << ""
                                << QStringList {"TXT_URL_MASK", "TXT_WEBCOMMENT", "TXT_MASKLIST"};
    QTest::newRow("source") << "source" << "" << QStringList {};
    QTest::newRow("about, info page") << "about" << "" << QStringList {};
    QTest::newRow("about, terms page") << "about" << "CMD_TERM" << QStringList {};
    QTest::newRow("credit") << "credit" << "" << QStringList {};
    QTest::newRow("old credit") << "old credit" << "" << QStringList {};
    // The frame's own toolbar; the browser children are another's.
    QStringList pictures;
    for (int i = 0; i < MdiToolbar::Count; ++i)
        pictures << QStringLiteral("PIC_TOOLBAR%1").arg(i);
    QTest::newRow("MDI toolbar") << "MDI frame" << "MENU_TOOLBAR1" << pictures;
}

void TestAccessibility::controlsAreNamed()
{
    QFETCH(QString, window);
    QFETCH(QString, within);
    QFETCH(QStringList, labelled);

    Fixture f;
    QWidget *shown = f.open(window);
    QVERIFY(shown);
    QWidget *root = shown;
    if (auto *page = shown->findChild<QPushButton *>(within))
        page->click();
    else if (!within.isEmpty())
        root = shown->findChild<QWidget *>(within);
    QVERIFY(root);

    if (root == shown) {
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(shown)->role();
        QVERIFY2(role == QAccessible::Window || role == QAccessible::Dialog, qPrintable(QString::number(role)));
    }
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(root), unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    for (const QString &name : labelled) {
        auto *control = shown->findChild<QWidget *>(name);
        QVERIFY2(control && hasLabel(control), qPrintable(name));
    }
}

void TestAccessibility::escapeCloses_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"configuration", "favourites", "history", "source", "about", "old credit",
                               "IP manager", "credit"})
        QTest::newRow(window) << window;
}

void TestAccessibility::escapeCloses()
{
    QFETCH(QString, window);
    Fixture f;
    QPointer<QWidget> shown = f.open(window);
    QVERIFY(shown);
    QWidget *target = focusIn(shown);
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Escape);
    QTRY_VERIFY(!shown || !shown->isVisible());
}

void TestAccessibility::keysOpenAListEntry_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::newRow("history, Enter") << "history" << int(Qt::Key_Return);
    QTest::newRow("history, Space") << "history" << int(Qt::Key_Space);
    QTest::newRow("favourites, Enter") << "favourites" << int(Qt::Key_Return);
    QTest::newRow("favourites, Space") << "favourites" << int(Qt::Key_Space);
}

void TestAccessibility::keysOpenAListEntry()
{
    QFETCH(QString, window);
    QFETCH(int, key);

    Fixture f;
    const QString file = window == QLatin1String("history") ? f.program().historyFile()
                                                             : f.program().favoritesFile();
    writeBytes(file, "http://first.test/\r\nhttp://second.test/\r\n");
    BrowserWindow *primary = f.primary();
    auto *form = qobject_cast<ListWindow *>(f.open(window));
    QVERIFY(form);

    // The keys stand on the second entry, which is not chosen yet.
    QListView *list = form->list()->list();
    list->setFocus(Qt::TabFocusReason);
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key(key));

    QCOMPARE(form->list()->editField()->text(), QStringLiteral("http://second.test/"));
    QCOMPARE(singleWindows().size(), 2);
    BrowserWindow *opened = singleWindows().first() == primary ? singleWindows().last() : singleWindows().first();
    QCOMPARE(qobject_cast<FakeWebView *>(opened->findChild<BrowserBody *>()->view())->navigations,
             QStringList {QStringLiteral("http://second.test/")});
    QVERIFY(f.messages().isEmpty());
}

void TestAccessibility::appMenuStripFromTheKeys()
{
    Fixture f;
    QWidget *form = f.open(QStringLiteral("configuration"));
    QVERIFY(form);
    auto *strip = form->findChild<AppMenuStrip *>();
    auto *menuIcon = strip->findChild<QLabel *>(QStringLiteral("CMD_UPDATEW"));
    auto *flipIcon = strip->findChild<QLabel *>(QStringLiteral("IMG_ETC"));
    auto *clock = strip->findChild<QLabel *>(QStringLiteral("LBL_TITLE"));
    for (QLabel *item : {menuIcon, flipIcon, clock})
        QVERIFY2(item->focusPolicy() & Qt::TabFocus, qPrintable(item->objectName()));
    QVERIFY(focusIn(form));

    menuIcon->setFocus(Qt::TabFocusReason);
    QTest::keyClick(menuIcon, Qt::Key_Return);
    QTRY_VERIFY(strip->appMenu()->isVisible());
    strip->appMenu()->hide();

    flipIcon->setFocus(Qt::TabFocusReason);
    QTest::keyClick(flipIcon, Qt::Key_Space);
    QVERIFY(strip->isFlipped());

    clock->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clock, Qt::Key_Return);
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(f.dialogs.shown.first().text.startsWith(QStringLiteral("This computer been online for : ")));

    // Assistive technology presses them too.
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(flipIcon);
    QCOMPARE(told->role(), QAccessible::Button);
    told->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!strip->isFlipped());
}

void TestAccessibility::tabLeavesTheSourceText()
{
    Fixture f;
    auto *form = qobject_cast<SourceWindow *>(f.open(QStringLiteral("source")));
    QVERIFY(form);
    form->setSource(QStringLiteral("<p>one</p>"), QStringLiteral("Page"));
    auto *text = form->findChild<QPlainTextEdit *>(QStringLiteral("SourceHTMLCode"));
    QVERIFY(focusIn(form));
    text->setFocus(Qt::TabFocusReason);

    QTest::keyClick(text, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(form->sourceText(), QStringLiteral("\t<p>one</p>"));
    QTest::keyClick(text, Qt::Key_Tab);
    QCOMPARE(form->sourceText(), QStringLiteral("\t<p>one</p>"));
    QVERIFY(QApplication::focusWidget() != text);
}

void TestAccessibility::altLettersTypeNothing_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");

    const int alt = int(Qt::AltModifier);
    QTest::newRow("home page field, Alt+X") << "configuration" << "TXT_HOMEPAGE" << alt << "selected";
    QTest::newRow("domain field, Alt+H") << "IP manager" << "TXT_URL_MASK" << alt << "selected";
    QTest::newRow("MDI address box, Alt+X") << "MDI frame" << "TXT_NAVIGATEURL" << alt << "selected";
    QTest::newRow("home page field, X") << "configuration" << "TXT_HOMEPAGE" << 0 << "x";
    QTest::newRow("MDI address box, X") << "MDI frame" << "TXT_NAVIGATEURL" << 0 << "x";
}

void TestAccessibility::altLettersTypeNothing()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(int, modifiers);
    QFETCH(QString, after);

    Fixture f;
    QWidget *shown = f.open(window);
    QVERIFY(shown);
    QLineEdit *edit = qobject_cast<QLineEdit *>(shown->findChild<QWidget *>(field));
    if (auto *box = shown->findChild<QComboBox *>(field))
        edit = box->lineEdit();
    QVERIFY(edit);
    QVERIFY(focusIn(shown));
    edit->setFocus(Qt::TabFocusReason);
    edit->setText(QStringLiteral("selected"));
    edit->selectAll();

    const bool h = field == QLatin1String("TXT_URL_MASK");
    QTest::keyClick(edit, h ? Qt::Key_H : Qt::Key_X, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), after);
}

void TestAccessibility::mdiToolbarFromTheKeys()
{
    Fixture f;
    QList<QWidget *> askedFrom;
    f.program().setWindowOpener(Program::Window::History,
                                [&askedFrom](Program &, const Program::OpenRequest &request) {
                                    askedFrom << request.from;
                                    return static_cast<QWidget *>(nullptr);
                                });
    auto *frame = qobject_cast<MdiFrame *>(f.open(QStringLiteral("MDI frame")));
    QVERIFY(frame);
    QVERIFY(focusIn(frame));

    // Tab goes along the pictures as they stand on the band.
    MdiToolbar *toolbar = frame->toolbar();
    toolbar->button(0)->setFocus(Qt::TabFocusReason);
    QList<int> visited {0};
    for (int i = 1; i < MdiToolbar::Count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->property("index").toInt();
    }
    QCOMPARE(visited, (QList<int> {0, 3, 2, 1, 5, 4, 6, 7, 8}));

    // Space presses the focused "History" picture; the Tools menu has the
    // single window's item for the same window.
    toolbar->button(5)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(toolbar->button(5), Qt::Key_Space);
    QCOMPARE(askedFrom.size(), 1);
    auto *item = frame->menuBar()->findChild<QAction *>(QStringLiteral("MenuBarSejarahLaman"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("Web History"));
    QVERIFY(frame->findChild<QMenu *>(QStringLiteral("MenuBarMenuBarOptions"))->actions().contains(item));
    item->trigger();
    QCOMPARE(askedFrom, (QList<QWidget *> {frame, frame}));
}

void TestAccessibility::placement_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("scrollBar");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<bool>("scrolls");

    // A 1280 x 1024 screen in logical pixels at each scale, and a frame of
    // 4 pixels with a 24-pixel title bar. The designs at 96 dpi: the
    // configuration window 540 x 487, the favourites 602 x 448, the IP
    // manager 429 x 461, the source window 597 x 511, the old credit 496 x 285.
    const QRect at1(0, 0, 1280, 1024), at15(0, 0, 853, 683), at225(0, 0, 569, 455);
    QTest::newRow("1.0: configuration keeps its design, centred")
        << QSize(540, 487) << at1 << at1.center() << 16 << QRect(369, 278, 540, 487) << false;
    QTest::newRow("1.5: configuration keeps its design")
        << QSize(540, 487) << at15 << at15.center() << 16 << QRect(156, 108, 540, 487) << false;
    QTest::newRow("1.5: favourites keep their design")
        << QSize(602, 448) << at15 << at15.center() << 16 << QRect(125, 127, 602, 448) << false;
    QTest::newRow("2.25: configuration scrolls down, title bar on screen")
        << QSize(540, 487) << at225 << at225.center() << 16 << QRect(6, 24, 556, 427) << true;
    QTest::newRow("2.25: favourites scroll both ways, filling the screen")
        << QSize(602, 448) << at225 << at225.center() << 16 << QRect(4, 24, 561, 427) << true;
    QTest::newRow("2.25: IP manager scrolls down, centred across")
        << QSize(429, 461) << at225 << at225.center() << 16 << QRect(62, 24, 445, 427) << true;
    QTest::newRow("2.25: source window is made to fit")
        << QSize(597, 511) << at225 << at225.center() << 0 << QRect(4, 24, 561, 427) << true;
    QTest::newRow("2.25: old credit keeps its design")
        << QSize(496, 285) << at225 << at225.center() << 16 << QRect(36, 95, 496, 285) << false;
    QTest::newRow("2.25: a panel along the top is kept free")
        << QSize(540, 487) << QRect(0, 14, 569, 441) << QRect(0, 14, 569, 441).center() << 16
        << QRect(6, 38, 556, 413) << true;
    QTest::newRow("1.0: over an owner near the corner, pushed inside")
        << QSize(496, 285) << at1 << QPoint(1200, 900) << 16 << QRect(780, 735, 496, 285) << false;
}

void TestAccessibility::placement()
{
    QFETCH(QSize, design);
    QFETCH(QRect, area);
    QFETCH(QPoint, centre);
    QFETCH(int, scrollBar);
    QFETCH(QRect, client);
    QFETCH(bool, scrolls);

    const QMargins frame(4, 24, 4, 4);
    const WindowFit::Placement placed = WindowFit::place(design, frame, area, centre, scrollBar);
    QCOMPARE(placed.client, client);
    QCOMPARE(placed.scrolls, scrolls);
    QVERIFY(area.contains(placed.client.marginsAdded(frame)));
}

void TestAccessibility::windowsFitTheScreen()
{
    Fixture f;
    QWidget *form = f.open(QStringLiteral("configuration"));
    QVERIFY(form);
    const QRect free = form->screen()->availableGeometry();
    const QSize design = Twips::toPixels(form, QSize(ConfigForm::DesignWidth, ConfigForm::DesignHeight));
    if (free.height() >= design.height() + 40)
        QSKIP("This screen holds the configuration window's design.");

    // Inside the screen with its frame, as the window manager framed it.
    QTRY_VERIFY2(free.contains(form->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6").arg(form->frameGeometry().x())
                                .arg(form->frameGeometry().y()).arg(form->frameGeometry().width())
                                .arg(form->frameGeometry().height()).arg(free.width()).arg(free.height())));
    QVERIFY(form->height() < design.height());
    // The content keeps its design and scrolls; the save button comes into
    // view when it takes the focus.
    auto *scroller = form->findChild<QScrollArea *>();
    QVERIFY(scroller);
    QCOMPARE(scroller->widget()->size(), design);
    QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
    auto *save = form->findChild<QPushButton *>(QStringLiteral("CMD_SAVE"));
    QVERIFY(focusIn(form));
    save->setFocus(Qt::TabFocusReason);
    const QRect seen(save->mapTo(scroller->viewport(), QPoint(0, 0)), save->size());
    QVERIFY(scroller->viewport()->rect().contains(seen));

    // A window that fits keeps its design size and shows no scroll bar.
    QWidget *credit = f.open(QStringLiteral("old credit"));
    QVERIFY(credit);
    QCOMPARE(credit->size(), Twips::toPixels(credit, QSize(7440, 4275)));
    QVERIFY(!credit->findChild<QScrollArea *>()->verticalScrollBar()->isVisible());
    QTRY_VERIFY(free.contains(credit->frameGeometry()));
}

int main(int argc, char *argv[])
{
    // On the offscreen platform the suite makes its own screen: 1280 x 1024
    // pixels, fonts at 144 dpi, and Qt's scale factor at 1.5.
    QTemporaryDir screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        const QString config = screens.filePath(QStringLiteral("screen.json"));
        writeBytes(config, R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
                   "width": 1280, "height": 1024, "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
        qputenv("QT_SCALE_FACTOR", "1.5");
    }
    QApplication app(argc, argv);
    TestAccessibility test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"

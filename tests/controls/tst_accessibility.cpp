// The tool windows as a screen reader and the keyboard meet them: names and
// roles in the accessibility tree and the keys of every command, on the
// small screen at a large scale (AccessibilityFixture.h). How the windows fit
// that screen is in tst_smallscreen.

#include "controls/AccessibilityFixture.h"

// Drives each tool window by the means a user without a mouse has, and checks names, focus order
// and effects. Every test function builds a Fixture of its own and opens one window through it by
// name, so no state passes from one test to the next except the home folder set up at the start.
// Qt Test runs each function once per row of the _data function of the same name. Tests that send
// keys first make the window active with focusIn(), since a control in an inactive window doesn't
// get the keyboard focus.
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

private:
    // Lives as long as the test object, so the folder is there for every test and is removed at
    // the end.
    QTemporaryDir m_home;
};

// Qt Test calls this once before the first test, so the variables are set before any Fixture
// exists.
void TestAccessibility::initTestCase()
{
    // The app menu strip looks at the menu and desktop folders.
    qputenv("HOME", m_home.path().toUtf8());
    // Set as well as HOME, because an inherited XDG_DATA_HOME takes precedence over the default
    // folder below HOME.
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
}

// "within" names either a push button to click first or the widget to which the walk is narrowed;
// "labelled" lists controls that must also have a label tied to them.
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
    // Button names end in the picture's index, starting with PIC_TOOLBAR0, so a new picture is
    // covered as soon as Count grows.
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
    // A push button of that name is clicked and the whole window is still walked, now with the
    // page the click brought up. Otherwise a name that isn't empty makes that widget the root.
    if (auto *page = shown->findChild<QPushButton *>(within))
        page->click();
    else if (!within.isEmpty())
        root = shown->findChild<QWidget *>(within);
    // A misspelt name must fail at this point: collectUnnamed() returns at once on a null node,
    // and its empty list would pass for success.
    QVERIFY(root);

    // Only a whole window has to be a Window or Dialog; a part of one, such as the toolbar, has
    // some other role.
    if (root == shown) {
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(shown)->role();
        QVERIFY2(role == QAccessible::Window || role == QAccessible::Dialog, qPrintable(QString::number(role)));
    }
    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(root), unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    // Stricter than the walk above: a name alone is not enough, the control needs a Label
    // relation. The search starts at the window, not at the narrowed root.
    for (const QString &name : labelled) {
        auto *control = shown->findChild<QWidget *>(name);
        QVERIFY2(control && hasLabel(control), qPrintable(name));
    }
}

void TestAccessibility::escapeCloses_data()
{
    QTest::addColumn<QString>("window");
    // Each string is both the row's title and the name that Fixture::open() compares, so the
    // spelling must match there.
    for (const char *window : {"configuration", "favourites", "history", "source", "about", "old credit",
                               "IP manager", "credit"})
        QTest::newRow(window) << window;
}

void TestAccessibility::escapeCloses()
{
    QFETCH(QString, window);
    Fixture f;
    // A window may be deleted when it closes. The QPointer then turns null, which the wait at the
    // end counts as closed.
    QPointer<QWidget> shown = f.open(window);
    QVERIFY(shown);
    // The key goes to the control that has the focus, as from a real keyboard, so the test fails
    // if that control keeps Escape from the window.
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
    // The entries have to be in the file before the window opens on it; the second one is row 1
    // below.
    writeBytes(file, "http://first.test/\r\nhttp://second.test/\r\n");
    BrowserWindow *primary = f.primary();
    auto *form = qobject_cast<ListWindow *>(f.open(window));
    QVERIFY(form);

    // The keys stand on the second entry, which is not chosen yet.
    QListView *list = form->list()->list();
    list->setFocus(Qt::TabFocusReason);
    // NoUpdate moves the current index and leaves the selection alone, so the key itself has to
    // choose the entry. Row 1 also tells the current entry from a mere default to the first.
    list->selectionModel()->setCurrentIndex(list->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(list, Qt::Key(key));

    QCOMPARE(form->list()->editField()->text(), QStringLiteral("http://second.test/"));
    QCOMPARE(singleWindows().size(), 2);
    // topLevelWidgets() promises no order, so the new window is whichever of the two is not the
    // primary one.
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
    // The window must be active before the pictures are grabbed, or setFocus() would give the
    // label no focus to show.
    QVERIFY(focusIn(form));

    // Its focus frame shows on the blue picture: light and dark where it runs.
    const QImage before = menuIcon->grab().toImage();
    menuIcon->setFocus(Qt::TabFocusReason);
    const QImage focused = menuIcon->grab().toImage();
    QCOMPARE(focused.size(), before.size());
    bool light = false;
    bool dark = false;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            // Only pixels changed by the focus count, so light or dark parts of the picture itself
            // can't pass for the frame.
            if (focused.pixel(x, y) == before.pixel(x, y))
                continue;
            // Lightness runs from 0 to 255. A white pixel (255) sets light and a black one (0)
            // sets dark, while pure blue (127) sets neither, so a frame in one middling colour
            // fails.
            const int lightness = QColor(focused.pixel(x, y)).lightness();
            light = light || lightness > 200;
            dark = dark || lightness < 60;
        }
    }
    QVERIFY2(light && dark, "the focus frame is lost on the picture");
    QTest::keyClick(menuIcon, Qt::Key_Return);
    QTRY_VERIFY(strip->appMenu()->isVisible());
    // An open popup takes the keyboard, so it is closed before the next item is tried.
    strip->appMenu()->hide();

    flipIcon->setFocus(Qt::TabFocusReason);
    QTest::keyClick(flipIcon, Qt::Key_Space);
    QVERIFY(strip->isFlipped());

    clock->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clock, Qt::Key_Return);
    QCOMPARE(f.dialogs.shown.size(), 1);
    // Only the fixed beginning is compared, as the time that follows differs from run to run.
    QVERIFY(f.dialogs.shown.first().text.startsWith(QStringLiteral("This computer been online for : ")));

    // Assistive technology presses them too.
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(flipIcon);
    // A plain QLabel doesn't report itself as a button, so the strip has to supply this role and
    // the press action. The press undoes the flip made with Space.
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

    // Ctrl+Tab types a tab character at the cursor, which stands at the start of the new text.
    // Plain Tab must then leave the text as it is and move the focus on.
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
    // The field holds "selected", all of it selected, so a letter that got through would replace
    // the lot and leave "x". The rows without Alt expect just that, which proves that the keys do
    // reach the field.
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
    // The name may belong to a line edit or to a combo box. For a combo box this cast gives null,
    // and the box's own line edit is used instead.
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
    // Takes the place of the real opener: it notes which widget asked and opens nothing, so both
    // ways to the history can be compared by their requests alone.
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
    // The indexes don't follow the places on the band: the picture next to 0 is 3, then come 2 and
    // 1. Creation order would give 0, 1, 2, 3 and fail.
    QCOMPARE(visited, (QList<int> {0, 3, 2, 1, 5, 4, 6, 7, 8}));

    // Round the frame: from the last picture into the active child at its
    // first button, and from the child's page on to the pictures again;
    // Shift+Tab the other way.
    BrowserBody *child = frame->activeChild()->body();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child->backButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), toolbar->button(8));
    // The focus is put straight on the page, which spares the test a walk through the child's
    // other controls.
    child->view()->widget()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(child->view()->widget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), toolbar->button(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), child->view()->widget());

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
    // Both requests must name the frame itself, not the toolbar or the browser child.
    QCOMPARE(askedFrom, (QList<QWidget *> {frame, frame}));
}

// QTEST_MAIN won't do: the platform and scale variables must be set before QApplication is
// constructed, and the helper does both in that order.
int main(int argc, char *argv[])
{
    return runOnTheSmallScreen<TestAccessibility>(argc, argv);
}

#include "tst_accessibility.moc"

// The credit and old credit windows as the user meets them, from both
// window modes, and every text of the about windows shown whole.

#include "about/AboutFixture.h"

// The tests share nothing but the environment variables set in initTestCase; the rest of their
// state comes from a fixture each test body builds for itself, so one test can be run alone.
class TestCreditWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void creditOpensModallyFromBothModes_data();
    void creditOpensModallyFromBothModes();
    void creditShows();
    void oldCreditLanguages();
    void oldCreditAuthorPages();
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
};

void TestCreditWindows::initTestCase()
{
    // Qt Test runs this once before the first test. The hosts end in .test, a domain reserved for
    // testing, so an address that slipped through to a real browser would reach no real site.
    qputenv("BRINDLEMAR_DOWNLOAD_SERVER", "http://download.test");
    qputenv("BRINDLEMAR_DOWNLOAD_MIRROR", "http://mirror.test/");
    qputenv("BRINDLEMAR_MAKER_SITE", "http://site.test/");
    qputenv("BRINDLEMAR_MAKER_BLOG", "http://blog.test/");
    qputenv("BRINDLEMAR_COUNTRY_ARTICLE", "https://encyclopedia.test/Malaysia");
    // Four pages parted by semicolons. oldCreditAuthorPages expects four menu actions, so adding
    // or dropping a page here means changing the count there.
    qputenv("BRINDLEMAR_AUTHOR_PAGES", "http://a.test/0;http://a.test/1;http://a.test/2;http://a.test/3");
}

void TestCreditWindows::creditOpensModallyFromBothModes_data()
{
    QTest::addColumn<bool>("mdi");
    QTest::newRow("single window") << false;
    QTest::newRow("MDI frame") << true;
}

// "About.." of the browser window `window` shows the credit window over
// it, taking the program's input until it closes.
void checkCreditOpensModally(QWidget *window)
{
    // A failed check returns from this helper alone, not from the calling test, so the
    // single-window branch still goes on to deleteTopLevelWindows().
    QVERIFY(window);
    QAction *about = window->findChild<QAction *>(QStringLiteral("MenuBarKrewExplore"));
    QVERIFY(about && about->isEnabled());
    QCOMPARE(about->shortcut(), QKeySequence(Qt::Key_F1));
    // trigger() has to come back with the window still open. Were the window run in a nested
    // exec() loop, the test would hang here and never reach the checks below.
    about->trigger();

    auto *credit = qobject_cast<CreditWindow *>(QApplication::activeModalWidget());
    QVERIFY(credit);
    QVERIFY(credit->isVisible());
    QCOMPARE(credit->windowModality(), Qt::ApplicationModal);
    QCOMPARE(credit->parentWidget(), window);
    QCOMPARE(credit->windowTitle(), QStringLiteral("Brindlemar 8 - Credit Builder"));
    // Asked again while it is open, the same window comes forward.
    about->trigger();
    // findChildren searches the whole tree below `window`, and the credit window was just shown to
    // be its child, so a second copy would make this 2.
    QCOMPARE(window->findChildren<CreditWindow *>().size(), 1);

    // A QPointer turns null when its object is destroyed, which the plain `credit` pointer can't
    // show. `credit` may therefore be read up to the visibility check, but not after the posted
    // deletion has run.
    QPointer<CreditWindow> gone = credit;
    child<QPushButton>(credit, "CMD_CLOSE")->click();
    QVERIFY(!credit->isVisible());
    // A deleteLater() waits for an event loop to pick it up, and none is running in the test, so
    // the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestCreditWindows::creditOpensModallyFromBothModes()
{
    QFETCH(bool, mdi);
    if (mdi) {
        MdiFixture f;
        registerAboutWindows(f.program());
        f.primaryChild();
        checkCreditOpensModally(f.frame());
    }
    else {
        // Locals are destroyed in reverse order, so declaring the factory before the fixture keeps
        // it alive for as long as the program that holds its function.
        FakeWebViewFactory views;
        BrowserFixture f;
        f.program().services().webViewFactory = views.function();
        registerExplorerWindows(f.program());
        registerAboutWindows(f.program());
        checkCreditOpensModally(f.primary());
        // Runs while the fixture and the view factory still exist, since both go out of scope at
        // the closing brace just after.
        deleteTopLevelWindows();
    }
}

void TestCreditWindows::creditShows()
{
    Fixture f;
    // Held in a QPointer because Escape at the end must not merely hide the window but have it
    // deleted.
    QPointer<CreditWindow> credit = qobject_cast<CreditWindow *>(f.program().open(Program::Window::Credit));
    QVERIFY(credit);
    QCOMPARE(credit->size(), QSize(507, 441));
    QCOMPARE(child<HeaderBand>(credit, "HEADER1")->caption(), QStringLiteral("Credit"));
    QCOMPARE(labelText(credit, "LBL_VERSION"), QStringLiteral("Version 8.8.1068"));
    QCOMPARE(labelText(credit, "LBL_BUILD"), QStringLiteral("Brindlemar 8"));
    QCOMPARE(labelText(credit, "LBL_COMPATIBILITY"),
             QStringLiteral("Compatibility with Microsoft Windows 98/ME/XP/Vista/7/8.1/10"));
    QCOMPARE(child<QPushButton>(credit, "CMD_CLOSE")->text(), QStringLiteral("Close Me"));

    // One row for each bulleted block: its heading label, the label holding the list, the mark
    // that begins a line and the number of lines.
    const struct {
        const char *heading;
        const char *headingText;
        const char *list;
        const char *lead;
        int lines;
    } blocks[] = {
        {"LBL_FUNCTIONHEAD", "Brindlemar Special Function", "LBL_FUNCTION", "+ ", 8},
        {"LBL_INFOHEAD", "Brindlemar Special Info", "LBL_INFO", "* ", 4},
    };
    for (const auto &block : blocks) {
        QCOMPARE(labelText(credit, block.heading), QString::fromLatin1(block.headingText));
        QVERIFY(child<QLabel>(credit, block.heading)->font().bold());
        // A stray newline at the end of a list would add an empty entry, so the function list
        // would count 9 instead of 8 and fail.
        const QStringList lines = labelText(credit, block.list).split(u'\n');
        QCOMPARE(lines.size(), block.lines);
        for (const QString &line : lines)
            QVERIFY2(line.startsWith(QLatin1String(block.lead)), qPrintable(line));
    }
    QCOMPARE(labelText(credit, "LBL_DEDICATIONHEAD"), QStringLiteral("Brindlemar Special Dedication"));
    QTest::keyClick(credit, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!credit);
}

void TestCreditWindows::oldCreditLanguages()
{
    Fixture f(true);
    OldCreditWindow *window = f.oldCredit();
    QVERIFY(window);
    QCOMPARE(window->size(), QSize(496, 285));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(0x27, 0x73, 0xD8));
    QVERIFY(!window->windowIcon().isNull());

    // The order matters. languages[1] must stay the English row, as the on-load checks read it by
    // index. With Malay clicked first, the texts have to change, and the English click then has to
    // change them back instead of repeating what is already shown.
    const struct {
        const char *flag;
        const char *caption;
        const char *date;
        const char *close;
    } languages[] = {
        {"CMD_MY", "Hai.Ini adalah sebuah kredit lama mengenai...",
         "Masa lepas dan kini. Kenangan 2003-2010 , Hari ini : 05/06/2026 ,telah 23 tahun berlalu.", "Tutup"},
        {"CMD_EN", "Hi.This is old credit about who is...",
         "From past to future. Nostalgia 2003-2010 , Today is : 05/06/2026 ,past 23 years ago.", "Close"},
    };
    // English on load.
    QCOMPARE(window->windowTitle(), QString::fromLatin1(languages[1].caption));
    QCOMPARE(labelText(window, "LBL_DATE"), QString::fromLatin1(languages[1].date));
    for (const auto &language : languages) {
        child<QAbstractButton>(window, language.flag)->click();
        QCOMPARE(window->windowTitle(), QString::fromLatin1(language.caption));
        QCOMPARE(labelText(window, "LBL_DATE"), QString::fromLatin1(language.date));
        QCOMPARE(child<QPushButton>(window, "CMD_CLOSE")->text(), QString::fromLatin1(language.close));
    }
    // Two labels filled from the same text by mistake would pass the other checks, so they are
    // compared with each other.
    QVERIFY(labelText(window, "LBL_HEADER") != labelText(window, "LBL_CREDIT"));

    // The date line follows the clock at each switch.
    f.clock.current = QDateTime(QDate(2027, 1, 2), QTime(8, 0));
    child<QAbstractButton>(window, "CMD_EN")->click();
    // The expected count is the difference of the calendar years from 2003: 2026 gives 23 in the
    // table above, 2027 gives 24 here. 2 January reads 02/01, so the day comes before the month.
    QVERIFY(labelText(window, "LBL_DATE").endsWith(QLatin1String("02/01/2027 ,past 24 years ago.")));

    QPointer<OldCreditWindow> gone = window;
    child<QPushButton>(window, "CMD_CLOSE")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
}

void TestCreditWindows::oldCreditAuthorPages()
{
    Fixture f(true);
    OldCreditWindow *window = f.oldCredit();
    QMenu *menu = child<QMenu>(window, "MNU_AUTHOR");
    QCOMPARE(menu->actions().size(), 4);
    // Triggered in menu order, because the list comparison below also fails when the right pages
    // open in the wrong order.
    for (int i = 0; i < 4; ++i)
        menu->actions()[i]->trigger();
    QStringList opened;
    for (const RO::Opened &item : f.opener.opened) {
        QCOMPARE(int(item.kind), int(RO::Kind::Address));
        opened << item.target;
    }
    QCOMPARE(opened, BuildSettings::authorPages());

    // A press on "Author" or a release on the picture pops the menu up.
    int shown = 0;
    // The helper counts in `shown` how often the menu appears and closes it again, so an open
    // popup can't hold up the test.
    closeMenuWhenShown(menu, &shown);
    // Just half a click is sent, and with the right button: the menu must answer the press itself.
    // The picture below is the opposite case and gets a release without a press.
    QTest::mousePress(child<QPushButton>(window, "CMD_AUTHOR"), Qt::RightButton);
    QCOMPARE(shown, 1);
    QTest::mouseRelease(child<QLabel>(window, "IMG_PHOTO"), Qt::LeftButton);
    QCOMPARE(shown, 2);
    // Still the four from the loop above: popping the menu up must not open a page by itself.
    QCOMPARE(f.opener.opened.size(), 4);
}

void TestCreditWindows::everyTextShowsWhole_data()
{
    // The window is carried as an int and cast back to Program::Window in the test.
    QTest::addColumn<int>("kind");
    QTest::newRow("about") << int(Program::Window::About);
    QTest::newRow("credit") << int(Program::Window::Credit);
    QTest::newRow("old credit") << int(Program::Window::OldCredit);
}

void TestCreditWindows::everyTextShowsWhole()
{
    QFETCH(int, kind);
    Fixture f(true);
    QWidget *window = f.program().open(Program::Window(kind));
    QVERIFY(window);
    if (auto *oldCredit = qobject_cast<OldCreditWindow *>(window))
        child<QAbstractButton>(oldCredit, "CMD_MY")->click(); // the longer texts
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        const QString name = label->objectName() + QStringLiteral(": ") + label->text();
        // A wrapping label keeps its width and grows downwards, so its need is the height at the
        // present width. An unwrapped one is measured by its size hint in both directions.
        const QSize needed = label->wordWrap()
            ? QSize(label->width(), label->heightForWidth(label->width()))
            : label->sizeHint();
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(), qPrintable(name));
        // geometry() is in the parent's coordinates, as is the parent's rect(), so the two compare
        // directly. This catches a label that is large enough but partly outside its parent.
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(name));
    }
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        // The text's width plus 16 pixels of room: a text 50 pixels wide needs a button of at
        // least 66.
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 16;
        QVERIFY2(needed <= button->width(), qPrintable(button->objectName()));
        QVERIFY2(button->parentWidget()->rect().contains(button->geometry()), qPrintable(button->objectName()));
    }
    if (auto *about = qobject_cast<AboutWindow *>(window)) {
        // The title stays clear of the account picture.
        QVERIFY(child<QLabel>(about, "APPTITLE")->geometry().right()
                < child<QLabel>(about, "IMG_ACCOUNT")->geometry().left());
        // bottom() is the last pixel row, top + height - 1, so the strict comparison still lets
        // the description end flush with the band's lower edge.
        QVERIFY(child<QLabel>(about, "APPDESP")->geometry().bottom()
                < child<QWidget>(about, "PIC_TITLE")->height());
        // The terms' rules stay one line each.
        child<QPushButton>(about, "CMD_TERM")->click();
        auto *terms = child<QPlainTextEdit>(about, "TXT_TERM");
        // A rule is taken as 61 equals signs. The document margin is subtracted twice, for left
        // and right, because text wraps within what remains of the viewport.
        QVERIFY(terms->fontMetrics().horizontalAdvance(QString(61, u'='))
                < terms->viewport()->width() - 2 * terms->document()->documentMargin());
    }
}

QTEST_MAIN(TestCreditWindows)
#include "tst_credit_windows.moc"

// The page source window: its layout, the page it shows in either mode,
// copying, saving, and the file names that page titles become. How it
// shows long lines and bidirectional controls is in tst_sourcepieces.

#include "pagetools/SourceFixture.h"

// Drives the page source window from outside and checks what a user would get: the text in the
// box, the bytes on disk and the messages recorded by the fixture. Apart from the layout
// arithmetic, which needs no window, each test builds its own PageFixture, so no page, folder or
// dialog list carries over to the next. The window is opened through a browser's menu when the
// page matters, or through showSource with the text set by hand when only saving does. Slots
// ending in _data fill a table, and the slot of the same name then runs once per row. Counting the
// recorded dialogs shows both that an action reported its outcome and that it did so only once.
class TestWebSourceCodeForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutRule_data();
    void layoutRule();
    void windowAppliesLayout();
    void showsThePageAndReplacesIt();
    void mdiShowsTheActiveChildsPage();
    void copyIntoMemoryTakesTheEditedText();
    void saveTheCodeWritesTheFileItNames();
    void hostileTitlesStayInsideTheFolder_data();
    void hostileTitlesStayInsideTheFolder();
    void failedSaveTellsWhy_data();
    void failedSaveTellsWhy();
    void saveNeverWritesThroughALink_data();
    void saveNeverWritesThroughALink();
    void closesWithABrowserWindow();
};

// Each row gives the inner size, the text box expected for it and the width of the two bands
// across the top. Width and height are judged separately, so one can be applied while the other
// keeps its old value.
void TestWebSourceCodeForm::layoutRule_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QRect>("text");
    QTest::addColumn<int>("bandWidth");

    const SourceCodeGeometry design = sourceCodeDesign();
    // The margins take 120 + 30 from the width and 1320 + 50 from the height: 8955 - 150 = 8805
    // and 7665 - 1370 = 6295.
    QTest::newRow("as designed") << QSize(8955, 7665) << QRect(120, 1320, 8805, 6295) << 8955;
    QTest::newRow("larger") << QSize(15000, 12000) << QRect(120, 1320, 14850, 10630) << 15000;
    // Exactly the margins: 150 - 150 and 1370 - 1370 both give 0, which is still applied because
    // only a negative result is refused.
    QTest::newRow("just fits") << QSize(150, 1370) << QRect(120, 1320, 0, 0) << 150;
    // 100 - 150 = -50, so the text keeps its width of 8805, while the height follows: 9000 - 1370
    // = 7630. The bands have no margins and do shrink to 100.
    QTest::newRow("too narrow keeps width") << QSize(100, 9000) << QRect(120, 1320, 8805, 7630) << 100;
    QTest::newRow("too low keeps height") << QSize(9000, 1000) << QRect(120, 1320, 8850, 6295) << 9000;
    // Here the bands too would get a negative width, -1, so they stay at 8955 along with the text.
    QTest::newRow("minimised keeps both") << QSize(-1, -1) << design.text << 8955;
}

// The text box keeps its place and ends 30 from the right and 50 from the
// bottom; a negative size is not applied.
void TestWebSourceCodeForm::layoutRule()
{
    QFETCH(QSize, inner);
    QFETCH(QRect, text);
    QFETCH(int, bandWidth);

    // The rule takes the current geometry as input because a refused size falls back to what was
    // there, not to a fixed default.
    const SourceCodeGeometry g = layoutSourceCode(sourceCodeDesign(), inner.width(), inner.height());
    QCOMPARE(g.text, text);
    QCOMPARE(g.header, QRect(0, 0, bandWidth, 555));
    QCOMPARE(g.strip, QRect(0, 555, bandWidth, 615));
    QCOMPARE(g.copyButton, QRect(120, 120, 1500, 375));
    QCOMPARE(g.saveButton, QRect(1800, 120, 1500, 375));
    // Minimising and restoring gives the layout back.
    const SourceCodeGeometry restored =
        layoutSourceCode(layoutSourceCode(g, -1, -1), inner.width(), inner.height());
    // The trip through -1 by -1 must leave nothing behind: a size stored while minimised would
    // show up here as a different rectangle.
    QCOMPARE(restored, g);
}

// Children are looked up by object name, so renaming one in the window makes findChild return null
// and this test crash rather than fail neatly.
void TestWebSourceCodeForm::windowAppliesLayout()
{
    PageFixture f;
    SourceWindow *form = SourceWindow::showSource(f.program(), {});
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 - HTML Source Code"));
    QCOMPARE(form->findChild<HeaderBand *>(QStringLiteral("HEADER1"))->caption(), QStringLiteral("Web SourceCode"));
    QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("CMD_CPYMEMORY"))->text(),
             QStringLiteral("&Copy into Memory"));
    QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("CMD_SAVECODE"))->text(),
             QStringLiteral("&Save the code"));
    QVERIFY(!form->windowIcon().isNull());

    form->resize(Twips::toPixels(form, QSize(12000, 9000)));
    auto *text = form->findChild<QPlainTextEdit *>(QStringLiteral("SourceHTMLCode"));
    // The size is read back instead of reusing 12000 by 9000, since turning twips into whole
    // pixels rounds and the window may not take the exact size asked for.
    const QSize inner = Twips::fromPixels(form, form->size());
    const SourceCodeGeometry expected =
        layoutSourceCode(sourceCodeDesign(), inner.width(), inner.height());
    QCOMPARE(text->geometry(), Twips::toPixels(form, expected.text));
    QCOMPARE(form->findChild<QWidget *>(QStringLiteral("PIC_BUTTON"))->geometry(),
             Twips::toPixels(form, expected.strip));
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// One window for the program: the source of another page replaces the
// text; a view without a document leaves it as it was.
void TestWebSourceCodeForm::showsThePageAndReplacesIt()
{
    PageFixture f;
    BrowserWindow *form = singleWithPage(f, QStringLiteral("First"), FirstPage);
    SourceWindow *source = openSource(f, form->menus().page.sourceCode);
    QVERIFY(source && source->isVisible());
    QCOMPARE(source->sourceText(), FirstPage);
    QCOMPARE(source->pageTitle(), QStringLiteral("First"));

    FakeWebView *view = PageFixture::fakeOf(form);
    view->document = SecondPage;
    view->loadPage(QStringLiteral("http://page.test/2"), QStringLiteral("Second"));
    // Comparing pointers proves that the open window was reused and not replaced by a second one
    // with the right text.
    QCOMPARE(openSource(f, form->menus().page.sourceCode), source);
    QCOMPARE(source->sourceText(), SecondPage);
    QCOMPARE(source->pageTitle(), QStringLiteral("Second"));

    // The view now has a title but no document. Text and title must both stay at the second page,
    // or a save would put the old markup under the new name.
    view->hasDocument = false;
    view->loadPage(QStringLiteral("http://page.test/3"), QStringLiteral("Third"));
    QCOMPARE(openSource(f, form->menus().page.sourceCode), source);
    QCOMPARE(source->sourceText(), SecondPage);
    QCOMPARE(source->pageTitle(), QStringLiteral("Second"));
    QVERIFY(f.dialogs.shown.isEmpty());
}

// The active child's page, named after that child's caption; a frame
// without children shows the window and keeps its text.
void TestWebSourceCodeForm::mdiShowsTheActiveChildsPage()
{
    PageFixture f;
    const auto [first, second] = f.twoChildren();
    PageFixture::fakeOf(first)->document = FirstPage;
    PageFixture::fakeOf(first)->loadPage(QStringLiteral("http://one.test/"), QStringLiteral("First"));
    PageFixture::fakeOf(second)->document = SecondPage;
    PageFixture::fakeOf(second)->loadPage(QStringLiteral("http://two.test/"), QStringLiteral("Second"));
    // The file name expected below is built from this caption, so the test first makes sure that
    // the caption followed the page's title.
    QCOMPARE(second->windowTitle(), QStringLiteral("Second"));

    SourceWindow *source = openSource(f, f.frame()->menus().page.sourceCode);
    QCOMPARE(source->sourceText(), SecondPage);
    // Saving is the way to see which title the window was given: the active child's, in brackets.
    // It also records the one dialog counted at the end.
    QCOMPARE(source->saveTheCode(), f.temp.path(QStringLiteral("(Second).html")));

    // Closing the children closes the source window with them.
    f.frame()->menus().closeBrowser->trigger();
    // Objects released with deleteLater go only when an event loop runs, and none does inside a
    // test. Delivering these events by hand lets the next check see the window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!sourceWindow(f));
    SourceWindow *empty = openSource(f, f.frame()->menus().page.sourceCode);
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(empty->sourceText(), QString());
    // Text is put in by hand so that the next opening, still without a child, can show that it
    // leaves the text alone; an empty box could not tell kept from cleared.
    empty->setSource(QStringLiteral("<p>kept</p>"), QStringLiteral("Kept"));
    QCOMPARE(openSource(f, f.frame()->menus().page.sourceCode), empty);
    QCOMPARE(empty->sourceText(), QStringLiteral("<p>kept</p>"));
    // Other windows open it through the program.
    registerPageToolWindows(f.program());
    QCOMPARE(f.program().open(Program::Window::SourceViewer, {f.frame(), {}}), empty);
    QVERIFY(f.dialogs.shown.size() == 1); // the save above, nothing since
}

void TestWebSourceCodeForm::copyIntoMemoryTakesTheEditedText()
{
    PageFixture f;
    BrowserWindow *form = singleWithPage(f, QStringLiteral("First"), FirstPage);
    SourceWindow *source = openSource(f, form->menus().page.sourceCode);
    auto *text = source->findChild<QPlainTextEdit *>(QStringLiteral("SourceHTMLCode"));
    text->moveCursor(QTextCursor::End);
    // The edit goes into the box itself, behind the window's back, so the copy can only contain it
    // if the window reads the box at the moment of the click.
    text->insertPlainText(QStringLiteral("\n<!-- mine -->"));

    source->findChild<QPushButton *>(QStringLiteral("CMD_CPYMEMORY"))->click();
    QCOMPARE(f.clipboard.text, FirstPage + QStringLiteral("\n<!-- mine -->"));
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().text, QStringLiteral("STATUS : HTML code copied into memory.."));
    QCOMPARE(f.dialogs.shown.first().caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(f.dialogs.shown.first().icon, Dialogs::Icon::None);
}

// The text and one CR LF, in UTF-8, no-break spaces and all; a second save
// overwrites the first.
void TestWebSourceCodeForm::saveTheCodeWritesTheFileItNames()
{
    PageFixture f;
    // The characters take two, two and three bytes in UTF-8, so a save in a one-byte encoding, or
    // one that turns the no-break space into a plain space, gives different bytes.
    const QString markup = QStringLiteral("<head></head><body>caf\u00e9\u00a0\u4e2d</body>");
    BrowserWindow *form = singleWithPage(f, QStringLiteral("First"), markup);
    SourceWindow *source = openSource(f, form->menus().page.sourceCode);

    source->findChild<QPushButton *>(QStringLiteral("CMD_SAVECODE"))->click();
    const QString path = f.temp.path(QStringLiteral("(First).html"));
    QCOMPARE(readBytes(path), (markup + QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().text, QStringLiteral("STATUS : File saved on : ") + path);

    // The second text is shorter on purpose: if the file were overwritten without being cut to
    // length, the tail of the first page would remain after it.
    source->setSource(QStringLiteral("<p>shorter</p>"), QStringLiteral("First"));
    QCOMPARE(source->saveTheCode(), path);
    QCOMPARE(readBytes(path), QByteArray("<p>shorter</p>\r\n"));
}

// Unsuitable characters become one underscore each, bidirectional controls are dropped, and a
// title with nothing usable left becomes "page". The brackets and ".html" take 7 bytes, which
// leaves 248 of the 255 for the title.
void TestWebSourceCodeForm::hostileTitlesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name"); // empty: only the rules are checked

    QTest::newRow("plain") << "Test Page" << "(Test Page).html";
    QTest::newRow("slashes") << "a/b\\c" << "(a_b_c).html";
    QTest::newRow("climbing") << "../../../etc/passwd" << "(.._.._.._etc_passwd).html";
    QTest::newRow("dots only") << ".." << "(page).html";
    QTest::newRow("reserved") << "a:b*c?d\"e<f>g|h'i" << "(a_b_c_d_e_f_g_h'i).html";
    // The last four unsuitable characters stand side by side and give four underscores: runs are
    // not merged.
    QTest::newRow("controls") << QStringLiteral("a\tb\nc\x1f\x7f\u0085\u2028d") << "(a_b_c____d).html";
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << "(a_b).html";
    QTest::newRow("leading dot") << ".bashrc" << "(.bashrc).html";
    QTest::newRow("leading dash") << "-rf --help" << "(-rf --help).html";
    QTest::newRow("spaces around") << "  Title  " << "(Title).html";
    QTest::newRow("empty") << "" << "(page).html";
    QTest::newRow("right-to-left override") << QStringLiteral("Invoice\u202Efdp.exe")
                                            << "(Invoicefdp.exe).html";
    // The slashes alone would become "___"; a name made only of replacements counts as empty.
    QTest::newRow("only unsafe") << "///" << "(page).html";
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << "(_x).html";
    QTest::newRow("10 KB") << QString(10240, QLatin1Char('x')) << "(" + QString(248, QLatin1Char('x')) + ").html";
    // The limit counts bytes, not characters: 124 letters of two bytes fill the 248.
    QTest::newRow("10 KB of two-byte letters") << QString(5120, QChar(0xe9))
                                               << "(" + QString(124, QChar(0xe9)) + ").html";
    // 61 four-byte characters fill 244 bytes; the 62nd would split.
    QString faces;
    for (int i = 0; i < 100; ++i)
        faces += QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("four-byte characters") << QStringLiteral("abcd") + faces << QString();
    // The first 12 characters come to 12 bytes and leave 236. That holds 78 three-byte characters,
    // 234 bytes, and the 2 bytes over must stay unused, since part of a character would not be
    // valid UTF-8.
    QTest::newRow("everything") << QStringLiteral("../\\:*?\"<>|\x01") + QString(10000, QChar(0x4e2d)) << QString();
}

// Whatever the title holds, the file lands in the program's folder, under a
// name of at most 255 bytes of valid UTF-8 framed by "(" and ").html", and
// the message names that file.
void TestWebSourceCodeForm::hostileTitlesStayInsideTheFolder()
{
    QFETCH(QString, title);
    QFETCH(QString, name);

    // The name is worked out here on its own first, then compared with what the window really
    // writes, so the rule and its use cannot drift apart.
    const QString safe = SourceFileName::forTitle(title);
    if (!name.isEmpty())
        QCOMPARE(safe, name);
    const QByteArray bytes = safe.toUtf8();
    QVERIFY2(bytes.size() <= 255, qPrintable(QString::number(bytes.size())));
    QVERIFY(isValidUtf8(bytes));
    QVERIFY(safe.startsWith(QLatin1Char('(')) && safe.endsWith(QLatin1String(").html")));
    QVERIFY(!safe.contains(QLatin1Char('/')));

    PageFixture f;
    SourceWindow *source = SourceWindow::showSource(f.program(), {});
    source->setSource(QStringLiteral("<p>x</p>"), title);
    const QString written = source->saveTheCode();
    QCOMPARE(written, f.program().programFolder() + QLatin1Char('/') + safe);
    QCOMPARE(QFileInfo(written).absoluteDir(), QDir(f.program().programFolder()));
    const QStringList files = QDir(f.program().programFolder()).entryList(QDir::Files);
    // The folder is listed as well, because a path that reads correctly does not prove that an
    // entry of that exact name was created.
    QVERIFY2(files.contains(safe), qPrintable(files.join(QLatin1Char(','))));
    QCOMPARE(readBytes(written), QByteArray("<p>x</p>\r\n"));
    QCOMPARE(f.dialogs.shown.last().text, QStringLiteral("STATUS : File saved on : ") + written);
}

void TestWebSourceCodeForm::failedSaveTellsWhy_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("a folder where the file would go") << false;
    // The file is small enough to sit in the writer's buffer until the end.
    QTest::newRow("a full disk") << true;
}

// Nothing is reported saved that was not, and a file that was there before
// is left as it was.
void TestWebSourceCodeForm::failedSaveTellsWhy()
{
    QFETCH(bool, fullDisk);

    PageFixture f;
    SourceWindow *source = SourceWindow::showSource(f.program(), {});
    // 500 times 8 bytes plus the line end makes 4002 bytes, far above the limit of 100 set below,
    // while the 15 bytes of the old file fit under it.
    source->setSource(QStringLiteral("<p>x</p>").repeated(500), QStringLiteral("Taken"));
    const QString path = f.temp.path(QStringLiteral("(Taken).html"));
    const QByteArray old("<p>before</p>\r\n");
    if (fullDisk) {
        // The file object closes at the end of this block, so the old contents are on disk before
        // the save begins.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    } else {
        QVERIFY(QDir().mkpath(path));
    }

    QString saved;
    {
        // The limit lives only in this block, around the save alone. Being optional, it is never
        // created for the folder row.
        std::optional<FileSizeLimit> limit;
        if (fullDisk)
            limit.emplace(100);
        saved = source->saveTheCode();
    }
    QCOMPARE(saved, QString());
    QCOMPARE(f.dialogs.shown.size(), 1);
    const QString text = f.dialogs.shown.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("ERROR : The code can't be saved on : ") + path + QStringLiteral(" (")),
             qPrintable(text));
    // The bracket in the file name follows a slash, so " (" first occurs before the reason. An
    // empty reason, " ()", would end exactly 3 characters on and fail.
    QVERIFY(text.size() > text.indexOf(QStringLiteral(" (")) + 3); // a reason is given
    if (fullDisk)
        QCOMPARE(readBytes(path), old);
    else
        QVERIFY(QFileInfo(path).isDir());
    // Nothing half-written is left beside it.
    QCOMPARE(QDir(f.temp.folder()).entryList({QStringLiteral("*Taken*")}, QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("(Taken).html")});
}

void TestWebSourceCodeForm::saveNeverWritesThroughALink_data()
{
    QTest::addColumn<bool>("targetThere");
    QTest::newRow("a link to a file") << true;
    // A test for existence follows the link and finds nothing, so checking only whether the file
    // is there would miss this case, and a plain write would create the target.
    QTest::newRow("a link to no file yet") << false;
}

// A link planted under the file's name could lead to any file the user may
// write: the save is refused, names the link, and leaves link and target
// as they were.
void TestWebSourceCodeForm::saveNeverWritesThroughALink()
{
    QFETCH(bool, targetThere);

    PageFixture f;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious.txt"));
    if (targetThere)
        writeBytes(target, "the user's own file");
    const QString path = f.temp.path(QStringLiteral("(page).html"));
    QVERIFY(QFile::link(target, path));

    SourceWindow *source = SourceWindow::showSource(f.program(), {});
    // An empty title gives "(page).html", the name under which the link was just made.
    source->setSource(QStringLiteral("<p>x</p>"), QString());
    QCOMPARE(source->saveTheCode(), QString());

    QCOMPARE(f.dialogs.shown.size(), 1);
    const QString text = f.dialogs.shown.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("ERROR : The code can't be saved on : ") + path
                             + QStringLiteral(" (\"(page).html\" in the program's folder is a link")),
             qPrintable(text));
    // The link must still be a link to the same place: replacing it with a regular file would
    // spare the target but also fails here.
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    if (targetThere)
        QCOMPARE(readBytes(target), QByteArray("the user's own file"));
    else
        QVERIFY(!QFileInfo::exists(target));
    // The target's folder is listed in full, to show that nothing was created next to the target
    // either.
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             targetThere ? QStringList {QStringLiteral("precious.txt")} : QStringList());
}

void TestWebSourceCodeForm::closesWithABrowserWindow()
{
    PageFixture f;
    BrowserWindow *form = singleWithPage(f, QStringLiteral("First"), FirstPage);
    // The guarded pointer turns null if closing the browser deletes the source window, so the last
    // check can be made whether the window was deleted or only hidden.
    QPointer<SourceWindow> source = openSource(f, form->menus().page.sourceCode);
    // Without this check, a window that never opened would pass the final test as a null pointer.
    QVERIFY(source);
    form->close();
    QVERIFY(!source || !source->isVisible());
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestWebSourceCodeForm)
#include "tst_websourcecodeform.moc"

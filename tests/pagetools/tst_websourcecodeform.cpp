// The page source window: its layout, the page it shows in either mode,
// copying, saving, and the file names that page titles become.
#include "browser/BrowserRoutines.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "store/BidiText.h"
#include "pagetools/PageFixture.h"
#include "pagetools/SourceCodeLayout.h"
#include "pagetools/SourceCodeTexts.h"
#include "pagetools/SourceFileName.h"
#include "pagetools/SourcePieces.h"
#include "pagetools/SourceTextBox.h"
#include "pagetools/SourceWindow.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QComboBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>
#include <optional>

namespace {

const QString FirstPage = QStringLiteral("<head><title>First</title></head><body><p>one</p></body>");
const QString SecondPage = QStringLiteral("<head><title>Second</title></head><body><p>two</p></body>");

SourceWindow *sourceWindow(PageFixture &f)
{
    return qobject_cast<SourceWindow *>(f.program().windows().window(WindowRegistry::Slot::Source));
}

// Opens the source from the window's menu and lets the page answer.
SourceWindow *openSource(PageFixture &f, QAction *item)
{
    item->trigger();
    QCoreApplication::processEvents();
    return sourceWindow(f);
}

// The single window showing a loaded page named `title`.
BrowserWindow *singleWithPage(PageFixture &f, const QString &title, const QString &markup)
{
    BrowserWindow *form = f.single();
    FakeWebView *view = PageFixture::fakeOf(form);
    view->document = markup;
    view->loadPage(QStringLiteral("http://page.test/"), title);
    return form;
}

// A line of `count` copies of `unit`.
QString line(const QString &unit, int count)
{
    return unit.repeated(count);
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError() && text.toUtf8() == bytes;
}

} // namespace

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
    void longLinesAreShownInPieces_data();
    void longLinesAreShownInPieces();
    void piecedTextCopiesTheMarkup();
    void piecedTextIsEditedAsTheMarkup_data();
    void piecedTextIsEditedAsTheMarkup();
    void bidiControlsAreShownNotObeyed_data();
    void bidiControlsAreShownNotObeyed();
    void editedBidiControlsAreShownToo();
};

void TestWebSourceCodeForm::layoutRule_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QRect>("text");
    QTest::addColumn<int>("bandWidth");

    const SourceCodeGeometry design = sourceCodeDesign();
    QTest::newRow("as designed") << QSize(8955, 7665) << QRect(120, 1320, 8805, 6295) << 8955;
    QTest::newRow("larger") << QSize(15000, 12000) << QRect(120, 1320, 14850, 10630) << 15000;
    QTest::newRow("just fits") << QSize(150, 1370) << QRect(120, 1320, 0, 0) << 150;
    QTest::newRow("too narrow keeps width") << QSize(100, 9000) << QRect(120, 1320, 8805, 7630) << 100;
    QTest::newRow("too low keeps height") << QSize(9000, 1000) << QRect(120, 1320, 8850, 6295) << 9000;
    QTest::newRow("minimised keeps both") << QSize(-1, -1) << design.text << 8955;
}

// The text box keeps its place and ends 30 from the right and 50 from the
// bottom; a negative size is not applied.
void TestWebSourceCodeForm::layoutRule()
{
    QFETCH(QSize, inner);
    QFETCH(QRect, text);
    QFETCH(int, bandWidth);

    const SourceCodeGeometry g = layoutSourceCode(sourceCodeDesign(), inner.width(), inner.height());
    QCOMPARE(g.text, text);
    QCOMPARE(g.header, QRect(0, 0, bandWidth, 555));
    QCOMPARE(g.strip, QRect(0, 555, bandWidth, 615));
    QCOMPARE(g.copyButton, QRect(120, 120, 1500, 375));
    QCOMPARE(g.saveButton, QRect(1800, 120, 1500, 375));
    // Minimising and restoring gives the layout back.
    const SourceCodeGeometry restored =
        layoutSourceCode(layoutSourceCode(g, -1, -1), inner.width(), inner.height());
    QCOMPARE(restored, g);
}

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
    QCOMPARE(openSource(f, form->menus().page.sourceCode), source);
    QCOMPARE(source->sourceText(), SecondPage);
    QCOMPARE(source->pageTitle(), QStringLiteral("Second"));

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
    QCOMPARE(second->windowTitle(), QStringLiteral("Second"));

    SourceWindow *source = openSource(f, f.frame()->menus().page.sourceCode);
    QCOMPARE(source->sourceText(), SecondPage);
    QCOMPARE(source->saveTheCode(), f.temp.path(QStringLiteral("(Second).html")));

    // Closing the children closes the source window with them.
    f.frame()->menus().closeBrowser->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!sourceWindow(f));
    SourceWindow *empty = openSource(f, f.frame()->menus().page.sourceCode);
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(empty->sourceText(), QString());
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
    const QString markup = QStringLiteral("<head></head><body>caf\u00e9\u00a0\u4e2d</body>");
    BrowserWindow *form = singleWithPage(f, QStringLiteral("First"), markup);
    SourceWindow *source = openSource(f, form->menus().page.sourceCode);

    source->findChild<QPushButton *>(QStringLiteral("CMD_SAVECODE"))->click();
    const QString path = f.temp.path(QStringLiteral("(First).html"));
    QCOMPARE(readBytes(path), (markup + QStringLiteral("\r\n")).toUtf8());
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().text, QStringLiteral("STATUS : File saved on : ") + path);

    source->setSource(QStringLiteral("<p>shorter</p>"), QStringLiteral("First"));
    QCOMPARE(source->saveTheCode(), path);
    QCOMPARE(readBytes(path), QByteArray("<p>shorter</p>\r\n"));
}

void TestWebSourceCodeForm::hostileTitlesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name"); // empty: only the rules are checked

    QTest::newRow("plain") << "Test Page" << "(Test Page).html";
    QTest::newRow("slashes") << "a/b\\c" << "(a_b_c).html";
    QTest::newRow("climbing") << "../../../etc/passwd" << "(.._.._.._etc_passwd).html";
    QTest::newRow("dots only") << ".." << "(page).html";
    QTest::newRow("reserved") << "a:b*c?d\"e<f>g|h'i" << "(a_b_c_d_e_f_g_h'i).html";
    QTest::newRow("controls") << QStringLiteral("a\tb\nc\x1f\x7f\u0085\u2028d") << "(a_b_c____d).html";
    QTest::newRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b")) << "(a_b).html";
    QTest::newRow("leading dot") << ".bashrc" << "(.bashrc).html";
    QTest::newRow("leading dash") << "-rf --help" << "(-rf --help).html";
    QTest::newRow("spaces around") << "  Title  " << "(Title).html";
    QTest::newRow("empty") << "" << "(page).html";
    QTest::newRow("right-to-left override") << QStringLiteral("Invoice\u202Efdp.exe")
                                            << "(Invoicefdp.exe).html";
    QTest::newRow("only unsafe") << "///" << "(page).html";
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << "(_x).html";
    QTest::newRow("10 KB") << QString(10240, QLatin1Char('x')) << "(" + QString(248, QLatin1Char('x')) + ").html";
    QTest::newRow("10 KB of two-byte letters") << QString(5120, QChar(0xe9))
                                               << "(" + QString(124, QChar(0xe9)) + ").html";
    // 61 four-byte characters fill 244 bytes; the 62nd would split.
    QString faces;
    for (int i = 0; i < 100; ++i)
        faces += QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("four-byte characters") << QStringLiteral("abcd") + faces << QString();
    QTest::newRow("everything") << QStringLiteral("../\\:*?\"<>|\x01") + QString(10000, QChar(0x4e2d)) << QString();
}

// Whatever the title holds, the file lands in the program's folder, under a
// name of at most 255 bytes of valid UTF-8 framed by "(" and ").html", and
// the message names that file.
void TestWebSourceCodeForm::hostileTitlesStayInsideTheFolder()
{
    QFETCH(QString, title);
    QFETCH(QString, name);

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
    source->setSource(QStringLiteral("<p>x</p>").repeated(500), QStringLiteral("Taken"));
    const QString path = f.temp.path(QStringLiteral("(Taken).html"));
    const QByteArray old("<p>before</p>\r\n");
    if (fullDisk) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    } else {
        QVERIFY(QDir().mkpath(path));
    }

    QString saved;
    {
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
    source->setSource(QStringLiteral("<p>x</p>"), QString());
    QCOMPARE(source->saveTheCode(), QString());

    QCOMPARE(f.dialogs.shown.size(), 1);
    const QString text = f.dialogs.shown.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("ERROR : The code can't be saved on : ") + path
                             + QStringLiteral(" (\"(page).html\" in the program's folder is a link")),
             qPrintable(text));
    QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    if (targetThere)
        QCOMPARE(readBytes(target), QByteArray("the user's own file"));
    else
        QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             targetThere ? QStringList {QStringLiteral("precious.txt")} : QStringList());
}

void TestWebSourceCodeForm::closesWithABrowserWindow()
{
    PageFixture f;
    BrowserWindow *form = singleWithPage(f, QStringLiteral("First"), FirstPage);
    QPointer<SourceWindow> source = openSource(f, form->menus().page.sourceCode);
    QVERIFY(source);
    form->close();
    QVERIFY(!source || !source->isVisible());
}

QTEST_MAIN(TestWebSourceCodeForm)
#include "tst_websourcecodeform.moc"

void TestWebSourceCodeForm::longLinesAreShownInPieces_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("pieced");
    // What every piece but the last of a long line ends with; empty for a
    // cut at the length limit.
    QTest::addColumn<QString>("pieceEnd");

    const QString tags = line(QStringLiteral("<a href=\"/x\">item</a>"), 400);
    QTest::newRow("short lines") << line(QStringLiteral("<p>a</p>\n"), 2000) << false << QString();
    QTest::newRow("one line of tags") << tags << true << QStringLiteral(">");
    QTest::newRow("long line among short ones")
        << QStringLiteral("<head>\n<title>t</title>\n") + tags + QStringLiteral("\n<p>end</p>\n")
        << true << QStringLiteral(">");
    QTest::newRow("words without tags") << line(QStringLiteral("word "), 2000) << true
                                        << QStringLiteral(" ");
    QTest::newRow("no place to break") << line(QStringLiteral("x"), 9000) << true << QString();
    QTest::newRow("surrogate pairs") << line(QStringLiteral("\U0001F600"), 4001) << true << QString();
    QTest::newRow("carriage returns stay as they are")
        << tags + QStringLiteral("\r\n") + tags << false << QString();
    QTest::newRow("exactly the longest line") << line(QStringLiteral("y"), int(LongestShownLine))
                                              << false << QString();
    QTest::newRow("empty") << QString() << false << QString();
}

// Pieces never lose or add a character of the markup, stay within the limit
// and end where the rule says; positions map back into the markup.
void TestWebSourceCodeForm::longLinesAreShownInPieces()
{
    QFETCH(QString, markup);
    QFETCH(bool, pieced);
    QFETCH(QString, pieceEnd);

    const SourcePieces pieces = pieceLongLines(markup);
    QCOMPARE(pieces.isPieced(), pieced);
    QString joined = pieces.shown;
    for (auto it = pieces.addedBreaks.rbegin(); it != pieces.addedBreaks.rend(); ++it) {
        QCOMPARE(joined.at(*it), QLatin1Char('\n'));
        joined.remove(*it, 1);
    }
    QCOMPARE(joined, markup);

    const QStringList shownLines = pieces.shown.split(QLatin1Char('\n'));
    for (const QString &shownLine : shownLines) {
        QVERIFY(shownLine.size() <= LongestShownLine || !pieced);
        if (!shownLine.isEmpty())
            QVERIFY2(!shownLine.back().isHighSurrogate(), "a pair split in two");
    }
    for (std::size_t i = 0; i < pieces.addedBreaks.size(); ++i) {
        const qsizetype shown = pieces.addedBreaks[i];
        if (!pieceEnd.isEmpty())
            QCOMPARE(pieces.shown.at(shown - 1), pieceEnd.at(0));
        // The character after an added break is the markup's character at
        // the mapped position.
        const qsizetype source = pieces.sourcePosition(shown + 1);
        QCOMPARE(source, shown + 1 - qsizetype(i + 1));
        if (source < markup.size())
            QCOMPARE(pieces.shown.at(shown + 1), markup.at(source));
    }
}

namespace {

// A minified page's markup, after a short first line when asked.
QString minifiedMarkup(bool afterALine)
{
    return (afterALine ? QStringLiteral("<p>a</p>\n") : QString()) + QStringLiteral("<body>")
        + line(QStringLiteral("<div class=\"row\"><a href=\"/i\">Item\u00a0</a></div>"), 500)
        + QStringLiteral("</body>");
}

// A place in the shown text: `offset` characters after the start of the
// piece that follows added break `piece` (-1: the start of the long line).
int shownPlace(const SourcePieces &pieces, bool afterALine, int piece, int offset)
{
    const qsizetype start = piece < 0 ? (afterALine ? 9 : 0) : pieces.addedBreaks.at(std::size_t(piece)) + 1;
    return int(start + offset);
}

} // namespace

// A minified page: shown in pieces, the whole markup is read and copied,
// and a selection across pieces copies without the added breaks.
void TestWebSourceCodeForm::piecedTextCopiesTheMarkup()
{
    const QString markup = minifiedMarkup(false);
    SourceTextBox box(nullptr);
    box.resize(400, 300);
    box.show();
    box.setSource(markup);
    QVERIFY(box.isPieced());
    QVERIFY(!box.isReadOnly());
    QVERIFY(box.document()->blockCount() > 5);
    QCOMPARE(box.sourceText(), markup);
    QVERIFY(!box.document()->isUndoAvailable());

    const SourcePieces pieces = pieceLongLines(markup);
    const qsizetype firstBreak = pieces.addedBreaks.front();
    QTextCursor selection(box.document());
    selection.setPosition(int(firstBreak - 3));
    selection.setPosition(int(firstBreak + 4), QTextCursor::KeepAnchor);
    box.setTextCursor(selection);
    box.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(),
             markup.mid(pieces.sourcePosition(firstBreak - 3), 6));

    // Moving the caret changes nothing.
    QTest::keyClick(&box, Qt::Key_Right);
    QTest::keyClick(&box, Qt::Key_End);
    QCOMPARE(box.sourceText(), markup);
}

void TestWebSourceCodeForm::piecedTextIsEditedAsTheMarkup_data()
{
    QTest::addColumn<bool>("afterALine");
    QTest::addColumn<int>("anchorPiece");
    QTest::addColumn<int>("anchorOffset");
    QTest::addColumn<int>("caretPiece");
    QTest::addColumn<int>("caretOffset");
    // "type:" and the text ("\n" is Enter), "paste:" and the text,
    // "backspace" or "delete".
    QTest::addColumn<QString>("action");

    QTest::newRow("typing in a piece") << false << 1 << 5 << 1 << 5 << "type:Z";
    QTest::newRow("Enter in a piece") << false << 1 << 5 << 1 << 5 << "type:\n";
    QTest::newRow("Enter at a piece's start") << false << 1 << 0 << 1 << 0 << "type:\n";
    QTest::newRow("two Enters and text") << false << 1 << 3 << 1 << 3 << "type:a\n\nb";
    QTest::newRow("Backspace at a piece's start") << false << 1 << 0 << 1 << 0 << "backspace";
    QTest::newRow("Delete before a piece") << false << 2 << -1 << 2 << -1 << "delete";
    QTest::newRow("typing over pieces from a piece's start") << false << 1 << 0 << 3 << 3 << "type:Q";
    QTest::newRow("typing over pieces from inside one") << false << 0 << 7 << 2 << 3 << "type:Q";
    QTest::newRow("Backspace over pieces") << false << 1 << 0 << 2 << 9 << "backspace";
    QTest::newRow("pasting lines at a piece's start") << false << 2 << 0 << 2 << 0 << "paste:x\ny\nz";
    QTest::newRow("pasting over pieces") << false << 1 << 4 << 2 << 4 << "paste:x\ny";
    // The long line starts a line of its own: removing from there keeps
    // the line break before it.
    QTest::newRow("typing over pieces from a line's start") << true << -1 << 0 << 1 << 3 << "type:Q";
    QTest::newRow("Backspace over pieces from a line's start") << true << -1 << 0 << 0 << 2 << "backspace";
}

// Every edit changes the markup as it would the markup shown whole; undo
// brings the markup back and redo the edit, marks and all.
void TestWebSourceCodeForm::piecedTextIsEditedAsTheMarkup()
{
    QFETCH(bool, afterALine);
    QFETCH(int, anchorPiece);
    QFETCH(int, anchorOffset);
    QFETCH(int, caretPiece);
    QFETCH(int, caretOffset);
    QFETCH(QString, action);

    const QString markup = minifiedMarkup(afterALine);
    const SourcePieces pieces = pieceLongLines(markup);
    SourceTextBox box(nullptr);
    box.resize(400, 300);
    box.show();
    box.setSource(markup);

    const int anchor = shownPlace(pieces, afterALine, anchorPiece, anchorOffset);
    const int caret = shownPlace(pieces, afterALine, caretPiece, caretOffset);
    QTextCursor cursor(box.document());
    cursor.setPosition(anchor);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    const qsizetype from = pieces.sourcePosition(std::min(anchor, caret));
    const qsizetype to = pieces.sourcePosition(std::max(anchor, caret));

    QString expected = markup;
    if (action.startsWith(QStringLiteral("type:"))) {
        const QString text = action.mid(5);
        expected.replace(from, to - from, text);
        for (const QChar c : text) {
            if (c == QLatin1Char('\n'))
                QTest::keyClick(&box, Qt::Key_Return);
            else
                QTest::keyClick(&box, c.toLatin1());
        }
    } else if (action.startsWith(QStringLiteral("paste:"))) {
        const QString text = action.mid(6);
        expected.replace(from, to - from, text);
        QGuiApplication::clipboard()->setText(text);
        box.paste();
    } else if (action == QStringLiteral("backspace")) {
        expected.remove(from == to ? from - 1 : from, from == to ? 1 : to - from);
        QTest::keyClick(&box, Qt::Key_Backspace);
    } else {
        expected.remove(from, from == to ? 1 : to - from);
        QTest::keyClick(&box, Qt::Key_Delete);
    }
    QCOMPARE(box.sourceText(), expected);
    // No line of the box grew past a piece's length.
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        QVERIFY(block.length() <= LongestShownLine + 20);

    while (box.document()->isUndoAvailable())
        box.undo();
    QCOMPARE(box.sourceText(), markup);
    while (box.document()->isRedoAvailable())
        box.redo();
    QCOMPARE(box.sourceText(), expected);

    // Copying everything gives the edited markup too.
    box.selectAll();
    box.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
}

namespace {

// A position in each line of the box whose character shows left of the one
// before it: the line is not shown in the order it reads.
QStringList shownOutOfOrder(QPlainTextEdit *box)
{
    QStringList found;
    QTextDocument *document = box->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        document->documentLayout()->blockBoundingRect(block); // laid out now
        const QTextLayout *layout = block.layout();
        for (int i = 1; i < block.length() - 1; ++i) {
            const QTextLine line = layout->lineForTextPosition(i);
            if (line.isValid() && line.textStart() < i
                && line.cursorToX(i) < line.cursorToX(i - 1))
                found << QStringLiteral("%1+%2").arg(block.position()).arg(i);
        }
    }
    return found;
}

QString bidiControls()
{
    return QStringLiteral("\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\u200E\u200F\u061C");
}

} // namespace

void TestWebSourceCodeForm::bidiControlsAreShownNotObeyed_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("read"); // empty: the markup itself

    QTest::newRow("an override") << QStringLiteral("<p>Invoice\u202Efdp.exe</p>\n<p>next</p>") << QString();
    QTest::newRow("every control")
        << QStringLiteral("<b>") + bidiControls().split(QString(), Qt::SkipEmptyParts).join(QStringLiteral("ab"))
               + QStringLiteral("</b>")
        << QString();
    QTest::newRow("at the ends") << QStringLiteral("\u202Estart\nend\u202E") << QString();
    QTest::newRow("in a long line shown in pieces")
        << line(QStringLiteral("<a href=\"/x\">\u202Eitem</a>"), 400) << QString();
    // The text box keeps line ends of its own.
    QTest::newRow("after carriage returns")
        << QStringLiteral("<p>\u202Eab</p>\r\n\r\n<p>c\u2067d</p>\r<p>\u202Be</p>")
        << QStringLiteral("<p>\u202Eab</p>\n\n<p>c\u2067d</p>\n<p>\u202Be</p>");
}

// In the box each control is a marked stand-in in its place, and the text
// shows in the order it reads; what is read, copied and saved is the
// markup, controls and all.
void TestWebSourceCodeForm::bidiControlsAreShownNotObeyed()
{
    QFETCH(QString, markup);
    QFETCH(QString, read);
    if (read.isEmpty())
        read = markup;

    PageFixture f;
    SourceWindow *source = SourceWindow::showSource(f.program(), {});
    QVERIFY(QTest::qWaitForWindowExposed(source));
    source->setSource(markup, QStringLiteral("Bidi"));
    auto *box = source->findChild<QPlainTextEdit *>(QStringLiteral("SourceHTMLCode"));

    const SourcePieces pieces = pieceLongLines(markup);
    const QString shown = box->document()->toRawText();
    QVERIFY(std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return isBidiControl(c.unicode()); }));
    QVERIFY(!pieces.standIns.empty());
    for (const SourcePieces::StandIn &standIn : pieces.standIns)
        QCOMPARE(shown.at(standIn.position), standInFor(standIn.control));
    QCOMPARE(shownOutOfOrder(box), QStringList());

    QCOMPARE(source->sourceText(), read);
    source->copyIntoMemory();
    QCOMPARE(f.clipboard.text, read);
    box->selectAll();
    box->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), read);
    // Selected from the keyboard to the end, the selection keeps its stand-ins.
    box->moveCursor(QTextCursor::Start);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    box->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), read);
    QCOMPARE(source->sourceText(), read);
    const QString saved = source->saveTheCode();
    QCOMPARE(readBytes(saved), (read + QStringLiteral("\r\n")).toUtf8());
}

// Controls that come with a paste are shown as stand-ins as well, in the
// paste's own level of undo; what is typed beside a stand-in is plain text.
void TestWebSourceCodeForm::editedBidiControlsAreShownToo()
{
    const QString markup = QStringLiteral("<p>one\u202Etwo</p>");
    SourceTextBox box(nullptr);
    box.resize(400, 300);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setSource(markup);

    // Typed right after the stand-in.
    QTextCursor cursor(box.document());
    cursor.setPosition(7);
    box.setTextCursor(cursor);
    QTest::keyClick(&box, Qt::Key_X);
    const QString typed = QStringLiteral("<p>one\u202Extwo</p>");
    QCOMPARE(box.sourceText(), typed);
    box.selectAll();
    box.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), typed);

    box.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("\n<i>\u2067abc\u2069</i>"));
    box.paste();
    const QString pasted = typed + QStringLiteral("\n<i>\u2067abc\u2069</i>");
    QCOMPARE(box.sourceText(), pasted);
    const QString shown = box.document()->toRawText();
    QVERIFY2(std::none_of(shown.cbegin(), shown.cend(), [](QChar c) { return isBidiControl(c.unicode()); }),
             qPrintable(shown));
    QCOMPARE(shownOutOfOrder(&box), QStringList());

    box.undo();
    QCOMPARE(box.sourceText(), typed);
    box.redo();
    QCOMPARE(box.sourceText(), pasted);
    QCOMPARE(box.document()->toRawText(), shown);
}

// The page source window's text box: long lines shown in pieces that copy
// and edit as the markup, and bidirectional controls shown, not obeyed.

#include "pagetools/SourceFixture.h"

class TestSourcePieces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void longLinesAreShownInPieces_data();
    void longLinesAreShownInPieces();
    void piecedTextCopiesTheMarkup();
    void piecedTextIsEditedAsTheMarkup_data();
    void piecedTextIsEditedAsTheMarkup();
    void bidiControlsAreShownNotObeyed_data();
    void bidiControlsAreShownNotObeyed();
    void editedBidiControlsAreShownToo();
};

void TestSourcePieces::longLinesAreShownInPieces_data()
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
void TestSourcePieces::longLinesAreShownInPieces()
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
void TestSourcePieces::piecedTextCopiesTheMarkup()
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

void TestSourcePieces::piecedTextIsEditedAsTheMarkup_data()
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
void TestSourcePieces::piecedTextIsEditedAsTheMarkup()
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

void TestSourcePieces::bidiControlsAreShownNotObeyed_data()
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
void TestSourcePieces::bidiControlsAreShownNotObeyed()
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
    // Saved, each line ends in CR LF, the last one too.
    const QString saved = source->saveTheCode();
    QCOMPARE(readBytes(saved), (QString(read).replace(QLatin1Char('\n'), QLatin1String("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// Controls that come with a paste are shown as stand-ins as well, in the
// paste's own level of undo; what is typed beside a stand-in is plain text.
void TestSourcePieces::editedBidiControlsAreShownToo()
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

QTEST_MAIN(TestSourcePieces)
#include "tst_sourcepieces.moc"

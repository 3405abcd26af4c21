#include "pagetools/SourceTextBox.h"

#include "store/BidiText.h"
#include "pagetools/SourcePieces.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// The mark of a line of the box that continues the line before it: no line
// break of the markup stands between them.
constexpr int ContinuesProperty = QTextFormat::UserProperty + 1;
// The mark of a stand-in for a bidirectional control: the control's code.
constexpr int StandInProperty = QTextFormat::UserProperty + 2;

bool continues(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(ContinuesProperty);
}

void setContinues(QTextCursor &cursor, bool value)
{
    QTextBlockFormat format;
    format.setProperty(ContinuesProperty, value);
    cursor.mergeBlockFormat(format);
}

// Drawn apart from the markup, so that a stand-in is not read as the
// character it looks like.
QTextCharFormat standInFormat(char16_t control)
{
    QTextCharFormat format;
    format.setProperty(StandInProperty, int(control));
    format.setForeground(QColor(0xb0, 0x00, 0x00));
    format.setBackground(QColor(0xff, 0xe8, 0xa0));
    return format;
}

// The markup of a piece of a line: the stand-ins give back their controls.
// Only a marked character that is its control's stand-in is one.
void appendMarkup(QString &text, const QTextBlock &block, int from, int to)
{
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = std::max(from, fragment.position());
        const int end = std::min(to, fragment.position() + fragment.length());
        if (end <= start)
            continue;
        QString part = fragment.text().mid(start - fragment.position(), end - start);
        const QTextCharFormat format = fragment.charFormat();
        if (format.hasProperty(StandInProperty)) {
            const auto control = char16_t(format.intProperty(StandInProperty));
            part.replace(standInFor(control), QChar(control));
        }
        text += part;
    }
}

} // namespace

SourceTextBox::SourceTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Tab leaves the box, as in every other field; Ctrl+Tab types a tab.
    setTabChangesFocus(true);
    // A new level of undo comes only from an edit of the text, never from
    // undoing or redoing one: only those edits need their marks put right.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        if (!m_marking)
            m_userEdit = true;
    });
    connect(document(), &QTextDocument::contentsChange, this, &SourceTextBox::followEdit);
    // What is typed beside a stand-in would take its mark with its format.
    // Not with a selection: the format would be given to the selected text,
    // taking the marks of the stand-ins in it (a selection that ends after
    // one, Select All among them, moves the cursor there).
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!textCursor().hasSelection() && currentCharFormat().hasProperty(StandInProperty))
            setCurrentCharFormat(QTextCharFormat());
    });
}

void SourceTextBox::setSource(const QString &markup)
{
    const SourcePieces pieces = pieceLongLines(markup);
    m_marking = true;
    setPlainText(pieces.shown);
    if (pieces.isPieced() || !pieces.standIns.empty()) {
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        for (const qsizetype added : pieces.addedBreaks) {
            cursor.setPosition(int(added + 1));
            setContinues(cursor, true);
        }
        for (const SourcePieces::StandIn &standIn : pieces.standIns) {
            cursor.setPosition(int(standIn.position));
            cursor.setPosition(int(standIn.position + 1), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(standInFormat(standIn.control));
        }
        cursor.endEditBlock();
        // Marking the pieces is part of showing the markup, not an edit.
        document()->clearUndoRedoStacks();
    }
    m_marking = false;
    m_standIns = !pieces.standIns.empty();
    m_userEdit = false;
    // Only markup shown in pieces has marks to follow (undo may bring back
    // marks that edits removed, so a pieced text is followed to the end).
    m_tracking = pieces.isPieced();
    noteContinuingLines();
}

QString SourceTextBox::sourceText() const
{
    if (isPieced() || m_standIns)
        return markupBetween(0, document()->characterCount() - 1);
    // The raw text keeps what the plain-text reading would change (no-break
    // spaces); only the line ends between blocks are turned back.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QString SourceTextBox::markupBetween(int from, int to) const
{
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        const int start = std::max(from, block.position());
        const int end = std::min(to, block.position() + block.length() - 1);
        if (block.position() > from && !continues(block))
            text += QLatin1Char('\n');
        // The raw text keeps what the plain-text reading would change
        // (no-break spaces).
        if (end > start && m_standIns)
            appendMarkup(text, block, start, end);
        else if (end > start)
            text += QStringView(block.text()).mid(start - block.position(), end - start);
    }
    return text;
}

QMimeData *SourceTextBox::createMimeDataFromSelection() const
{
    if (!isPieced() && !m_standIns)
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(markupBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

// Ctrl+Tab types the tab that Tab no longer does. Backspace at the start of
// a continuing line, or Delete at the end of the line a continuing one
// follows, takes the markup's character beyond the added break, as it would
// where the text box wraps a line.
void SourceTextBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier && !isReadOnly()) {
        insertPlainText(QStringLiteral("\t"));
        return;
    }
    QTextCursor cursor = textCursor();
    if (isPieced() && !cursor.hasSelection() && event->modifiers() == Qt::NoModifier) {
        const QTextBlock block = cursor.block();
        if (event->key() == Qt::Key_Backspace && cursor.atBlockStart() && continues(block)
            && block.previous().isValid()) {
            cursor.movePosition(QTextCursor::PreviousCharacter);
            setTextCursor(cursor);
        } else if (event->key() == Qt::Key_Delete && cursor.atBlockEnd()
                   && continues(block.next())) {
            cursor.movePosition(QTextCursor::NextCharacter);
            setTextCursor(cursor);
        }
    }
    QPlainTextEdit::keyPressEvent(event);
    // A new line takes the format of the line it was split from; a line
    // break the user types is the markup's own, so the new line does not
    // continue the one before. (Pasted lines come with their own format.)
    if (isPieced() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        const QTextBlock block = textCursor().block();
        if (continues(block) && block.position() == textCursor().position()) {
            markJoiningTheEdit(block.position(), false);
            noteContinuingLines();
        }
    }
}

// After an edit of the text: the line break before the place where it began
// is untouched, so the line starting there keeps the mark it had, whichever
// line's rest now follows in it (removing text from a line's start through a
// break leaves the mark of the line that ended). The mark joins the edit's
// own level of undo.
void SourceTextBox::followEdit(int position, int removed, int added)
{
    const bool userEdit = m_userEdit;
    m_userEdit = false;
    if (m_marking)
        return;
    showControlsIn(position, added);
    if (!m_tracking)
        return;
    const QTextBlock here = document()->findBlock(position);
    if (userEdit && removed > 0 && here.position() == position) {
        const bool wasContinuing =
            std::binary_search(m_continuing.begin(), m_continuing.end(), position);
        if (continues(here) != wasContinuing)
            markJoiningTheEdit(position, wasContinuing);
    }
    noteContinuingLines();
}

// Pasted or typed text brings its bidirectional controls as they are; they
// are shown as stand-ins too, within the edit's own level of undo. (Undo
// and redo bring back text that was shown so already.)
void SourceTextBox::showControlsIn(int position, int added)
{
    const int end = std::min(position + added, document()->characterCount() - 1);
    if (end <= position)
        return;
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    const QString text = cursor.selectedText();
    const auto isControl = [](QChar c) { return isBidiControl(c.unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return;
    m_marking = true;
    cursor.joinPreviousEditBlock();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isControl(text.at(i)))
            continue;
        const char16_t control = text.at(i).unicode();
        cursor.setPosition(position + int(i));
        cursor.setPosition(position + int(i) + 1, QTextCursor::KeepAnchor);
        cursor.insertText(QString(standInFor(control)), standInFormat(control));
    }
    cursor.endEditBlock();
    m_marking = false;
    m_standIns = true;
}

void SourceTextBox::markJoiningTheEdit(int position, bool value)
{
    m_marking = true;
    QTextCursor cursor(document());
    cursor.joinPreviousEditBlock();
    cursor.setPosition(position);
    setContinues(cursor, value);
    cursor.endEditBlock();
    m_marking = false;
}

void SourceTextBox::noteContinuingLines()
{
    m_continuing.clear();
    if (!m_tracking)
        return;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (continues(block))
            m_continuing.push_back(block.position());
    }
}

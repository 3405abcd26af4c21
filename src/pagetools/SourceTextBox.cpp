#include "pagetools/SourceTextBox.h"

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

} // namespace

SourceTextBox::SourceTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // A new level of undo comes only from an edit of the text, never from
    // undoing or redoing one: only those edits need their marks put right.
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        if (!m_marking)
            m_userEdit = true;
    });
    connect(document(), &QTextDocument::contentsChange, this, &SourceTextBox::followEdit);
}

void SourceTextBox::setSource(const QString &markup)
{
    const SourcePieces pieces = pieceLongLines(markup);
    m_marking = true;
    setPlainText(pieces.shown);
    if (pieces.isPieced()) {
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        for (const qsizetype added : pieces.addedBreaks) {
            cursor.setPosition(int(added + 1));
            setContinues(cursor, true);
        }
        cursor.endEditBlock();
        // Marking the pieces is part of showing the markup, not an edit.
        document()->clearUndoRedoStacks();
    }
    m_marking = false;
    m_userEdit = false;
    // Only markup shown in pieces has marks to follow (undo may bring back
    // marks that edits removed, so a pieced text is followed to the end).
    m_tracking = pieces.isPieced();
    noteContinuingLines();
}

QString SourceTextBox::sourceText() const
{
    if (isPieced())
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
        if (end > start)
            text += QStringView(block.text()).mid(start - block.position(), end - start);
    }
    return text;
}

QMimeData *SourceTextBox::createMimeDataFromSelection() const
{
    if (!isPieced())
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    data->setText(markupBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

// Backspace at the start of a continuing line, or Delete at the end of the
// line a continuing one follows, takes the markup's character beyond the
// added break, as it would where the text box wraps a line.
void SourceTextBox::keyPressEvent(QKeyEvent *event)
{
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
    Q_UNUSED(added);
    const bool userEdit = m_userEdit;
    m_userEdit = false;
    if (m_marking || !m_tracking)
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

#include "pagetools/SourceTextBox.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

namespace {

// Keys that change the text, as opposed to moving, selecting or copying.
bool edits(const QKeyEvent *event)
{
    for (const auto key : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo,
                           QKeySequence::Redo, QKeySequence::Delete,
                           QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
                           QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
                           QKeySequence::InsertParagraphSeparator,
                           QKeySequence::InsertLineSeparator}) {
        if (event->matches(key))
            return true;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

} // namespace

SourceTextBox::SourceTextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
}

void SourceTextBox::setSource(const QString &markup)
{
    m_pieces = pieceLongLines(markup);
    if (m_pieces.isPieced()) {
        m_source = markup;
        setPlainText(m_pieces.shown);
        setReadOnly(true);
        // Read-only, the box still shows a caret that keys move.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    } else {
        m_source.clear();
        m_pieces = {};
        setReadOnly(false);
        setPlainText(markup);
    }
}

QString SourceTextBox::sourceText() const
{
    if (isPieced())
        return m_source;
    // The raw text keeps what the plain-text reading would change (no-break
    // spaces); only the line ends between blocks are turned back.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void SourceTextBox::keyPressEvent(QKeyEvent *event)
{
    if (isPieced() && edits(event))
        showWhole();
    QPlainTextEdit::keyPressEvent(event);
}

void SourceTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (isPieced() && !event->commitString().isEmpty())
        showWhole();
    QPlainTextEdit::inputMethodEvent(event);
}

QMimeData *SourceTextBox::createMimeDataFromSelection() const
{
    if (!isPieced())
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    const qsizetype from = m_pieces.sourcePosition(cursor.selectionStart());
    const qsizetype to = m_pieces.sourcePosition(cursor.selectionEnd());
    auto *data = new QMimeData;
    data->setText(m_source.mid(from, to - from));
    return data;
}

// Replaces the pieces with the markup in whole, keeping the caret, the
// selection and the line at the top of the box where they were in the text.
void SourceTextBox::showWhole()
{
    const QTextCursor old = textCursor();
    const qsizetype anchor = m_pieces.sourcePosition(old.anchor());
    const qsizetype position = m_pieces.sourcePosition(old.position());
    const qsizetype top = m_pieces.sourcePosition(cursorForPosition(QPoint(0, 0)).position());

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString markup = m_source;
    m_source.clear();
    m_pieces = {};
    setReadOnly(false);
    setPlainText(markup);

    QTextCursor topCursor(document());
    topCursor.setPosition(int(top));
    setTextCursor(topCursor);
    // Bring that line to the top: the box scrolls only as far as it must.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    ensureCursorVisible();
    QTextCursor cursor(document());
    cursor.setPosition(int(anchor));
    cursor.setPosition(int(position), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    QGuiApplication::restoreOverrideCursor();
}

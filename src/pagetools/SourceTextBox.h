#pragma once

#include <QPlainTextEdit>

#include <vector>

// The source window's text box. Markup with very long lines is shown in
// pieces (see SourcePieces): each piece after the first of a line is a line
// of the box marked as continuing the one before it, so the text box never
// lays out megabytes at once. The text stays editable; the marks follow the
// edits (a line break the user types is a real one; removing text that
// began a continuing piece keeps it continuing; undo brings marks back with
// the text), and what is copied, saved or read is the markup without the
// added breaks. Bidirectional controls are shown as marked stand-ins (see
// SourcePieces), whether they came with the markup or with an edit, and are
// copied, saved and read as the controls they are. Tab moves the focus on;
// Ctrl+Tab types a tab character.
class SourceTextBox final : public QPlainTextEdit
{
public:
    explicit SourceTextBox(QWidget *parent);

    void setSource(const QString &markup);
    // The markup as it stands, with the user's edits.
    QString sourceText() const;
    // True while some line of the box continues the one before it.
    bool isPieced() const { return !m_continuing.empty(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // The markup of the box's text from position `from` to `to`.
    QString markupBetween(int from, int to) const;
    void followEdit(int position, int removed, int added);
    void showControlsIn(int position, int added);
    void markJoiningTheEdit(int position, bool value);
    void noteContinuingLines();

    // Where the continuing lines start, as of the last change.
    std::vector<int> m_continuing;
    bool m_tracking = false;
    // Stand-ins may be in the text: it is read through their marks.
    bool m_standIns = false;
    bool m_userEdit = false;
    bool m_marking = false;
};

#pragma once

#include "pagetools/SourcePieces.h"

#include <QPlainTextEdit>

// The source window's text box. Markup with very long lines is shown in
// pieces (see SourcePieces) and read-only; the first key that edits brings
// the markup in whole (which for megabytes on one line takes a moment) and
// edits it there, at the same place. Selections copied meanwhile are copied
// from the markup, without the added line breaks.
class SourceTextBox final : public QPlainTextEdit
{
public:
    explicit SourceTextBox(QWidget *parent);

    void setSource(const QString &markup);
    // The markup as it stands, with the user's edits.
    QString sourceText() const;
    // True while the markup is shown in pieces.
    bool isPieced() const { return m_pieces.isPieced(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void showWhole();

    QString m_source;
    SourcePieces m_pieces;
};

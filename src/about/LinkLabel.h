#pragma once

#include <QLabel>

// A line of text that acts when it is clicked with the left button: blue,
// with the pointing hand over it. From the keyboard, Enter or Space on it
// does the same.
class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    LinkLabel(const QString &text, QWidget *parent);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// Makes a label read "&&" as one ampersand, as the window designs expect of
// their labels. The label is its own buddy: a text whose every ampersand is
// doubled names no mnemonic, so no key is taken.
void showDoubledAmpersandsOnce(QLabel *label);

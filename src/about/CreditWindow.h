#pragma once

#include <QDialog>

// The short credit window that "About.." opens: what the program does, a
// few notes, a dedication, its version and build.
class CreditWindow : public QDialog
{
    Q_OBJECT
public:
    // `owner` is the window that asks; the credit window belongs to its
    // window and opens centred on it.
    explicit CreditWindow(QWidget *owner);

private:
    void build();
};

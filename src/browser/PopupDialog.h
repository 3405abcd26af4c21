#pragma once

#include <QDialog>

class Program;
class QButtonGroup;
class QRadioButton;

// The popup policy dialog: three options that write "Popup" (0 let popups
// continue, 1 close them automatically, 2 ignore them) on every click.
class PopupDialog : public QDialog
{
    Q_OBJECT
public:
    // Shows the one dialog of the program, modeless, creating it when it is
    // not open.
    static PopupDialog *showDialog(Program &program, QWidget *owner = nullptr);

    PopupDialog(Program &program, QWidget *owner);

protected:
    bool event(QEvent *event) override;

private:
    void build();
    void load();

    Program &m_program;
    QButtonGroup *m_options = nullptr;
};

#pragma once

#include <QWidget>

class Program;
class QCheckBox;
class QPushButton;

// The notice that lists likely causes when a page failed to load, with a
// check box that turns the notice off for later failures.
class NavigationErrorWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the one notice of the program, creating it when it is not open;
    // a notice already open is only brought forward. `owner` is the window
    // whose view failed; the notice opens centred on it and stays above it
    // while it is open, but outlives it.
    static NavigationErrorWindow *showNotice(Program &program, QWidget *owner = nullptr);

    NavigationErrorWindow(Program &program, QWidget *owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void load();
    void placeOver(QWidget *owner);

    Program &m_program;
    QCheckBox *m_bugBox = nullptr;
    QPushButton *m_closeButton = nullptr;
};

#pragma once

#include <QObject>
#include <QPointer>

class Program;
class QAbstractButton;
class QComboBox;
class WebView;

// The address-box protocol for one box and one view: Enter or the hidden
// default button runs "Go"; scrolling the drop-down list runs "Go" until any
// navigation has completed; losing the focus reloads the history file into
// the list (appending); choosing an entry only changes the text.
class AddressBoxController : public QObject
{
    Q_OBJECT
public:
    // `box` is the editable combo box TXT_NAVIGATEURL; `goButton` the
    // window's hidden default button CMD_GO (may be null). Make it once the
    // box has its final line edit and list view: it sets up both.
    AddressBoxController(Program &program, QComboBox *box, WebView *view,
                         QAbstractButton *goButton, QObject *parent);

    // The window's load step: the history file's lines become the list.
    void loadHistory();
    // Navigates to the box's text unchanged, moves the focus to the view,
    // then appends the text to the history file.
    void go();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wire();
    // The box while it is wholly one. Its line edit goes while the box is
    // being destroyed and sends the filter a last focus event; by then the
    // object is no longer a combo box, and is not to be used as one.
    QComboBox *box() const;
    bool focusLeavesBox(QComboBox *box, QWidget *newFocus) const;

    Program &m_program;
    QPointer<QObject> m_box;
    QPointer<WebView> m_view;
    QPointer<QAbstractButton> m_goButton;
};

#pragma once

#include <QObject>
#include <QPointer>

class Program;
class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QWidget;
class WebView;

// A letter typed with Alt that no menu, button or shortcut took. Left to a
// text field it would type the letter (over the selection, too); the
// program's fields swallow it. Ctrl+Alt stays typing: some keyboards make
// characters with it.
bool isUntakenAltLetter(const QKeyEvent &key);

// Where a twin's address box follows a variant of the protocol. The
// defaults are the browser windows'.
struct AddressBoxOptions {
    // What the drop-down list does until any navigation of the program has
    // completed: scrolling it runs "Go" (the browser windows), or scrolling
    // it or choosing an entry only opens the box's text as it then stands,
    // leaving the focus and the history file alone (a review pane).
    enum class EarlyList { ScrollGoes, ScrollOrChoiceOpens };
    EarlyList earlyList = EarlyList::ScrollGoes;
    // Moving the focus into the box's own page counts as leaving the box. A
    // review pane's page takes the focus without the box checking its text.
    bool pageFocusLeavesBox = true;
};

// The address-box protocol for one box and one view: Enter or the hidden
// default button runs "Go"; the drop-down list acts as the options say
// until any navigation has completed; losing the focus reloads the history
// file into the list (appending); choosing an entry otherwise only changes
// the text.
class AddressBoxController : public QObject
{
    Q_OBJECT
public:
    // `box` is the editable combo box TXT_NAVIGATEURL; `goButton` the
    // window's hidden default button CMD_GO (may be null). Make it once the
    // box has its final line edit and list view: it sets up both.
    AddressBoxController(Program &program, QComboBox *box, WebView *view,
                         QAbstractButton *goButton, AddressBoxOptions options, QObject *parent);

    // The window's load step: the history file's lines become the list.
    void loadHistory();
    // Navigates to the box's text unchanged, moves the focus to the view,
    // then appends the text to the history file.
    void go();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wire();
    void wireList(QComboBox *box);
    // The drop-down list was scrolled or an entry chosen by the user.
    void listUsed();
    // The box while it is wholly one. Its line edit goes while the box is
    // being destroyed and sends the filter a last focus event; by then the
    // object is no longer a combo box, and is not to be used as one.
    QComboBox *box() const;
    bool focusLeavesBox(QComboBox *box, QWidget *newFocus) const;

    Program &m_program;
    AddressBoxOptions m_options;
    QPointer<QObject> m_box;
    // The box's drop-down list, taken once: QComboBox::view() makes a list
    // when the box has none, and on Qt 6.8 the box drops its list early in
    // its destructor, while its line edit can still send the filter events.
    QPointer<QAbstractItemView> m_list;
    QPointer<WebView> m_view;
    QPointer<QAbstractButton> m_goButton;
};

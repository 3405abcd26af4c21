#pragma once

#include <QObject>
#include <QPointer>

class Program;
class QAbstractButton;
class QComboBox;
class QWidget;
class WebView;

// The address box of a review pane. Unlike the browser windows' box it
// starts empty: the history file comes into its list each time the focus
// leaves the box for a control other than the pane's page, appended to
// what the list holds. Enter or the hidden default button runs "Go";
// choosing a list entry, or scrolling the list, opens the box's text as it
// then stands until any navigation of the program has completed.
class ReviewAddressBox : public QObject
{
    Q_OBJECT
public:
    ReviewAddressBox(Program &program, QComboBox *box, WebView *view, QAbstractButton *goButton,
                     QObject *parent);

    // Navigates to the box's text unchanged, moves the focus to the view,
    // then appends the text to the history file.
    void go();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wire();
    void openWhileNothingSeen();
    bool validatesOnFocus(QWidget *newFocus) const;

    Program &m_program;
    // qobject_cast asks the object what it is now, which stays well defined
    // while the box is being destroyed (its line edit still sends events).
    QComboBox *box() const;
    QPointer<QObject> m_box;
    QPointer<WebView> m_view;
    QPointer<QAbstractButton> m_goButton;
};

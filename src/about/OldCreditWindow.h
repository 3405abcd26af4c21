#pragma once

#include "about/OldCreditTexts.h"

#include <QDate>
#include <QWidget>

class Program;
class QLabel;
class QMenu;
class QPushButton;

// The author's old credit window: a picture, a header, a date line and a
// credit text, in English or Malay, and a menu of the author's pages.
class OldCreditWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the one old credit window, creating it centred on `from` (on the
    // screen without it) when it is not open.
    static OldCreditWindow *showWindow(Program &program, QWidget *from);

    explicit OldCreditWindow(Program &program);

    // Every text in the language, the date line from the clock's today.
    void setLanguage(const OldCreditTexts::Language &language);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildAuthorMenu();
    void popUpAuthorMenu();

    Program &m_program;
    QLabel *m_photo = nullptr;
    QLabel *m_header = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_credit = nullptr;
    QPushButton *m_author = nullptr;
    QPushButton *m_close = nullptr;
    QMenu *m_authorMenu = nullptr;
};

// The date line: the lead, the day as dd/mm/yyyy, the middle, how many
// years have gone since 2003, the end.
QString oldCreditDateLine(const OldCreditTexts::Language &language, const QDate &today);

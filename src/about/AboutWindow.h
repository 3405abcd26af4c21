#pragma once

#include <QWidget>

class Program;
class QLabel;
class QMenu;
class QPushButton;

// The about window: the program's identity from its version record, its
// path, the terms of use, whether the user is an administrator, and the two
// updater controls (the server the updater tool comes from, and removing the
// tool so that the next update command fetches it afresh).
class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    // Shows the one about window, creating it centred on the screen of
    // `from` when it is not open.
    static AboutWindow *showWindow(Program &program, QWidget *from);

    explicit AboutWindow(Program &program);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTitleBand();
    void buildInfoPage(const QRect &area);
    void buildTermsPage(const QRect &area);
    void buildButtonBar();
    void load();

    void showInfoPage(bool info);
    void showOldCredit();
    QString administratorText() const;
    // A press on "Latest Updater": the server menu, then, for the left
    // button, the button's own click.
    void pressUpdaterButton(Qt::MouseButton button);

    bool pictureEvent(QEvent *event);
    bool closeButtonEvent(QEvent *event);
    bool accountEvent(QEvent *event);

    Program &m_program;
    QLabel *m_picture = nullptr;
    QLabel *m_account = nullptr;
    QWidget *m_infoPage = nullptr;
    QWidget *m_termsPage = nullptr;
    QPushButton *m_updaterButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    QMenu *m_serverMenu = nullptr;
};

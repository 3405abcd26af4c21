#pragma once

#include "program/Program.h"
#include "settings/AppMenuRoutines.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTimer;

// The app menu strip along the top of the configuration window: a live
// clock with the machine's uptime, and an icon that opens the app menu
// (the program's shortcuts, the migration to the sibling product, the
// update commands and the about window).
class AppMenuStrip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DesignHeight = 735;

    explicit AppMenuStrip(Program &program, QWidget *parent = nullptr);

    // Shown with a space in front; Show puts the strip's own caption back.
    QString titleCaption() const;
    void setTitleCaption(const QString &New_Caption);

    // Where the shortcuts and the copy go; the session's folders unless a
    // test sets its own.
    const AppMenuPlaces &places() const { return m_places; }
    void setPlaces(const AppMenuPlaces &places);

    bool isFlipped() const { return m_flipped; }
    QMenu *appMenu() const { return m_menu; }

    // The one-second clock: the clock text and the uptime tooltip.
    void showClock();

Q_SIGNALS:
    void propertyChanged(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildMenu();
    // What Show does: captions, the flip, the items, the marks and the clock.
    void refresh();
    void layOut();
    void setClockText();
    void refreshMarks();
    void flip();
    void showUptime();
    void toggle(QAction *item, const QString &folder, bool makeFolder);
    void migrate();
    void openWindow(Program::Window kind);

    Program &m_program;
    AppMenuPlaces m_places;
    bool m_flipped = false;

    QWidget *m_canvas = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_menuIcon = nullptr;
    QLabel *m_flipIcon = nullptr;
    QLabel *m_title = nullptr;
    QTimer *m_timer = nullptr;

    QMenu *m_menu = nullptr;
    QAction *m_startMenu = nullptr;
    QAction *m_byProduct = nullptr;
    QAction *m_desktop = nullptr;
    QAction *m_migrate = nullptr;
    QAction *m_update = nullptr;
    QAction *m_download = nullptr;
    QAction *m_about = nullptr;
};

#pragma once

#include <QSize>
#include <QWidget>

class DownloadControl;
class Program;
class QLabel;

// What the two updater windows share: a small fixed window with the
// program's icon, the label LBL_UPDATE that follows the hidden download
// control CTL_DOWNUPDATE1, white, Arial 8.25 pt, centred on the window that
// opened it.
class UpdaterWindow : public QWidget
{
    Q_OBJECT
public:
    DownloadControl *downloadControl() const { return m_control; }
    QLabel *statusLabel() const { return m_label; }

protected:
    // `clientUnits` is the inner size in 1/1440 inch; the caption is the
    // program title followed by `captionSuffix`.
    UpdaterWindow(Program &program, const char *name, QSize clientUnits, const char *captionSuffix,
                  QWidget *from);

    // Icon and caption: the first load step of both windows.
    void loadLook();
    void setStatus(const QString &text);

    Program &m_program;

private:
    void placeOver(QWidget *from);

    QString m_caption;
    QLabel *m_label = nullptr;
    DownloadControl *m_control = nullptr;
};

// Where the window opens: centred on `owner` (a frame rectangle), else on
// `screen`; both in pixels.
QPoint updaterWindowPlace(const QRect &owner, const QRect &screen, const QSize &frame);

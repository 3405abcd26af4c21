#pragma once

#include <QHash>
#include <QPoint>
#include <QRect>
#include <QWidget>

class FileDownload;
class FileDownloadList;
class Program;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Where a window of `frame` size goes: centred on `owner` (on `screen`
// without one), kept inside `screen`.
QPoint downloadsWindowPlace(const QRect &owner, const QRect &screen, const QSize &frame);

// The downloads window: every file the pages downloaded this run, with its
// name, size and progress, oldest first; the chosen one can be opened,
// shown in its folder or cancelled while it runs. Several run at once.
class DownloadsForm : public QWidget
{
    Q_OBJECT
public:
    // Placed over `from`, the window it was opened from, when there is one.
    explicit DownloadsForm(Program &program, QWidget *from = nullptr);

    QTreeWidget *list() const { return m_list; }
    QPushButton *openButton() const { return m_open; }
    QPushButton *showInFolderButton() const { return m_showInFolder; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *clearButton() const { return m_clear; }

    // The download on the chosen row; null when none is chosen.
    FileDownload *chosen() const;
    void choose(FileDownload *download);

    void openChosen();
    void showChosenInFolder();
    void cancelChosen();

private:
    void build();
    void placeOver(QWidget *from);
    void addRow(FileDownload *download);
    void removeRow(FileDownload *download);
    void updateRow(FileDownload *download);
    void updateButtons();

    Program &m_program;
    FileDownloadList &m_downloads;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_showInFolder = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_clear = nullptr;
    QHash<FileDownload *, QTreeWidgetItem *> m_rows;
};

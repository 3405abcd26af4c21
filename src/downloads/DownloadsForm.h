#pragma once

#include <QHash>
#include <QWidget>

class FileDownload;
class FileDownloadList;
class Program;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The downloads window: every file the pages downloaded this run, with its
// name, size and progress, oldest first; the chosen one can be opened,
// shown in its folder or cancelled while it runs. Several run at once.
class DownloadsForm : public QWidget
{
    Q_OBJECT
public:
    explicit DownloadsForm(Program &program, QWidget *parent = nullptr);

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

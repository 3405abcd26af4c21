#pragma once

#include <QString>
#include <QWidget>

class Program;

// The invisible download control of the updater windows. It fetches one
// address into a file, reports progress as a ready-made text and, once a
// download has completed, starts the update package lying in the program's
// folder if it is the maker's own, and ends the program. It keeps nothing
// between downloads: each carries its target file along.
class DownloadControl : public QWidget
{
    Q_OBJECT
public:
    DownloadControl(Program &program, QWidget *host);

    // Starts fetching `GetURL` afresh from the server into `SaveFile` and
    // returns at once. An address that cannot be fetched at all shows the
    // "Warning" message, and no event follows.
    void beginDownload(const QString &GetURL, const QString &SaveFile);

Q_SIGNALS:
    void downloadProgress(const QString &ShowStat);
    // The download ended without data; nothing of it is kept.
    void downloadError(const QString &SaveFile);
    // The data is in `SaveFile`; `MaxBytes` is its size.
    void downloadComplete(qint64 MaxBytes, const QString &SaveFile);
    // The update package was not started: it failed its check (and is gone)
    // or could not be run.
    void packageNotStarted(const QString &path);

private:
    void runCompletionSteps();

    Program &m_program;
};

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

// One file that a page is downloading, or has: what the downloads window
// and the page's window show of it. The engine drives the real ones; tests
// drive their own.
class FileDownload : public QObject
{
    Q_OBJECT
public:
    enum class State { Running, Completed, Cancelled, Failed };

    FileDownload(const QUrl &url, const QString &path, QObject *parent = nullptr)
        : QObject(parent), m_url(url), m_path(path)
    {
    }

    QUrl url() const { return m_url; }
    // Where the file is saved: the name it has once it is whole.
    QString path() const { return m_path; }
    QString fileName() const;
    qint64 receivedBytes() const { return m_received; }
    // -1 while the server has not said.
    qint64 totalBytes() const { return m_total; }
    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Running; }
    // Why it failed, in the program's words.
    QString failure() const { return m_failure; }

    // Stops a running download; its partial file goes.
    virtual void cancel() = 0;

Q_SIGNALS:
    void progressed();
    // Once, when it has completed, been cancelled or failed.
    void ended();

protected:
    void setProgress(qint64 received, qint64 total);
    void complete(const QString &path);
    void endAs(State state, const QString &failure = {});

private:
    QUrl m_url;
    QString m_path;
    qint64 m_received = 0;
    qint64 m_total = -1;
    State m_state = State::Running;
    QString m_failure;
};

// The pages' file downloads of this run, oldest first. It owns them.
class FileDownloadList : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QList<FileDownload *> downloads() const;
    // Whether a running download is writing or will write `path`.
    bool holds(const QString &path) const;

    void add(FileDownload *download);
    // Forgets the downloads that have ended.
    void removeEnded();

Q_SIGNALS:
    void added(FileDownload *download);
    void removed(FileDownload *download);

private:
    QList<QPointer<FileDownload>> m_downloads;
};

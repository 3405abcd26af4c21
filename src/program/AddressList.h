#pragma once

#include "store/ListFileLines.h"

#include <QObject>
#include <QString>

#include <optional>

// One list file of addresses (History.ini, Favorites.ini) and the only writer
// of it: the address boxes append what the user reached, the bookmark
// buttons what they add, and the list window rewrites the file from its list.
// The file keeps its format; what other instances append meanwhile is taken
// in by the window's rewrites (see rewriteListFile).
class AddressList : public QObject
{
    Q_OBJECT
public:
    AddressList(const QString &folder, const QString &fileName, QObject *parent = nullptr);

    // The file; its folder is made when first asked for.
    QString file() const;

    // Appends the address as the file's new last line; false, with the reason
    // in `why`, when the file did not take it.
    bool append(const QString &address, QString *why = nullptr);
    // A private run leaves no trace of where it went: while off, append()
    // writes nothing and says it has done its part. The list window's own
    // changes are the user's and are still written.
    void setRecording(bool on) { m_recording = on; }

    // The list window's side. read() takes the file's lines and marks how
    // much of it the window's list now accounts for; rewrite() and
    // appendLine() work from that mark (see rewriteListFile and
    // appendListFileLine), so lines appended since are taken in, not lost.
    std::optional<ListLines> read(ListFileFailure *failure = nullptr);
    ListRewrite rewrite(const ListLines &lines, bool takeInAppended);
    ListRewrite appendLine(const QByteArray &line, const ListLines &current);

Q_SIGNALS:
    // The file holds a new last line, or was replaced whole.
    void appended(const QString &address);
    void rewritten();

private:
    QString m_folder;
    QString m_fileName;
    ListFileMark m_mark;
    bool m_recording = true;
};

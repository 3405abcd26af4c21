// The files the pages download, apart from the engine: the names they are
// saved under, the partial file that takes its name only when whole, the
// list of downloads and the engine's data folder checked before it opens.
#include "platform/net/DownloadName.h"
#include "platform/net/FileDownloads.h"
#include "platform/net/PartialFile.h"
#include "platform/web/ProfileFolder.h"
#include "support/ScriptedFileDownload.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Truncates a file that is already there, and does not create missing folders. The file is closed
// on return, so the code under test sees all the bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// has to check for existence as well.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden entries are included so that a leftover partial file with a dot name is counted. Without
// "." and "..", an empty list means an empty folder.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                  | QDir::NoDotAndDotDot);
}

} // namespace

// A test with a `_data` partner runs once for each of its rows. Those that touch the disk make a
// fresh QTemporaryDir on every run, so no row sees another's files.
class TestDownloadFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serverNamesAreMadeSafe_data();
    void serverNamesAreMadeSafe();
    void longNamesKeepWholeCharacters();
    void theDownloadFolderFollowsTheUserDirs_data();
    void theDownloadFolderFollowsTheUserDirs();

    void thePartialNameIsFreeAndFits_data();
    void thePartialNameIsFreeAndFits();
    void committingNeverReplacesUnasked_data();
    void committingNeverReplacesUnasked();

    void theListKnowsRunningTargetsAndForgetsEnded();

    void damagedDataFoldersAreMovedAside_data();
    void damagedDataFoldersAreMovedAside();
};

void TestDownloadFiles::serverNamesAreMadeSafe_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("saved");

    QTest::newRow("plain") << "report.pdf" << "report.pdf";
    QTest::newRow("up and out") << "../../x" << "x";
    QTest::newRow("absolute path") << "/etc/passwd" << "passwd";
    // Backslashes separate folders here too, though on Linux they are ordinary characters in a
    // name.
    QTest::newRow("backslashes") << "..\\..\\boot.ini" << "boot.ini";
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // so "\x01b" would be the single character 0x1b. Each control character becomes one
    // underscore.
    QTest::newRow("controls") << QStringLiteral("a\x01" "b\nc\x7f.txt") << "a_b_c_.txt";
    // U+202E turns the text after it right to left, so this name would be displayed as
    // "photoexe.png" while really ending in ".exe".
    QTest::newRow("reversed text") << QStringLiteral("photo\u202Egnp.exe") << "photo_gnp.exe";
    QTest::newRow("hidden file") << ".bashrc" << "bashrc";
    QTest::newRow("dots only") << ".." << "download";
    // Nothing follows the last slash, so the fallback name is used, as for an empty name.
    QTest::newRow("ends with a slash") << "folder/" << "download";
    QTest::newRow("empty") << "" << "download";
    QTest::newRow("blanks and dots at the ends") << "  name. . " << "name";
    QTest::newRow("other scripts stay") << QStringLiteral("Überblick – 日本.txt")
                                        << QStringLiteral("Überblick – 日本.txt");
}

void TestDownloadFiles::serverNamesAreMadeSafe()
{
    QFETCH(QString, server);
    QFETCH(QString, saved);
    QCOMPARE(DownloadName::safe(server), saved);
}

void TestDownloadFiles::longNamesKeepWholeCharacters()
{
    // 300 bytes and more, cut to 255 with the extension kept and no
    // character split in two.
    for (const QString &unit : {QStringLiteral("a"), QStringLiteral("é"), QStringLiteral("日"),
                                QStringLiteral("😀")}) {
        // The four units take 1, 2, 3 and 4 bytes in UTF-8, so with the 7 bytes of ".tar.gz" the
        // names are 307, 607, 907 and 1207 bytes long. The last unit is also a surrogate pair,
        // which a cut by QChar could split.
        const QString name = unit.repeated(300) + QStringLiteral(".tar.gz");
        const QString safe = DownloadName::safe(name);
        const QByteArray bytes = safe.toUtf8();
        // The limit is in bytes, not characters. The lower bound catches a cut that throws away
        // far more than it must.
        QVERIFY2(bytes.size() <= 255 && bytes.size() > 240, qPrintable(safe));
        QVERIFY(safe.endsWith(QStringLiteral(".gz")));
        // Half a surrogate pair does not survive the trip through UTF-8, so a split character
        // would make the two differ.
        QCOMPARE(QString::fromUtf8(bytes), safe);
        // With ".gz" taken off, whole units, dots and "tar" are removed. Anything left would be a
        // piece of a broken character.
        QVERIFY(safe.chopped(3).remove(unit).remove(QLatin1Char('.')).remove(QStringLiteral("tar")).isEmpty());
    }
}

void TestDownloadFiles::theDownloadFolderFollowsTheUserDirs_data()
{
    QTest::addColumn<QByteArray>("userDirs"); // empty: no user-dirs.dirs
    QTest::addColumn<QString>("folder");      // under the home folder

    QTest::newRow("no user dirs") << QByteArray() << "Downloads";
    QTest::newRow("named") << QByteArray("XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n") << "Fetched";
    // A file that does not name the download folder counts the same as no file.
    QTest::newRow("other dirs only") << QByteArray("XDG_MUSIC_DIR=\"$HOME/Tunes\"\n") << "Downloads";
}

void TestDownloadFiles::theDownloadFolderFollowsTheUserDirs()
{
    QFETCH(QByteArray, userDirs);
    QFETCH(QString, folder);

    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // Set along with HOME, because an XDG_CONFIG_HOME from the user's session would otherwise
    // point to the real user-dirs.dirs.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QDir().mkpath(home.filePath(QStringLiteral(".config")));
    if (!userDirs.isEmpty())
        writeFile(home.filePath(QStringLiteral(".config/user-dirs.dirs")), userDirs);
    const QString found = DownloadName::desktopFolder();
    // Put back before the comparison, since a failing QCOMPARE returns at once and the variables
    // belong to the whole process.
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(found, home.filePath(folder));
}

void TestDownloadFiles::thePartialNameIsFreeAndFits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("onDisk"); // already in the folder
    QTest::addColumn<bool>("takenByAnother");
    QTest::addColumn<bool>("plain"); // "<name>.part", else a hidden name

    QTest::newRow("free") << "file.bin" << QString() << false << true;
    QTest::newRow("left over on disk") << "file.bin" << "file.bin.part" << false << false;
    // The disk is empty in this row; only the callback says that the name is taken.
    QTest::newRow("held by another download") << "file.bin" << QString() << true << false;
    // 252 bytes and the 5 of ".part" make 257, over the 255 a file name may have, though the
    // target's own name fits.
    QTest::newRow("too long with .part") << QString(252, QLatin1Char('n')) << QString() << false << false;
}

void TestDownloadFiles::thePartialNameIsFreeAndFits()
{
    QFETCH(QString, name);
    QFETCH(QString, onDisk);
    QFETCH(bool, takenByAnother);
    QFETCH(bool, plain);

    QTemporaryDir dir;
    if (!onDisk.isEmpty())
        writeFile(dir.filePath(onDisk), "old");
    const QString target = dir.filePath(name);
    // The callback stands for names claimed by other downloads. It claims just "<name>.part", so
    // any other name is free as far as it is concerned.
    const QString partial = PartialFile::pathFor(target, [&](const QString &path) {
        return takenByAnother && path == target + QStringLiteral(".part");
    });
    // Beside the target, where a move to the final name stays within one file system.
    QCOMPARE(QFileInfo(partial).absolutePath(), dir.path());
    QVERIFY(!QFileInfo::exists(partial));
    QVERIFY(QFileInfo(partial).fileName().toUtf8().size() <= 255);
    if (plain) {
        QCOMPARE(partial, target + QStringLiteral(".part"));
    } else {
        QVERIFY2(QFileInfo(partial).fileName().startsWith(QLatin1Char('.')), qPrintable(partial));
        QVERIFY(partial.endsWith(QStringLiteral(".part")));
    }
}

void TestDownloadFiles::committingNeverReplacesUnasked_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("targetThere");
    QTest::addColumn<QString>("savedAs");

    QTest::newRow("free name") << false << false << "file.txt";
    // The number goes before the extension, so the file keeps its type.
    QTest::newRow("came to be there meanwhile") << false << true << "file (2).txt";
    QTest::newRow("replace agreed") << true << true << "file.txt";
}

void TestDownloadFiles::committingNeverReplacesUnasked()
{
    QFETCH(bool, replace);
    QFETCH(bool, targetThere);
    QFETCH(QString, savedAs);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("file.txt"));
    const QString partial = target + QStringLiteral(".part");
    // Partial and target get different contents, so the checks below can tell which of them ended
    // up under each name.
    writeFile(partial, "new");
    if (targetThere)
        writeFile(target, "old");

    // The path that comes back is where the file really went, which need not be the target asked
    // for.
    const PartialFile::Committed committed = PartialFile::commit(partial, target, replace);
    QCOMPARE(committed.error, QString());
    QCOMPARE(committed.path, dir.filePath(savedAs));
    QCOMPARE(readFile(committed.path), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(partial));
    if (targetThere && !replace)
        QCOMPARE(readFile(target), QByteArray("old"));
    // Two files are right only when the old one was kept beside the new. In the other rows a
    // second entry would be a leftover.
    QCOMPARE(entries(dir.path()).size(), targetThere && !replace ? 2 : 1);
}

void TestDownloadFiles::theListKnowsRunningTargetsAndForgetsEnded()
{
    FileDownloadList list;
    QSignalSpy added(&list, &FileDownloadList::added);
    auto *running = new ScriptedFileDownload(QUrl(QStringLiteral("http://h/a")), QStringLiteral("/d/a.bin"));
    auto *done = new ScriptedFileDownload(QUrl(QStringLiteral("http://h/b")), QStringLiteral("/d/b.bin"));
    list.add(running);
    list.add(done);
    // A second add of the same download must change nothing, so `added` is expected twice for
    // three calls.
    list.add(done);
    QCOMPARE(added.size(), 2);
    // The list becomes the Qt parent, so it deletes the downloads created above with a bare new.
    QCOMPARE(running->parent(), &list);

    QSignalSpy ended(done, &FileDownload::ended);
    done->progress(5, 10);
    // Completes under another name than its target, as when that name was taken meanwhile.
    // fileName() must follow the final path.
    done->completeAt(QStringLiteral("/d/b (2).bin"));
    done->cancel(); // too late: it has ended
    QCOMPARE(ended.size(), 1);
    QCOMPARE(done->state(), FileDownload::State::Completed);
    QCOMPARE(done->fileName(), QStringLiteral("b (2).bin"));

    QVERIFY(list.holds(QStringLiteral("/d/a.bin")));
    // Once a download has ended the list no longer holds its path, even though the download is
    // still listed until removeEnded().
    QVERIFY(!list.holds(QStringLiteral("/d/b (2).bin")));

    QPointer<FileDownload> gone = done;
    list.removeEnded();
    QCOMPARE(list.downloads(), QList<FileDownload *>{running});
    // QPointer turns null when the object is destroyed. The check is retried with events running,
    // so a deletion that is put off to the event loop passes too.
    QTRY_VERIFY(gone.isNull());
}

void TestDownloadFiles::damagedDataFoldersAreMovedAside_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("movedAside");

    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("a good one") << "good" << false;
    // A database file of zero bytes is not damage, so this folder has to stay where it is.
    QTest::newRow("empty databases") << "empty databases" << false;
    QTest::newRow("a file in its place") << "file" << true;
    QTest::newRow("cookies that are no database") << "bad cookies" << true;
    QTest::newRow("site storage that is no store") << "bad storage" << true;
    QTest::newRow("not ours to write") << "read-only" << true;
}

void TestDownloadFiles::damagedDataFoldersAreMovedAside()
{
    QFETCH(QString, state);
    QFETCH(bool, movedAside);

    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("engine"));
    // The length is given because the text holds a NUL, where a plain conversion would stop. The
    // 16 bytes of SQLite's file header and 16 of filler make 32.
    const QByteArray sqlite("SQLite format 3\0rest of the page", 32);
    if (state == QLatin1String("file")) {
        writeFile(folder, "not a folder");
    } else if (state != QLatin1String("missing")) {
        // Creates the engine folder along with the storage folders in it, so the files below have
        // somewhere to go.
        QDir().mkpath(folder + QStringLiteral("/Local Storage/leveldb"));
        writeFile(folder + QStringLiteral("/Cookies"),
                  state == QLatin1String("bad cookies") ? QByteArray("garbage") : sqlite);
        // In a LevelDB store, CURRENT holds the name of the manifest file and a newline. The bad
        // row puts two control bytes there instead.
        writeFile(folder + QStringLiteral("/Local Storage/leveldb/CURRENT"),
                  state == QLatin1String("bad storage") ? QByteArray("\x01\x02") : QByteArray("MANIFEST-000001\n"));
        if (state == QLatin1String("empty databases"))
            writeFile(folder + QStringLiteral("/History"), {});
        if (state == QLatin1String("read-only")) {
            // Permission bits do not hold root back, so the state this row needs cannot be set up.
            if (geteuid() == 0)
                QSKIP("root may write anywhere");
            // Comes after the files are written, as nothing can be created in the folder from here
            // on. Its contents can still be listed and read.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    // Taken before prepare() can move anything. It is empty where there is no Cookies file, as in
    // the "missing" and "file" rows.
    const QByteArray before = readFile(folder + QStringLiteral("/Cookies"));

    const ProfileFolder::Prepared prepared = ProfileFolder::prepare(folder);
    // Gives the moved folder its write permission back so that QTemporaryDir can delete it. This
    // is done ahead of the checks, as a failing one returns at once.
    if (!prepared.movedTo.isEmpty())
        QFile::setPermissions(prepared.movedTo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(prepared.outcome, movedAside ? ProfileFolder::Outcome::MovedAside : ProfileFolder::Outcome::Ready);
    // In every case the engine finds a usable folder.
    QVERIFY(QFileInfo(folder).isDir());
    // An empty text means no damage, so the folder left in place must pass the same examination as
    // the one that was there before.
    QCOMPARE(ProfileFolder::damage(folder), QString());
    if (!movedAside) {
        QVERIFY(prepared.movedTo.isEmpty());
        QCOMPARE(readFile(folder + QStringLiteral("/Cookies")), before);
        return;
    }
    // Kept whole beside it, for the user.
    QVERIFY(!prepared.damage.isEmpty());
    QCOMPARE(QFileInfo(prepared.movedTo).absolutePath(), parent.path());
    QVERIFY(QFileInfo(prepared.movedTo).fileName().startsWith(QStringLiteral("engine.damaged-")));
    // The replacement starts out empty, with nothing carried over from the damaged folder.
    QVERIFY(entries(folder).isEmpty());
    if (state == QLatin1String("file"))
        QCOMPARE(readFile(prepared.movedTo), QByteArray("not a folder"));
    else
        QCOMPARE(readFile(prepared.movedTo + QStringLiteral("/Cookies")), before);
}

// Nothing here needs a display, so the suite runs on a QCoreApplication, which is enough for
// signals and the retried check.
QTEST_GUILESS_MAIN(TestDownloadFiles)
#include "tst_downloadfiles.moc"

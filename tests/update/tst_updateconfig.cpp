/*
 * Runs writeUpdateConfig against temporary folders on the real disk and checks what it leaves
 * there: the exact bytes of UPDATE.CFG, which neighbouring files are gone, and a false result when
 * the file cannot be written. Each test makes its own folder, so neither needs the other to have
 * run.
 */
#include "update/UpdateConfig.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestUpdateConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void updateConfigIsExactAndReplacesTheOldOne();
    void fullDiskLeavesNoCutFile();
};

void TestUpdateConfig::fullDiskLeavesNoCutFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        // Room for less than the two lines: the last buffered write fails.
        const FileSizeLimit full(40);
        QVERIFY(!writeUpdateConfig(dir.path(), QStringLiteral("http://maker.example/l/webdbrindlemar"),
                                   QStringLiteral("brindlemar")));
    }
    // The updater never finds half a file under the name.
    QVERIFY(!QFileInfo::exists(dir.path() + "/UPDATE.CFG"));
}

void TestUpdateConfig::updateConfigIsExactAndReplacesTheOldOne()
{
    // The second expected line is this address followed by the file name.
    qputenv("BRINDLEMAR_HTTPS_DOWNLOAD_FOLDER", "https://dl.example/download/");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path();
    writeBytes(folder + "/UPDATE.CFG", "old line 1\r\nold line 2\r\nold line 3\r\n");
    // TRUB.EXE and UPDATER.EXE are gone afterwards while OTHER.EXE stays, so the cleanup goes by
    // name, not by extension.
    writeBytes(folder + "/TRUB.EXE", "x");
    writeBytes(folder + "/UPDATER.EXE", "x");
    writeBytes(folder + "/OTHER.EXE", "x");

    const QByteArray expected = "http://maker.example/l/webdbrindlemar|brindlemar.EXE\r\n"
                                "https://dl.example/download/brindlemar.EXE|brindlemar.EXE\r\n";
    // The second run meets the file the first one wrote; equal bytes show that it is replaced, not
    // appended to.
    for (int run = 0; run < 2; ++run) {
        QVERIFY(writeUpdateConfig(folder, QStringLiteral("http://maker.example/l/webdbrindlemar"),
                                  QStringLiteral("brindlemar")));
        QCOMPARE(readBytes(folder + "/UPDATE.CFG"), expected);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{"OTHER.EXE", "UPDATE.CFG"}));

    // A folder that is not there cannot take the file, and says so.
    QVERIFY(!writeUpdateConfig(folder + "/absent", QStringLiteral("s"), QStringLiteral("e")));
    qunsetenv("BRINDLEMAR_HTTPS_DOWNLOAD_FOLDER");
}

QTEST_GUILESS_MAIN(TestUpdateConfig)
#include "tst_updateconfig.moc"

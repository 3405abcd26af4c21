// Past the file-size limit a write fails like one to a full disk; it must
// never end the program (SIGXFSZ).

#include "support/FileBytes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

class tst_FileSizeLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesPastTheLimitFailWithoutEndingTheProgram_data();
    void writesPastTheLimitFailWithoutEndingTheProgram();
};

void tst_FileSizeLimit::writesPastTheLimitFailWithoutEndingTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");

    // The start-menu shortcut is written before any window or display.
    QTest::newRow("browser writing its shortcut") << QStringLiteral(BRINDLEMAR_PATH) << QStringList{"/link"} << 0;
    QTest::newRow("registry tool writing a value")
        << QStringLiteral(BRINDLEMAR_REG_PATH) << QStringList{"add", "HKCU\\Software\\X", "/v", "v", "/d", "x"} << 1;
}

void tst_FileSizeLimit::writesPastTheLimitFailWithoutEndingTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);

    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINDLEMAR_HOME"), dir.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("BRINDLEMAR_REGISTRY"), dir.filePath(QStringLiteral("registry.sqlite3")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([] {
        // Not a byte may be added to any file; the signal as it comes to a
        // program started from a shell.
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit none{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &none);
    });
    child.start(program, arguments);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), exitCode);
}

QTEST_GUILESS_MAIN(tst_FileSizeLimit)
#include "tst_filesizelimit.moc"

// The program as a terminal user meets it before any window: --help and
// --version, a start without a display and an option it does not know. Each
// runs the program itself, with its folders in a temporary directory.

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The defaults describe a failure. run() hands them back untouched when the program doesn't
// finish, so the tests' first check, for NormalExit, fails.
struct Run {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

// `display` names DISPLAY; empty: no display at all, as over ssh or in a
// service. `platform` names QT_QPA_PLATFORM; empty: Qt's own choice.
Run run(const QTemporaryDir &dir, const QStringList &arguments, const QString &display = QString(),
        const QString &platform = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed first, so that the session the tests are run from can't lend the program a display
    // or a platform; the two parameters then put back what a test asks for.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        environment.insert("DISPLAY", display);
    if (!platform.isEmpty())
        environment.insert("QT_QPA_PLATFORM", platform);
    // The program's folders lie inside `dir` but are not created here, so whatever exists there
    // afterwards was made by the program.
    environment.insert("BRINDLEMAR_HOME", dir.filePath("home"));
    environment.insert("BRINDLEMAR_REGISTRY", dir.filePath("registry.sqlite3"));
    // A Wayland client without WAYLAND_DISPLAY tries the socket wayland-0 in this folder, so a
    // running desktop's own folder would still offer a display.
    environment.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(BRINDLEMAR_PATH), arguments);
    Run result;
    // False after 60 seconds or when the program can't be started. A program still running is
    // killed as `program` is destroyed.
    if (!program.waitForFinished(60000))
        return result;
    result.exitCode = program.exitCode();
    result.exitStatus = program.exitStatus();
    result.out = QString::fromLocal8Bit(program.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(program.readAllStandardError());
    return result;
}

// A display number no X server answers on.
QString deadDisplay()
{
    // A local X server listens on the socket X<n> in this folder. The search goes down from 9999
    // to 9901 and takes the first number without one, normally ":9999".
    for (int n = 9999; n > 9900; --n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
    return QStringLiteral(":9999");
}

} // namespace

// The exit codes tell the outcomes apart: 0 for an answered question, 1 for no display and 2 for
// an unknown option.
class TestEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersWithoutADisplay_data();
    void answersWithoutADisplay();
    void missingDisplayIsToldPlainly_data();
    void missingDisplayIsToldPlainly();
    void unknownOptionIsRefused();
};

void TestEntry::answersWithoutADisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("begins");
    QTest::newRow("--help") << QStringList{"--help"} << "Usage: brindlemar [--private] [ADDRESS...]\n";
    // The address comes first, yet help must win over opening it.
    QTest::newRow("-h with an address") << QStringList{"https://example.org/", "-h"} << "Usage: brindlemar";
    QTest::newRow("--version") << QStringList{"--version"} << "Brindlemar 8 version 8.8.1068\n";
}

void TestEntry::answersWithoutADisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, begins);
    QTemporaryDir dir;
    const Run r = run(dir, arguments);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.startsWith(begins), qPrintable(r.out));
    // Standard error has to be empty, so even a warning from Qt about the absent display fails the
    // test.
    QCOMPARE(r.err, QString());
    // Nothing of a start ran.
    QVERIFY(!QFile::exists(dir.filePath("registry.sqlite3")));
    QVERIFY(!QFile::exists(dir.filePath("home")));
}

void TestEntry::missingDisplayIsToldPlainly_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("says");
    QTest::newRow("none set") << QString()
                              << "brindlemar: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set.\n";
    // Kept in a variable because the number goes into both DISPLAY and the expected message; two
    // searches might differ if a server started in between.
    const QString dead = deadDisplay();
    QTest::newRow("one that does not answer")
        << dead << QStringLiteral("brindlemar: cannot open the display \"%1\" (DISPLAY).\n").arg(dead);
}

void TestEntry::missingDisplayIsToldPlainly()
{
    QFETCH(QString, display);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const Run r = run(dir, {"https://example.org/"}, display);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith(says), qPrintable(r.err));
    QVERIFY2(r.err.contains("needs a desktop session"), qPrintable(r.err));
    // These phrases belong to Qt's own message for a platform plugin that fails to load, which the
    // program's plain message must replace.
    QVERIFY2(!r.err.contains("Reinstalling") && !r.err.contains("Available platform plugins"), qPrintable(r.err));
    QVERIFY(!QFile::exists(dir.filePath("registry.sqlite3")));
}

void TestEntry::unknownOptionIsRefused()
{
    QTemporaryDir dir;
    // The offscreen platform needs no display, so exit code 2 can't be mistaken for the
    // missing-display failure, which is 1.
    const Run r = run(dir, {"https://example.org/", "--bogus"}, QString(), "offscreen");
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("brindlemar: unknown option \"--bogus\""), qPrintable(r.err));
    QVERIFY(!QFile::exists(dir.filePath("registry.sqlite3")));
}

// Without a GUI application, the test program itself also runs where there is no display.
QTEST_GUILESS_MAIN(TestEntry)
#include "tst_entry.moc"

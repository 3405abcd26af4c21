// "/about" and "/vesk" as a user starts them: the program shows that one
// window and nothing else, and ends when it is closed. Runs the program
// itself on a display with a window manager (tests/wm/run-under-wm.sh).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int WmTimeout = 15000;

// The program beside the test programs' folder in the build.
QString programPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../brindlemar"));
}

struct Window {
    QString id;
    QString title;
};

// The window manager's windows of the process, from "wmctrl -lp".
QList<Window> windowsOf(qint64 pid)
{
    QProcess wmctrl;
    wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-lp")});
    if (!wmctrl.waitForFinished())
        return {};
    QList<Window> windows;
    const QStringList lines = QString::fromUtf8(wmctrl.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        // id, desktop, pid, host, then the title with its blanks.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 4 || fields[2].toLongLong() != pid)
            continue;
        const qsizetype host = line.indexOf(fields[3], line.indexOf(fields[2]) + fields[2].size());
        windows.append({fields[0], line.mid(host + fields[3].size() + 1)});
    }
    return windows;
}

} // namespace

class TestSwitches : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void switchShowsItsWindowAlone_data();
    void switchShowsItsWindowAlone();
};

void TestSwitches::switchShowsItsWindowAlone_data()
{
    QTest::addColumn<QString>("tail");
    QTest::addColumn<QString>("title");
    QTest::newRow("/about") << "/about" << "About Brindlemar 8";
    QTest::newRow("/vesk") << "/vesk" << "Hi.This is old credit about who is...";
}

void TestSwitches::switchShowsItsWindowAlone()
{
    QFETCH(QString, tail);
    QFETCH(QString, title);
    QVERIFY2(QFile::exists(programPath()), qPrintable(programPath()));

    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString registry = dir.filePath(QStringLiteral("registry.sqlite3"));
    QVERIFY(QDir().mkpath(home));
    // A leftover update package: only the normal start tidies it away.
    const QString leftover = home + QStringLiteral("/Brindlemar.update.exe");
    {
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINDLEMAR_HOME"), home);
    environment.insert(QStringLiteral("BRINDLEMAR_REGISTRY"), registry);
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(programPath(), {tail});
    QVERIFY(program.waitForStarted());

    QTRY_COMPARE_WITH_TIMEOUT(windowsOf(program.processId()).size(), 1, WmTimeout);
    const Window shown = windowsOf(program.processId()).first();
    QCOMPARE(shown.title, title);
    QCOMPARE(program.state(), QProcess::Running);

    QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), shown.id});
    QVERIFY(program.waitForFinished(WmTimeout));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // Nothing of the normal start ran: no settings written, nothing removed.
    QVERIFY(!QFile::exists(registry));
    QVERIFY(QFile::exists(leftover));
}

QTEST_GUILESS_MAIN(TestSwitches)
#include "tst_switches_wm.moc"

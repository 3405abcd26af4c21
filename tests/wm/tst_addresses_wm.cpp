// Addresses as other programs and users hand them to the browser: on its
// command line, by a later start while it runs, and through xdg-open once it
// is the desktop's default browser. Runs the program itself on a display
// with a window manager (tests/wm/run-under-wm.sh), its folders, settings
// and the desktop's settings all in a temporary directory.

#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

constexpr int WmTimeout = 30000;
const QString Key = QStringLiteral("HKLM\\SOFTWARE\\Quarrystone\\BRINDLEMAR");
const QString DesktopId = QStringLiteral("org.tallowmere.brindlemar.desktop");

QString programFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(".."));
}

struct Window {
    QString id;
    qint64 pid = 0;
    QString title;
};

// The window manager's windows, from "wmctrl -lp".
QList<Window> windows()
{
    QProcess wmctrl;
    wmctrl.start(QStringLiteral("wmctrl"), {QStringLiteral("-lp")});
    if (!wmctrl.waitForFinished())
        return {};
    QList<Window> found;
    const QStringList lines = QString::fromUtf8(wmctrl.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        // id, desktop, pid, host, then the title with its blanks.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 4)
            continue;
        const qsizetype host = line.indexOf(fields[3], line.indexOf(fields[2]) + fields[2].size());
        found.append({fields[0], fields[2].toLongLong(), line.mid(host + fields[3].size() + 1)});
    }
    return found;
}

QStringList titlesOf(qint64 pid)
{
    QStringList titles;
    for (const Window &w : windows()) {
        if (w.pid == pid)
            titles << w.title;
    }
    return titles;
}

// The process whose window's title holds `text`; 0 while there is none.
qint64 ownerOf(const QString &text)
{
    for (const Window &w : windows()) {
        if (w.title.contains(text))
            return w.pid;
    }
    return 0;
}

QString activeWindowTitle()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    if (!xprop.waitForFinished())
        return QString();
    const QString id = QString::fromUtf8(xprop.readAllStandardOutput()).section(u' ', -1).trimmed();
    for (const Window &w : windows()) {
        if (w.id.toULongLong(nullptr, 16) == id.toULongLong(nullptr, 16))
            return w.title;
    }
    return QString();
}

bool closeWindowsOf(qint64 pid)
{
    for (const Window &w : windows()) {
        if (w.pid == pid)
            QProcess::execute(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), w.id});
    }
    return QTest::qWaitFor([pid] { return ::kill(pid_t(pid), 0) != 0; }, WmTimeout);
}

// A browser's folders, settings and desktop in a temporary directory, with
// the home page on the test server so that a visit to it shows.
struct Fixture {
    QTemporaryDir dir;
    TestHttpServer server;
    QList<qint64> started;

    explicit Fixture(int mode = 0)
    {
        QDir().mkpath(dir.filePath("run"));
        QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The settings of a browser that has run before, written as a user
        // would write them.
        setting("1stRun", "REG_DWORD", QStringLiteral("1"));
        setting("ExplorerMDI", "REG_DWORD", QString::number(mode));
        setting("Homepage", "REG_SZ", homePage().toString());
    }
    void setting(const char *name, const char *type, const QString &data) const
    {
        QProcess reg;
        reg.setProcessEnvironment(environment());
        reg.start(QStringLiteral(BRINDLEMAR_REG_PATH), {"add", Key, "/v", QString::fromLatin1(name), "/t",
                                                       QString::fromLatin1(type), "/d", data, "/f"});
        if (!reg.waitForFinished() || reg.exitCode() != 0)
            qWarning("brindlemar-reg could not write %s", name);
    }
    ~Fixture()
    {
        for (qint64 pid : std::as_const(started)) {
            if (::kill(pid_t(pid), 0) == 0 && !closeWindowsOf(pid))
                ::kill(pid_t(pid), SIGKILL);
        }
    }
    QUrl homePage() const { return server.url(QStringLiteral("/link")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BRINDLEMAR_HOME", dir.filePath("home"));
        env.insert("BRINDLEMAR_REGISTRY", dir.filePath("registry.sqlite3"));
        env.insert("XDG_RUNTIME_DIR", dir.filePath("run"));
        env.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        env.insert("XDG_CACHE_HOME", dir.filePath("cache"));
        env.insert("PATH", programFolder() + u':' + env.value("PATH"));
        // The desktop's tools as on a plain X session: no desktop named, no
        // browser chosen by the environment.
        for (const char *name : {"BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "XDG_SESSION_DESKTOP"})
            env.remove(QString::fromLatin1(name));
        return env;
    }

    void start(QProcess &process, const QString &program, const QStringList &arguments)
    {
        process.setProcessEnvironment(environment());
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        if (process.waitForStarted())
            started << process.processId();
    }
    void startBrowser(QProcess &process, const QStringList &arguments)
    {
        start(process, QDir(programFolder()).absoluteFilePath("brindlemar"), arguments);
    }
};

} // namespace

class TestAddresses : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void addressOpensWithoutTheHomePage_data();
    void addressOpensWithoutTheHomePage();
    void laterStartHandsItsAddressOver_data();
    void laterStartHandsItsAddressOver();
    void laterStartWithoutAddressOpensAWindowInTheRunningOne();
    void privateStartTakesNoLaterStart();
    void xdgOpenOpensTheAddressInTheBrowser();
};

void TestAddresses::addressOpensWithoutTheHomePage_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("single window") << 0;
    QTest::newRow("MDI") << 1;
}

void TestAddresses::addressOpensWithoutTheHomePage()
{
    QFETCH(int, mode);
    Fixture f(mode);
    QProcess browser;
    f.startBrowser(browser, {f.server.url("/page").toString(), f.server.url("/other").toString()});
    QVERIFY(browser.waitForStarted());

    QTRY_VERIFY_WITH_TIMEOUT(f.server.hits("/page") > 0 && f.server.hits("/other") > 0, WmTimeout);
    const QString last = mode == 0 ? QStringLiteral("Other Page") : QStringLiteral("[Other Page]");
    QTRY_VERIFY_WITH_TIMEOUT(titlesOf(browser.processId()).join(u'|').contains(last), WmTimeout);
    if (mode == 0)
        QTRY_COMPARE_WITH_TIMEOUT(titlesOf(browser.processId()).size(), 2, WmTimeout);
    QCOMPARE(f.server.hits("/link"), 0);
    QCOMPARE(browser.state(), QProcess::Running);
    QVERIFY(closeWindowsOf(browser.processId()));
}

void TestAddresses::laterStartHandsItsAddressOver_data()
{
    addressOpensWithoutTheHomePage_data();
}

void TestAddresses::laterStartHandsItsAddressOver()
{
    QFETCH(int, mode);
    Fixture f(mode);
    QProcess first;
    f.startBrowser(first, {f.server.url("/page").toString()});
    QTRY_VERIFY_WITH_TIMEOUT(titlesOf(first.processId()).join(u'|').contains("Test Page"), WmTimeout);

    QProcess later;
    f.startBrowser(later, {f.server.url("/other").toString()});
    QVERIFY(later.waitForFinished(WmTimeout));
    QCOMPARE(later.exitStatus(), QProcess::NormalExit);
    QCOMPARE(later.exitCode(), 0);

    // The running browser opened it, in a window of its own, and raised it.
    QTRY_VERIFY_WITH_TIMEOUT(titlesOf(first.processId()).join(u'|').contains("Other Page"), WmTimeout);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(titlesOf(first.processId()).size(), mode == 0 ? 2 : 1);
    QTRY_VERIFY_WITH_TIMEOUT(activeWindowTitle().contains("Other Page"), WmTimeout);
    QCOMPARE(f.server.hits("/other"), 1);
    QCOMPARE(f.server.hits("/link"), 0);
    QVERIFY(closeWindowsOf(first.processId()));
}

// A start from the desktop's menu while the browser runs: the running
// browser opens a window on its home page, so that its pages share one
// engine data folder, and the start ends.
void TestAddresses::laterStartWithoutAddressOpensAWindowInTheRunningOne()
{
    Fixture f;
    QProcess first;
    f.startBrowser(first, {f.server.url("/page").toString()});
    QTRY_VERIFY_WITH_TIMEOUT(titlesOf(first.processId()).join(u'|').contains("Test Page"), WmTimeout);

    QProcess later;
    f.startBrowser(later, {});
    QVERIFY(later.waitForFinished(WmTimeout));
    QCOMPARE(later.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(f.server.hits("/link"), 1, WmTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(titlesOf(first.processId()).size(), 2, WmTimeout);
    QVERIFY(closeWindowsOf(first.processId()));
}

// A private browser keeps to itself: a later start's address goes to a
// browser whose pages keep what they do, not into the private one.
void TestAddresses::privateStartTakesNoLaterStart()
{
    Fixture f;
    QProcess secret;
    f.startBrowser(secret, {QStringLiteral("--private"), f.server.url("/page").toString()});
    QTRY_VERIFY_WITH_TIMEOUT(titlesOf(secret.processId()).join(u'|').contains("Test Page"), WmTimeout);
    QCOMPARE(f.server.hits("/link"), 0);

    QProcess later;
    f.startBrowser(later, {f.server.url("/other").toString()});
    QTRY_VERIFY_WITH_TIMEOUT(titlesOf(later.processId()).join(u'|').contains("Other Page"), WmTimeout);
    QCOMPARE(later.state(), QProcess::Running);
    QCOMPARE(titlesOf(secret.processId()).size(), 1);
    QVERIFY(closeWindowsOf(later.processId()));
    QVERIFY(closeWindowsOf(secret.processId()));
}

void TestAddresses::xdgOpenOpensTheAddressInTheBrowser()
{
    Fixture f;
    // The installed menu entry, in the user's menu folder of the test.
    QVERIFY(QDir().mkpath(f.dir.filePath("data/applications")));
    QVERIFY(QFile::copy(QStringLiteral(BRINDLEMAR_DESKTOP_ENTRY), f.dir.filePath("data/applications/") + DesktopId));

    QProcess settings;
    f.start(settings, "xdg-settings", {"set", "default-web-browser", DesktopId});
    QVERIFY(settings.waitForFinished(WmTimeout));
    QCOMPARE(settings.exitCode(), 0);
    f.start(settings, "xdg-settings", {"get", "default-web-browser"});
    QVERIFY(settings.waitForFinished(WmTimeout));
    QCOMPARE(QString::fromUtf8(settings.readAllStandardOutput()).trimmed(), DesktopId);

    QProcess firstLink;
    f.start(firstLink, "xdg-open", {f.server.url("/page").toString()});
    QTRY_VERIFY_WITH_TIMEOUT(ownerOf("Test Page") != 0, WmTimeout);
    const qint64 browser = ownerOf("Test Page");
    f.started << browser;

    QProcess secondLink;
    f.start(secondLink, "xdg-open", {f.server.url("/other").toString()});
    QVERIFY(secondLink.waitForFinished(WmTimeout));
    QCOMPARE(secondLink.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ownerOf("Other Page"), browser, WmTimeout);
    QCOMPARE(f.server.hits("/link"), 0);

    QVERIFY(closeWindowsOf(browser));
    QVERIFY(firstLink.state() == QProcess::NotRunning || firstLink.waitForFinished(WmTimeout));
    QCOMPARE(firstLink.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestAddresses)
#include "tst_addresses_wm.moc"

// What pages store (a cookie, a local-storage item) across two runs of the
// whole program: kept by an ordinary run, kept by no private one. The runs
// end as the desktop's session end ends them (SIGTERM).
#include "core/RegistryStore.h"
#include "support/HttpServerAdapter.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Says what it found, then stores both for the next run.
const QByteArray Probe = R"(<!DOCTYPE html><html><head><title>Probe</title></head><body><script>
fetch('/report?cookie=' + encodeURIComponent(document.cookie)
      + '&stored=' + encodeURIComponent(localStorage.getItem('kept')), {cache: 'no-store'})
  .then(() => {
    document.cookie = 'kept=yes; Max-Age=86400; path=/';
    localStorage.setItem('kept', 'yes');
    return fetch('/stored', {cache: 'no-store'});
  });
</script></body></html>)";

struct Report {
    QString cookie;
    QString stored;
};

// "1stRun" as the run left it in the settings store; empty when absent.
QByteArray firstRunMark(const QTemporaryDir &dir)
{
    RegistryStore store(dir.filePath(QStringLiteral("registry.sqlite3")));
    const std::optional<RegistryValue> value =
        store.value(0x80000002u, QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR"), QStringLiteral("1stRun"));
    return value ? value->data : QByteArray();
}

} // namespace

class TestWebDataEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pagesKeepTheirDataOnlyInOrdinaryRuns_data();
    void pagesKeepTheirDataOnlyInOrdinaryRuns();

private:
    // Runs the program until the probe has stored its data, then ends it as
    // the desktop would (SIGTERM). The report of what the probe found.
    std::optional<Report> run(const QTemporaryDir &dir, bool privateRun);

    QHttpServer m_server;
    quint16 m_port = 0;
    QList<Report> m_reports;
    int m_stored = 0;
};

void TestWebDataEngine::initTestCase()
{
    m_server.route(QStringLiteral("/probe"), [] { return QHttpServerResponse("text/html", Probe); });
    m_server.route(QStringLiteral("/report"), [this](const QHttpServerRequest &request) {
        const QUrlQuery query(request.url());
        m_reports.append({query.queryItemValue(QStringLiteral("cookie"), QUrl::FullyDecoded),
                          query.queryItemValue(QStringLiteral("stored"), QUrl::FullyDecoded)});
        return QHttpServerResponse("text/plain", QByteArray());
    });
    m_server.route(QStringLiteral("/stored"), [this] {
        ++m_stored;
        return QHttpServerResponse("text/plain", QByteArray());
    });
    m_port = HttpServerAdapter::listenOnLocalHost(m_server);
    QVERIFY(m_port != 0);
}

std::optional<Report> TestWebDataEngine::run(const QTemporaryDir &dir, bool privateRun)
{
    const qsizetype reports = m_reports.size();
    const int stored = m_stored;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto put = [&](const char *name, const QString &value) {
        environment.insert(QLatin1String(name), value);
    };
    put("HOME", dir.filePath(QStringLiteral("user")));
    put("BRINDLEMAR_HOME", dir.filePath(QStringLiteral("home")));
    put("BRINDLEMAR_REGISTRY", dir.filePath(QStringLiteral("registry.sqlite3")));
    put("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")));
    put("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")));
    put("XDG_CACHE_HOME", dir.filePath(QStringLiteral("cache")));
    put("BRINDLEMAR_HOME_PAGE", QStringLiteral("http://127.0.0.1:%1/probe").arg(m_port));
    put("BRINDLEMAR_UPDATE_CHECK_URL", QString());
    // No session bus to start: without one, the desktop libraries fork a
    // bus launcher, which can hang in the sanitizer build.
    put("DBUS_SESSION_BUS_ADDRESS", QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus")));

    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(BRINDLEMAR_PATH),
                privateRun ? QStringList{QStringLiteral("--private")} : QStringList());
    const bool done = EngineWait::until([&] { return m_stored > stored; }, 60000);
    child.terminate();
    if (!child.waitForFinished(30000))
        child.kill();
    if (!done || child.exitStatus() != QProcess::NormalExit || m_reports.size() != reports + 1)
        return std::nullopt;
    return m_reports.last();
}

void TestWebDataEngine::pagesKeepTheirDataOnlyInOrdinaryRuns_data()
{
    QTest::addColumn<bool>("privateRuns");
    QTest::newRow("ordinary runs") << false;
    QTest::newRow("private runs, after an ordinary one") << true;
}

void TestWebDataEngine::pagesKeepTheirDataOnlyInOrdinaryRuns()
{
    QFETCH(bool, privateRuns);

    QTemporaryDir dir;
    const QString engineData = dir.filePath(QStringLiteral("data/brindlemar/engine"));
    const QString engineCache = dir.filePath(QStringLiteral("cache/brindlemar/engine"));

    std::optional<Report> first = run(dir, false);
    QVERIFY(first);
    QCOMPARE(first->cookie, QString());
    QCOMPARE(first->stored, QStringLiteral("null"));
    // The session's end closed the first run's window as a close does: the
    // next start keeps the user's settings instead of the first run's.
    QCOMPARE(firstRunMark(dir), QByteArray("\x01\x00\x00\x00", 4));
    QVERIFY(QFileInfo(engineData).isDir());
    QVERIFY(QFileInfo(engineCache).isDir());
    if (!privateRuns) {
        const std::optional<Report> second = run(dir, false);
        QVERIFY(second);
        QCOMPARE(second->cookie, QStringLiteral("kept=yes"));
        QCOMPARE(second->stored, QStringLiteral("yes"));
        return;
    }

    // The ordinary run's data stays where it is, and no private run sees
    // it or anything an earlier private run stored.
    const QStringList before = QDir(engineData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (int i = 0; i < 2; ++i) {
        const std::optional<Report> report = run(dir, true);
        QVERIFY(report);
        QCOMPARE(report->cookie, QString());
        QCOMPARE(report->stored, QStringLiteral("null"));
    }
    QCOMPARE(QDir(engineData).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QVERIFY(run(dir, false).value_or(Report{}).cookie == QLatin1String("kept=yes"));
}

QTEST_MAIN(TestWebDataEngine)
#include "tst_webdata_engine.moc"

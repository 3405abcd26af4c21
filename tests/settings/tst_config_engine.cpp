// The configuration window in a running browser, and the stored proxy
// taking effect for its pages. The proxy is chosen at start-up, before the
// engine starts, as the program does it; every test here runs with it.

#include "browser/BrowserWindow.h"
#include "platform/web/EngineSetup.h"
#include "settings/ConfigForm.h"
#include "store/Settings.h"
#include "settings/StoredNetwork.h"
#include "support/BrowserFixture.h"
#include "support/ScriptedHttpServer.h"
#include "support/TempRegistry.h"
#include "support/TestHttpServer.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace {

constexpr int LoadTimeout = 20000;
const QByteArray ProxiedPage = "http://proxied.test/page";

QByteArray html(const QByteArray &title)
{
    const QByteArray body = "<!DOCTYPE html><html><head><title>" + title + "</title></head><body></body></html>";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
        + "\r\nConnection: close\r\n\r\n" + body;
}

// A program with the real engine, its message boxes recorded, the
// browser and configuration windows registered.
struct Fixture : BrowserFixture {
    Fixture()
    {
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        registerSettingsWindows(program());
        setText(QStringLiteral("Homepage"), QString::fromLatin1(ProxiedPage));
    }
    ~Fixture() { deleteTopLevelWindows(); }
};

} // namespace

class TestConfigEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void ctrlKOpensAndAltSSaves();
    void pagesGoThroughTheStoredProxy();

private:
    std::unique_ptr<ScriptedHttpServer> m_proxy;
    std::unique_ptr<TestHttpServer> m_origin;
};

void TestConfigEngine::initTestCase()
{
    m_proxy = std::make_unique<ScriptedHttpServer>();
    m_origin = std::make_unique<TestHttpServer>();
    QVERIFY(m_proxy->isListening());
    QVERIFY(m_origin->isListening());
    m_proxy->answer(ProxiedPage, html("Through the proxy"));

    // What start-up finds in the registry. The bypassed name reaches this
    // machine directly, as a name in the real network would.
    TempRegistry stored;
    RegistryAccess &registry = stored.registry();
    Settings::write(registry, Settings::ProxyEnable, 1);
    Settings::write(registry, Settings::ProxyServer, QStringLiteral("127.0.0.1:%1").arg(m_proxy->url("/").port()));
    Settings::write(registry, Settings::ProxyOverride, QStringLiteral("bypassed.test;<local>"));
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --host-resolver-rules=\"MAP bypassed.test 127.0.0.1\"");
    applyStoredNetworkSettings(registry);
}

void TestConfigEngine::ctrlKOpensAndAltSSaves()
{
    Fixture f;
    BrowserWindow *browser = f.primary();
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    browser->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(browser));
    QTest::keyClick(browser, Qt::Key_K, Qt::ControlModifier);

    auto *form = qobject_cast<ConfigForm *>(f.program().windows().window(WindowRegistry::Slot::Configuration));
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 - Setup Configuration"));
    QVERIFY(QTest::qWaitForWindowExposed(form));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);

    // A mnemonic presses its button as a click would be seen, a moment later.
    QTRY_COMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown[0].text,
             QStringLiteral("STATUS : Your configuration value had been saved,it's better to restart Brindlemar"));
    RegistryAccess &registry = f.program().registry();
    for (const Settings::Setting &s :
         {Settings::UserNtSecureProtocols, Settings::UserSecureProtocols, Settings::MachineNtSecureProtocols,
          Settings::MachineSecureProtocols, Settings::Wow64SecureProtocols})
        QCOMPARE(Settings::readText(registry, s), QStringLiteral("2728"));
}

void TestConfigEngine::pagesGoThroughTheStoredProxy()
{
    Fixture f;
    const int before = m_proxy->hits(ProxiedPage);
    BrowserWindow *browser = f.primary();
    // Nothing resolves proxied.test: only the proxy can have answered.
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), QStringLiteral("Through the proxy"), LoadTimeout);
    // The engine may ask again (a slow first answer is retried); what counts
    // is that the proxy saw the page.
    QVERIFY(m_proxy->hits(ProxiedPage) > before);

    const qsizetype seen = m_proxy->requests.size();
    browser->view()->navigate(QStringLiteral("http://bypassed.test:%1/page").arg(m_origin->url({}).port()));
    QTRY_COMPARE_WITH_TIMEOUT(browser->windowTitle(), QStringLiteral("Test Page"), LoadTimeout);
    QCOMPARE(m_origin->hits(QStringLiteral("/page")), 1);
    for (qsizetype i = seen; i < m_proxy->requests.size(); ++i)
        QVERIFY2(!m_proxy->requests[i].path.contains("bypassed.test"), m_proxy->requests[i].path.constData());
}

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    TestConfigEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_config_engine.moc"

// The configuration window and its panel: what it reads, what each click
// and the save write, the Internet tweaks and the buttons to other windows.

#include "browser/BrowserWindow.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "settings/ConfigPanel.h"
#include "settings/ConfigForm.h"
#include "store/Settings.h"
#include "settings/TweakRules.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/RecordingLauncher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Home = QStringLiteral("http://home.test/start");

// A program over a temporary folder with its message boxes and program
// starts recorded, and the configuration window's opener.
struct Fixture : BrowserFixture {
    RecordingLauncher launcher;

    Fixture()
    {
        program().services().dialogs.replace(&dialogs);
        program().services().launcher.replace(&launcher);
        registerSettingsWindows(program());
    }
    ~Fixture() { deleteTopLevelWindows(); }

    RegistryAccess &registry() { return program().registry(); }
    void store(const Settings::Setting &s, int type, const QVariant &data)
    {
        registry().saveValue(type, s.hive, s.key, s.name, data);
    }
    QString stored(const Settings::Setting &s) { return registry().getValue(s.hive, s.key, s.name); }

    ConfigForm *open()
    {
        form = qobject_cast<ConfigForm *>(program().open(Program::Window::Configuration));
        return form;
    }
    template<typename W = QCheckBox>
    W *control(const QString &name) const
    {
        return form->findChild<W *>(name);
    }
    void save() { control<QPushButton>(QStringLiteral("CMD_SAVE"))->click(); }
    QStringList messages() const
    {
        QStringList texts;
        for (const RecordingDialogs::Shown &shown : dialogs.shown)
            texts << shown.text;
        return texts;
    }
    // Every catalogued value as type and text, to see that nothing changed.
    QStringList everything()
    {
        QStringList values;
        for (const Settings::Setting &s : Settings::allSettings())
            values << QStringLiteral("%1=%2:%3").arg(s.name).arg(registry().valueType(s.hive, s.key, s.name)).arg(stored(s));
        return values;
    }

    ConfigForm *form = nullptr;
};

const QString Saved = QStringLiteral("STATUS : Your configuration value had been saved,it's better to restart Brindlemar");

QList<Settings::Setting> protocolPlaces()
{
    return {Settings::UserNtSecureProtocols, Settings::UserSecureProtocols, Settings::MachineNtSecureProtocols,
            Settings::MachineSecureProtocols, Settings::Wow64SecureProtocols};
}

QList<Settings::Setting> warningPlaces()
{
    return {Settings::UserNtWarnOnPostRedirect, Settings::UserWarnonZoneCrossing, Settings::MachineNtWarnOnPostRedirect,
            Settings::MachineWarnonZoneCrossing, Settings::Wow64WarnonZoneCrossing};
}

} // namespace

class TestConfigForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void windowDesign();
    void openingWritesNothing();
    void boxesShowStoredStates_data();
    void boxesShowStoredStates();
    void clicksWriteAtOnce_data();
    void clicksWriteAtOnce();
    void saveWritesEverything();
    void greyedPopupIsWrittenBack();
    void proxySaveRule_data();
    void proxySaveRule();
    void handEditedRegistry();
    void protocolTotal_data();
    void protocolTotal();
    void updateSslWritesTheTicked_data();
    void updateSslWritesTheTicked();
    void bufferBytesAndIndex_data();
    void bufferBytesAndIndex();
    void bufferSettingsLoadAndSave_data();
    void bufferSettingsLoadAndSave();
    void chosenBufferIsWritten();
    void proxyHelp();
    void desktopProxySettings_data();
    void desktopProxySettings();
    void hostsManagerOpensThroughTheProgram();
    void configurationItemOpensTheWindow();

private:
    QTemporaryDir m_home;
};

void TestConfigForm::initTestCase()
{
    // The app menu strip looks at the menu and desktop folders.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
    qputenv("BRINDLEMAR_HOME_PAGE", Home.toUtf8());
}

void TestConfigForm::windowDesign()
{
    Fixture f;
    ConfigForm *form = f.open();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Brindlemar 8 - Setup Configuration"));
    QCOMPARE(form->size(), Twips::toPixels(form, QSize(8100, 7305)));
    QCOMPARE(form->header()->caption(), QStringLiteral("Configuration"));
    QCOMPARE(f.control<QWidget>("CTL_SHORTCUTURL1")->geometry(), Twips::toPixels(form, QRect(0, 555, 8100, 735)));
    QCOMPARE(f.control<QWidget>("CTL_CONFIG1")->geometry(), Twips::toPixels(form, QRect(0, 1290, 8100, 6015)));
    QVERIFY(form->testAttribute(Qt::WA_DeleteOnClose));

    // Opened again, the same window comes forward and reads nothing again.
    f.store(Settings::Popup, REG_DWORD, 1);
    QCOMPARE(f.open(), form);
    QCOMPARE(f.control(QStringLiteral("CHK_POPUP"))->checkState(), Qt::Unchecked);
}

void TestConfigForm::openingWritesNothing()
{
    Fixture f;
    for (const Settings::Write &w : Settings::firstRunDefaults() + Settings::connectionLimits())
        Settings::write(f.registry(), w.setting, w.data);
    // A value written back unchanged would come back as a number.
    f.store(Settings::Online, REG_SZ, "1");
    const QStringList before = f.everything();
    f.open();
    QCOMPARE(f.everything(), before);
    QCOMPARE(f.stored(Settings::ExplorerMDI), QString());
    QCOMPARE(f.control(QStringLiteral("CHK_MDI"))->checkState(), Qt::Unchecked);
    QCOMPARE(f.control(QStringLiteral("CHK_POPUP"))->checkState(), Qt::Checked);
}

void TestConfigForm::boxesShowStoredStates_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("type"); // 0: nothing stored
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("state");

    QTest::newRow("popup 2 is greyed") << "CHK_POPUP" << "Popup" << 4 << QVariant(2) << int(Qt::PartiallyChecked);
    QTest::newRow("popup written as text") << "CHK_POPUP" << "Popup" << 1 << QVariant("1") << int(Qt::Checked);
    QTest::newRow("bug window") << "CHK_BUG" << "BugOnWeb" << 4 << QVariant(1) << int(Qt::Checked);
    QTest::newRow("no state") << "CHK_ONLINE" << "Online" << 4 << QVariant(5) << int(Qt::Unchecked);
    QTest::newRow("not a number") << "CHK_APILEVEL" << "APILevel" << 1 << QVariant("abc") << int(Qt::Unchecked);
    QTest::newRow("absent") << "CHK_MDI" << "ExplorerMDI" << 0 << QVariant() << int(Qt::Unchecked);
    QTest::newRow("MDI") << "CHK_MDI" << "ExplorerMDI" << 4 << QVariant(1) << int(Qt::Checked);
    QTest::newRow("proxy") << "CHK_PROXY" << "ProxyEnabled" << 4 << QVariant(1) << int(Qt::Checked);
}

void TestConfigForm::boxesShowStoredStates()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(int, type);
    QFETCH(QVariant, data);
    QFETCH(int, state);
    Fixture f;
    if (type)
        f.registry().saveValue(type, HKEY_LOCAL_MACHINE, Settings::ProgramKey, value, data);
    f.open();
    QCOMPARE(int(f.control(box)->checkState()), state);
    if (box == QLatin1String("CHK_PROXY"))
        QVERIFY(f.control<QLineEdit>(QStringLiteral("TXT_PROXY"))->isEnabled());
}

void TestConfigForm::clicksWriteAtOnce_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::newRow("popup") << "CHK_POPUP" << "Popup";
    QTest::newRow("bug window") << "CHK_BUG" << "BugOnWeb";
    QTest::newRow("online") << "CHK_ONLINE" << "Online";
    QTest::newRow("MDI") << "CHK_MDI" << "ExplorerMDI";
    QTest::newRow("API level") << "CHK_APILEVEL" << "APILevel";
}

void TestConfigForm::clicksWriteAtOnce()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    Fixture f;
    f.registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, Settings::ProgramKey, value, 2);
    f.open();
    QCheckBox *check = f.control(box);
    // A greyed box ticks; then it clears and ticks again.
    for (const char *expected : {"1", "0", "1"}) {
        check->click();
        QCOMPARE(f.value(value), QString::fromLatin1(expected));
    }
    QVERIFY(f.dialogs.shown.isEmpty());
}

void TestConfigForm::saveWritesEverything()
{
    Fixture f;
    f.open();
    f.save();
    QCOMPARE(f.messages(), QStringList{Saved});
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::None);
    QCOMPARE(f.dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    for (const Settings::Setting &s : protocolPlaces())
        QCOMPARE(f.stored(s), QStringLiteral("2728"));
    for (const Settings::Setting &s : warningPlaces())
        QCOMPARE(f.stored(s), QStringLiteral("0"));
    for (const char *name : {"APILevel", "BugOnWeb", "ExplorerMDI", "Online", "Popup"})
        QCOMPARE(f.value(QLatin1String(name)), QStringLiteral("0"));
    // An empty home page box stores the default, which the next opening shows.
    QCOMPARE(f.stored(Settings::Homepage), Home);
    f.form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.open();
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("TXT_HOMEPAGE"))->text(), Home);
}

void TestConfigForm::greyedPopupIsWrittenBack()
{
    Fixture f;
    f.store(Settings::Popup, REG_DWORD, 2);
    f.open();
    f.save();
    QCOMPARE(f.stored(Settings::Popup), QStringLiteral("2"));
    QCOMPARE(f.registry().valueType(HKEY_LOCAL_MACHINE, Settings::ProgramKey, QStringLiteral("Popup")), int(REG_DWORD));
}

void TestConfigForm::proxySaveRule_data()
{
    QTest::addColumn<int>("enabled");     // "ProxyEnabled" stored; -1 none
    QTest::addColumn<QString>("server");  // "ProxyServer" stored
    QTest::addColumn<bool>("click");      // the proxy box clicked once
    QTest::addColumn<QString>("typed");   // null: the box's text kept
    QTest::addColumn<QString>("newServer");
    QTest::addColumn<QString>("enable");  // "ProxyEnable" afterwards
    QTest::addColumn<QString>("newEnabled");
    QTest::addColumn<bool>("refused");

    const QString keep;
    QTest::newRow("cleared and empty: the address goes, the proxy is off")
        << -1 << "" << false << keep << "" << "0" << "0" << false;
    QTest::newRow("cleared, an address stored: left as it was")
        << 0 << "p.example:1" << false << keep << "p.example:1" << "" << "0" << false;
    QTest::newRow("ticked with an address: the proxy is on")
        << -1 << "" << true << "127.0.0.1:3128" << "127.0.0.1:3128" << "1" << "1" << false;
    QTest::newRow("ticked, per scheme with blanks")
        << -1 << "" << true << " http=a:1; https=b:2 " << "http=a:1;https=b:2" << "1" << "1" << false;
    QTest::newRow("turned off, the address stays")
        << 1 << "p.example:1" << true << keep << "p.example:1" << "0" << "0" << false;
    QTest::newRow("ticked, colons only: refused") << -1 << "" << true << "::::" << "" << "" << "" << true;
    QTest::newRow("ticked, port too large: refused") << -1 << "" << true << "host:99999" << "" << "" << "" << true;
    QTest::newRow("ticked, empty: refused") << -1 << "" << true << "" << "" << "" << "" << true;
}

void TestConfigForm::proxySaveRule()
{
    QFETCH(int, enabled);
    QFETCH(QString, server);
    QFETCH(bool, click);
    QFETCH(QString, typed);
    QFETCH(QString, newServer);
    QFETCH(QString, enable);
    QFETCH(QString, newEnabled);
    QFETCH(bool, refused);
    Fixture f;
    if (enabled >= 0)
        f.store(Settings::ProxyEnabled, REG_DWORD, enabled);
    if (!server.isEmpty())
        f.store(Settings::ProxyServer, REG_SZ, server);
    f.open();
    if (click)
        f.control(QStringLiteral("CHK_PROXY"))->click();
    auto *proxy = f.control<QLineEdit>(QStringLiteral("TXT_PROXY"));
    QCOMPARE(proxy->isEnabled(), f.control(QStringLiteral("CHK_PROXY"))->isChecked());
    if (!typed.isNull())
        proxy->setText(typed);
    f.save();

    QCOMPARE(f.stored(Settings::ProxyServer), newServer);
    QCOMPARE(f.stored(Settings::ProxyEnable), enable);
    QCOMPARE(f.stored(Settings::ProxyEnabled), newEnabled);
    QCOMPARE(f.dialogs.shown.size(), 1);
    if (refused) {
        QVERIFY2(f.messages()[0].startsWith(QLatin1String("ERROR : The proxy server")), qPrintable(f.messages()[0]));
        // Nothing at all was saved.
        QCOMPARE(f.stored(Settings::Popup), QString());
        QCOMPARE(f.stored(Settings::UserSecureProtocols), QString());
    } else {
        QCOMPARE(f.messages(), QStringList{Saved});
    }
}

void TestConfigForm::handEditedRegistry()
{
    Fixture f;
    const QString longText = QString(10240, u'x');
    f.store(Settings::ProxyEnabled, REG_DWORD, 1);
    f.store(Settings::ProxyServer, REG_SZ, longText);
    f.store(Settings::Homepage, REG_SZ, longText);
    f.store(Settings::SocketSendBufferLength, REG_DWORD, "-1");
    f.store(Settings::UserSecureProtocols, REG_DWORD, "-1");
    ConfigForm *form = f.open();
    QVERIFY(form->isVisible());
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("TXT_PROXY"))->text(), longText);
    QCOMPARE(f.control<QLineEdit>(QStringLiteral("TXT_HOMEPAGE"))->text(), longText);
    QVERIFY(!f.control(QStringLiteral("CHK_SEND"))->isChecked());

    f.save();
    QCOMPARE(f.dialogs.shown.size(), 1);
    // The message quotes the text only in part.
    QVERIFY(f.messages()[0].size() < 400);
    QCOMPARE(f.stored(Settings::ProxyEnable), QString());

    // Turned off, the rest saves; the unusable address stays as it was.
    f.control(QStringLiteral("CHK_PROXY"))->click();
    f.save();
    QCOMPARE(f.messages().last(), Saved);
    QCOMPARE(f.stored(Settings::ProxyEnable), QStringLiteral("0"));
    QCOMPARE(f.stored(Settings::ProxyServer), longText);
    QCOMPARE(f.stored(Settings::SocketSendBufferLength), QString());
}

void TestConfigForm::protocolTotal_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("total");
    QTest::newRow("all five") << QList<int>{1, 1, 1, 1, 1} << 2728;
    QTest::newRow("TLS 1.1 and 1.2") << QList<int>{0, 0, 0, 1, 1} << 2560;
    QTest::newRow("greyed does not count") << QList<int>{2, 1, 1, 1, 1} << 2720;
    QTest::newRow("none") << QList<int>{0, 0, 0, 0, 0} << 0;
}

void TestConfigForm::protocolTotal()
{
    QFETCH(QList<int>, states);
    QFETCH(int, total);
    QCOMPARE(int(TweakRules::protocolTotal(states, {"8", "32", "128", "512", "2048"})), total);
}

void TestConfigForm::updateSslWritesTheTicked_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("total");
    QTest::newRow("as opened") << "" << "2728";
    QTest::newRow("select all cleared") << "none" << "0";
    QTest::newRow("TLS 1.1 and 1.2") << "tls11" << "2560";
    QTest::newRow("a greyed box") << "grey" << "2720";
}

void TestConfigForm::updateSslWritesTheTicked()
{
    QFETCH(QString, action);
    QFETCH(QString, total);
    Fixture f;
    f.open();
    if (action == QLatin1String("none"))
        f.control(QStringLiteral("CHK_SSLALL"))->click();
    if (action == QLatin1String("tls11")) {
        for (int i : {0, 1, 2})
            f.control(QStringLiteral("CHK_SSL%1").arg(i))->click();
    }
    if (action == QLatin1String("grey"))
        f.control(QStringLiteral("CHK_SSL0"))->setCheckState(Qt::PartiallyChecked);
    f.control<QPushButton>(QStringLiteral("CMD_UPDATESSL"))->click();

    for (const Settings::Setting &s : protocolPlaces())
        QCOMPARE(f.stored(s), total);
    for (const Settings::Setting &s : warningPlaces())
        QCOMPARE(f.stored(s), QStringLiteral("0"));
    QCOMPARE(f.messages(), QStringList{"Successfully update SSL/TLS on registry"});
    QCOMPARE(f.control<QLabel>(QStringLiteral("LBL_TOTAL"))->text(), total);
    QVERIFY(!f.control<QListWidget>(QStringLiteral("LIST_ENC"))->isVisible());
}

void TestConfigForm::bufferBytesAndIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("bytes");
    QTest::newRow("16 KB") << 0 << 16384;
    QTest::newRow("32 KB") << 2 << 32768;
    QTest::newRow("64 KB") << 6 << 65536;
    QTest::newRow("removed") << 7 << 0;
    QTest::newRow("below the list") << -1 << 0;
    QTest::newRow("past the list") << 8 << 0;
}

void TestConfigForm::bufferBytesAndIndex()
{
    QFETCH(int, index);
    QFETCH(int, bytes);
    QCOMPARE(TweakRules::bufferBytes(index), bytes);
    if (bytes)
        QCOMPARE(TweakRules::bufferIndex(bytes), index);
    for (qint64 other : {0, 20000, 65537, -16384})
        QCOMPARE(TweakRules::bufferIndex(other), TweakRules::UnknownBuffer);
}

void TestConfigForm::bufferSettingsLoadAndSave_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved"); // empty: deleted

    const QString removed = QStringLiteral("Removed or Unknown Buffer");
    QTest::newRow("32 KB kept") << "SEND" << 4 << QVariant(32768) << true << "32-KB Buffer" << "32768";
    QTest::newRow("20000 deleted") << "RECV" << 4 << QVariant(20000) << true << removed << "";
    QTest::newRow("0 cleared") << "SEND" << 4 << QVariant(0) << false << removed << "";
    QTest::newRow("negative cleared") << "SEND" << 4 << QVariant("-1") << false << removed << "";
    QTest::newRow("absent") << "RECV" << 0 << QVariant() << false << removed << "";
    QTest::newRow("text, not a number") << "SEND" << 1 << QVariant("big") << false << removed << "";
}

void TestConfigForm::bufferSettingsLoadAndSave()
{
    QFETCH(QString, side);
    QFETCH(int, type);
    QFETCH(QVariant, data);
    QFETCH(bool, ticked);
    QFETCH(QString, shown);
    QFETCH(QString, saved);
    Fixture f;
    const Settings::Setting &setting =
        side == QLatin1String("SEND") ? Settings::SocketSendBufferLength : Settings::SocketReceiveBufferLength;
    if (type)
        f.store(setting, type, data);
    f.open();
    auto *list = f.control<QComboBox>(QStringLiteral("CMB_BUF") + side);
    QCOMPARE(list->count(), 8);
    QCOMPARE(f.control(QStringLiteral("CHK_") + side)->isChecked(), ticked);
    QCOMPARE(list->isEnabled(), ticked);
    QCOMPARE(list->currentText(), shown);
    f.save();
    QCOMPARE(f.stored(setting), saved);
}

void TestConfigForm::chosenBufferIsWritten()
{
    Fixture f;
    f.open();
    f.control(QStringLiteral("CHK_SEND"))->click();
    auto *list = f.control<QComboBox>(QStringLiteral("CMB_BUFSEND"));
    QVERIFY(list->isEnabled());
    list->setCurrentText(QStringLiteral("64-KB Buffer"));
    f.save();
    QCOMPARE(f.stored(Settings::SocketSendBufferLength), QStringLiteral("65536"));
    QCOMPARE(f.stored(Settings::SocketReceiveBufferLength), QString());
}

void TestConfigForm::proxyHelp()
{
    Fixture f;
    f.open();
    const QString help = QStringLiteral(
        "Examples for entering ip addresses for proxies are: 192.168.1.1:80 where 80 is a proxy socket for HTTP "
        "protocols and ip addresses are addresses for proxy server hosts");
    auto *button = f.control<QPushButton>(QStringLiteral("CMD_HELP_PROXY"));
    QCOMPARE(button->toolTip(), help);
    button->click();
    QCOMPARE(f.messages(), QStringList{help});
    QCOMPARE(f.dialogs.shown[0].icon, Dialogs::Icon::Information);
}

void TestConfigForm::desktopProxySettings_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("started"); // program and arguments
    QTest::addColumn<QString>("message");

    QTest::newRow("GNOME first") << QStringList{"gnome-control-center", "kcmshell5"} << true
                                 << "gnome-control-center network" << "";
    QTest::newRow("older KDE") << QStringList{"kcmshell5"} << true << "kcmshell5 proxy" << "";
    QTest::newRow("none installed")
        << QStringList{} << true << ""
        << "ERROR : No network proxy settings of the desktop were found to open (looked for "
           "gnome-control-center, systemsettings, kcmshell5).";
    QTest::newRow("cannot start") << QStringList{"systemsettings"} << false << "systemsettings kcm_proxy"
                                  << "ERROR : The desktop's network proxy settings (systemsettings) could not be started.";
}

void TestConfigForm::desktopProxySettings()
{
    QFETCH(QStringList, installed);
    QFETCH(bool, starts);
    QFETCH(QString, started);
    QFETCH(QString, message);
    Fixture f;
    f.launcher.installed = QSet<QString>(installed.begin(), installed.end());
    f.launcher.startSucceeds = starts;
    f.open();
    f.control<QPushButton>(QStringLiteral("CMD_IECPANEL"))->click();
    QStringList commands;
    for (const RecordingLauncher::Started &s : f.launcher.started)
        commands << (QStringList{s.program} + s.arguments).join(u' ');
    QCOMPARE(commands, started.isEmpty() ? QStringList() : QStringList{started});
    QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestConfigForm::hostsManagerOpensThroughTheProgram()
{
    {
        Fixture f;
        f.open();
        QVERIFY(!f.control<QPushButton>(QStringLiteral("CMD_IPMASK"))->isEnabled());
        QCOMPARE(f.control<QPushButton>(QStringLiteral("CMD_IPMASK"))->text(), QStringLiteral("Launch IP Manager"));
    }
    Fixture f;
    QList<QWidget *> askedFrom;
    f.program().setWindowOpener(Program::Window::HostsManager,
                                [&askedFrom](Program &, const Program::OpenRequest &request) {
                                    askedFrom << request.from;
                                    return static_cast<QWidget *>(nullptr);
                                });
    ConfigForm *form = f.open();
    auto *button = f.control<QPushButton>(QStringLiteral("CMD_IPMASK"));
    QVERIFY(button->isEnabled());
    button->click();
    QCOMPARE(askedFrom, QList<QWidget *>{form});
}

void TestConfigForm::configurationItemOpensTheWindow()
{
    FakeWebViewFactory views;
    Fixture f;
    f.program().services().webViewFactory = views.function();
    registerExplorerWindows(f.program());
    BrowserWindow *browser = f.primary();
    QAction *item = browser->findChild<QAction *>(QStringLiteral("MenuBarKonfigurasi2"));
    QVERIFY(item->isEnabled());
    item->trigger();
    auto *form = qobject_cast<ConfigForm *>(f.program().windows().window(WindowRegistry::Slot::Configuration));
    QVERIFY(form);
    QVERIFY(form->isVisible());
    // Closing the browser window closes its tool windows.
    browser->close();
    QTRY_VERIFY(!f.program().windows().isOpen(WindowRegistry::Slot::Configuration));
}

QTEST_MAIN(TestConfigForm)
#include "tst_configform.moc"

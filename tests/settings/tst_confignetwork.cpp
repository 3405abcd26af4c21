// The configuration window's network settings: the proxy and its save rule,
// the desktop's proxy, the secure protocols, and the socket buffers.

#include "settings/ConfigFormFixture.h"

// Each test that needs the window builds its own Fixture, opens the form, works the controls and
// compares what is then stored or shown. protocolTotal and bufferBytesAndIndex call TweakRules
// directly, with no window. Qt Test runs a slot once for each row of the function of the same name
// plus _data.
class TestConfigNetwork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void proxySaveRule_data();
    void proxySaveRule();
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

private:
    QTemporaryDir m_home;
};

// Qt Test calls this once before the first test. The variables have to be set before a window
// opens, or it would look in the user's own folders.
void TestConfigNetwork::initTestCase()
{
    // The app menu strip looks at the menu and desktop folders.
    qputenv("HOME", m_home.path().toUtf8());
    // Where XDG_DATA_HOME is already set it takes precedence over HOME, so changing HOME alone
    // would not move the data folder.
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
    qputenv("BRINDLEMAR_HOME_PAGE", Home.toUtf8());
}

void TestConfigNetwork::proxySaveRule_data()
{
    QTest::addColumn<int>("enabled");     // "ProxyEnabled" stored; -1 none
    QTest::addColumn<QString>("server");  // "ProxyServer" stored
    QTest::addColumn<bool>("click");      // the proxy box clicked once
    QTest::addColumn<QString>("typed");   // null: the box's text kept
    QTest::addColumn<QString>("newServer");
    QTest::addColumn<QString>("enable");  // "ProxyEnable" afterwards
    QTest::addColumn<QString>("newEnabled");
    QTest::addColumn<bool>("refused");

    // A null text means that the box is left alone, while "" is passed to setText and empties it.
    // The two compare equal, so the test has to ask isNull().
    const QString keep;
    QTest::newRow("cleared and empty: the address goes, the proxy is off")
        << -1 << "" << false << keep << "" << "0" << "0" << false;
    // The blank in the "enable" column stands for a value that was not written: ProxyEnable is
    // left out here, while ProxyEnabled still becomes 0.
    QTest::newRow("cleared, an address stored: left as it was")
        << 0 << "p.example:1" << false << keep << "p.example:1" << "" << "0" << false;
    QTest::newRow("ticked with an address: the proxy is on")
        << -1 << "" << true << "127.0.0.1:3128" << "127.0.0.1:3128" << "1" << "1" << false;
    QTest::newRow("ticked, per scheme with blanks")
        << -1 << "" << true << " http=a:1; https=b:2 " << "http=a:1;https=b:2" << "1" << "1" << false;
    QTest::newRow("turned off, the address stays")
        << 1 << "p.example:1" << true << keep << "p.example:1" << "0" << "0" << false;
    QTest::newRow("ticked, colons only: refused") << -1 << "" << true << "::::" << "" << "" << "" << true;
    // Ports end at 65535, so 99999 can't be one. The three blank results mean that not even
    // ProxyEnabled was written.
    QTest::newRow("ticked, port too large: refused") << -1 << "" << true << "host:99999" << "" << "" << "" << true;
    QTest::newRow("ticked, empty: refused") << -1 << "" << true << "" << "" << "" << "" << true;
}

void TestConfigNetwork::proxySaveRule()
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
    // One click flips what was loaded: a stored 1 becomes cleared, a missing value becomes ticked.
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
    // Both outcomes show exactly one message. A failed QCOMPARE leaves the function, so
    // messages()[0] below is not reached with an empty list.
    QCOMPARE(f.dialogs.shown.size(), 1);
    if (refused) {
        QVERIFY2(f.messages()[0].startsWith(QLatin1String("ERROR : The proxy server")), qPrintable(f.messages()[0]));
        // Nothing at all was saved.
        QCOMPARE(f.stored(Settings::Popup), QString());
        // Popup and the protocols have nothing to do with the proxy; that they are missing too
        // shows that the address is checked before they are written.
        QCOMPARE(f.stored(Settings::UserSecureProtocols), QString());
    } else {
        QCOMPARE(f.messages(), QStringList{Saved});
    }
}

void TestConfigNetwork::protocolTotal_data()
{
    // Here 1 is ticked, 0 cleared and 2 greyed. Qt::CheckState has it the other way round, 1 for
    // partial and 2 for checked, so its values can't be passed on unconverted.
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("total");
    // 8 + 32 + 128 + 512 + 2048 is 2728. The last two alone give 2560, and greying the first takes
    // its 8 away, which leaves 2720.
    QTest::newRow("all five") << QList<int>{1, 1, 1, 1, 1} << 2728;
    QTest::newRow("TLS 1.1 and 1.2") << QList<int>{0, 0, 0, 1, 1} << 2560;
    QTest::newRow("greyed does not count") << QList<int>{2, 1, 1, 1, 1} << 2720;
    QTest::newRow("none") << QList<int>{0, 0, 0, 0, 0} << 0;
}

void TestConfigNetwork::protocolTotal()
{
    QFETCH(QList<int>, states);
    QFETCH(int, total);
    QCOMPARE(int(TweakRules::protocolTotal(states, {"8", "32", "128", "512", "2048"})), total);
}

void TestConfigNetwork::updateSslWritesTheTicked_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("total");
    // Nothing is stored beforehand, so 2728 means that the window opens with all five boxes
    // ticked; the other actions start from there.
    QTest::newRow("as opened") << "" << "2728";
    QTest::newRow("select all cleared") << "none" << "0";
    QTest::newRow("TLS 1.1 and 1.2") << "tls11" << "2560";
    QTest::newRow("a greyed box") << "grey" << "2720";
}

void TestConfigNetwork::updateSslWritesTheTicked()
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
    // This button writes to the registry by itself; the window is not saved in this test.
    f.control<QPushButton>(QStringLiteral("CMD_UPDATESSL"))->click();

    // The same total goes to each of the protocol places, and each warning place gets 0 whatever
    // was ticked.
    for (const Settings::Setting &s : protocolPlaces())
        QCOMPARE(f.stored(s), total);
    for (const Settings::Setting &s : warningPlaces())
        QCOMPARE(f.stored(s), QStringLiteral("0"));
    QCOMPARE(f.messages(), QStringList{"Successfully update SSL/TLS on registry"});
    QCOMPARE(f.control<QLabel>(QStringLiteral("LBL_TOTAL"))->text(), total);
    QVERIFY(!f.control<QListWidget>(QStringLiteral("LIST_ENC"))->isVisible());
}

void TestConfigNetwork::bufferBytesAndIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("bytes");
    // The three sizes fit 16384 + 8192 x index: index 2 gives 32768 and index 6 gives 65536. Index
    // 7 is the removed entry, and it shares the result 0 with indexes outside the list.
    QTest::newRow("16 KB") << 0 << 16384;
    QTest::newRow("32 KB") << 2 << 32768;
    QTest::newRow("64 KB") << 6 << 65536;
    QTest::newRow("removed") << 7 << 0;
    QTest::newRow("below the list") << -1 << 0;
    QTest::newRow("past the list") << 8 << 0;
}

void TestConfigNetwork::bufferBytesAndIndex()
{
    QFETCH(int, index);
    QFETCH(int, bytes);
    QCOMPARE(TweakRules::bufferBytes(index), bytes);
    // 0 bytes comes from several indexes, so there is no single index to turn it back into.
    if (bytes)
        QCOMPARE(TweakRules::bufferIndex(bytes), index);
    // A size between two steps, one byte over the top, zero or negative is not rounded to a
    // neighbour.
    for (qint64 other : {0, 20000, 65537, -16384})
        QCOMPARE(TweakRules::bufferIndex(other), TweakRules::UnknownBuffer);
}

void TestConfigNetwork::bufferSettingsLoadAndSave_data()
{
    QTest::addColumn<QString>("side");
    // These are the registry's type numbers: 4 is REG_DWORD and 1 is REG_SZ. 0 makes the test
    // store nothing.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved"); // empty: deleted

    const QString removed = QStringLiteral("Removed or Unknown Buffer");
    QTest::newRow("32 KB kept") << "SEND" << 4 << QVariant(32768) << true << "32-KB Buffer" << "32768";
    // A positive size ticks the box even when the list has no such entry. The list then shows the
    // removed entry, and saving deletes the 20000.
    QTest::newRow("20000 deleted") << "RECV" << 4 << QVariant(20000) << true << removed << "";
    QTest::newRow("0 cleared") << "SEND" << 4 << QVariant(0) << false << removed << "";
    QTest::newRow("negative cleared") << "SEND" << 4 << QVariant("-1") << false << removed << "";
    QTest::newRow("absent") << "RECV" << 0 << QVariant() << false << removed << "";
    QTest::newRow("text, not a number") << "SEND" << 1 << QVariant("big") << false << removed << "";
}

void TestConfigNetwork::bufferSettingsLoadAndSave()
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
    // Seven sizes at indexes 0 to 6, and the removed entry at 7.
    QCOMPARE(list->count(), 8);
    QCOMPARE(f.control(QStringLiteral("CHK_") + side)->isChecked(), ticked);
    QCOMPARE(list->isEnabled(), ticked);
    QCOMPARE(list->currentText(), shown);
    // No control is touched between opening and saving, so the result depends on what was loaded.
    f.save();
    QCOMPARE(f.stored(setting), saved);
}

void TestConfigNetwork::chosenBufferIsWritten()
{
    Fixture f;
    f.open();
    f.control(QStringLiteral("CHK_SEND"))->click();
    auto *list = f.control<QComboBox>(QStringLiteral("CMB_BUFSEND"));
    QVERIFY(list->isEnabled());
    // The tick comes first because the list is disabled while the box is cleared. A list that
    // can't be edited ignores a text it doesn't contain, so the wording must match an entry
    // exactly.
    list->setCurrentText(QStringLiteral("64-KB Buffer"));
    f.save();
    QCOMPARE(f.stored(Settings::SocketSendBufferLength), QStringLiteral("65536"));
    QCOMPARE(f.stored(Settings::SocketReceiveBufferLength), QString());
}

void TestConfigNetwork::proxyHelp()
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

void TestConfigNetwork::desktopProxySettings_data()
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
    // The launcher records the attempt even though it fails, so the command is expected along with
    // the error.
    QTest::newRow("cannot start") << QStringList{"systemsettings"} << false << "systemsettings kcm_proxy"
                                  << "ERROR : The desktop's network proxy settings (systemsettings) could not be started.";
}

void TestConfigNetwork::desktopProxySettings()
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
    // A list holding one empty text is not an empty list, hence the two cases. Comparing whole
    // lists also catches a second program being started.
    QCOMPARE(commands, started.isEmpty() ? QStringList() : QStringList{started});
    QCOMPARE(f.messages(), message.isEmpty() ? QStringList() : QStringList{message});
}

QTEST_MAIN(TestConfigNetwork)
#include "tst_confignetwork.moc"

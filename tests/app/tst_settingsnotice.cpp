/*
 * Starts the program on a settings store that is sound, damaged, blocked by a folder or
 * unwritable, and checks the message the user gets. The data function lists the situations with
 * their texts; the test prepares the store for its row, swaps in recording dialogs, runs the start
 * and compares what was recorded. The store must be in its state before the start reads it, and
 * the file-size limit surrounds just the start and the read after it.
 */
#include "app/Startup.h"
#include "core/RegistryStore.h"
#include "store/RegistryAccess.h"
#include "support/FileBytes.h"
#include "support/RecordingDialogs.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString Key = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");

// A file-size limit for the test's own writes, as a full disk would set
// one, lifted again when it goes.
class SizeLimit
{
public:
    explicit SizeLimit(rlim_t bytes)
    {
        // Ignoring SIGXFSZ comes first: by default the signal ends the process when a write passes
        // the limit; ignored, it lets the write fail with an error instead.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // The soft limit alone drops. The hard one keeps its value, so an unprivileged process may
        // raise the soft limit again later.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit()
    {
        // The limit goes before the handler returns, so no write can meet the old handler while
        // still limited.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

class tst_SettingsNotice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toldOnceInTheProgramsWords_data();
    void toldOnceInTheProgramsWords();
};

void tst_SettingsNotice::toldOnceInTheProgramsWords_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("text"); // %1 the store, %2 the damaged copy

    QTest::newRow("healthy store") << "healthy" << QString();
    QTest::newRow("damaged store") << "damaged"
                                   << "STATUS : The settings store \"%1\" was damaged and could not be read. "
                                      "It was kept as \"%2\", and Brindlemar 8 starts again from its first-run settings.";
    QTest::newRow("folder in its place") << "folder"
                                         << "STATUS : The settings store \"%1\" cannot be opened: something that is "
                                            "not a file stands in its place. Brindlemar 8 runs on its built-in "
                                            "settings this time and keeps no change to them.";
    QTest::newRow("full disk") << "full disk"
                               << "STATUS : The settings store \"%1\" cannot be written: the disk is full. "
                                  "Brindlemar 8 runs on the settings it can read this time and keeps no change to them.";
    QTest::newRow("disk fills at start") << "disk fills"
                                         << "STATUS : The settings could not be saved in \"%1\": the disk is full. "
                                            "Brindlemar 8 runs on the settings it has read; changes made now may not be kept.";
}

void tst_SettingsNotice::toldOnceInTheProgramsWords()
{
    QFETCH(QString, situation);
    QFETCH(QString, text);

    TempProgram t;
    const QString file = t.registryFile();
    if (situation == u"damaged") {
        writeBytes(file, QByteArray(4096, '\x5a'));
    } else if (situation == u"folder") {
        QVERIFY(QDir().mkpath(file));
    } else if (situation != u"healthy") {
        // Both disk rows need a store that already holds something readable. With 1stRun at 1 the
        // start leaves the defaults out, so the Homepage saved here survives to be compared. The
        // object is destroyed at the end of this block, before a limit applies.
        RegistryAccess made(file);
        made.saveValue(REG_SZ, HKEY_LOCAL_MACHINE, Key, QStringLiteral("Homepage"), QStringLiteral("https://home/"));
        made.saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, Key, QStringLiteral("1stRun"), 1);
    }
    RecordingDialogs dialogs;
    t.program().services().dialogs.replace(&dialogs);

    {
        // No byte more on a full disk; room for the store's shared memory
        // and a few pages of journal when the disk fills during the start.
        std::optional<SizeLimit> limit;
        // The optional creates the limit for two rows alone and lifts it at the closing brace,
        // also when a comparison fails and returns early.
        if (situation == u"full disk")
            limit.emplace(0);
        else if (situation == u"disk fills")
            limit.emplace(32768);
        normalStart(t.program(), t.folder());
        // What could be read is what the run works with.
        if (situation == u"full disk" || situation == u"disk fills")
            QCOMPARE(t.program().registry().getValue(HKEY_LOCAL_MACHINE, Key, QStringLiteral("Homepage")),
                     QStringLiteral("https://home/"));
    }

    if (text.isEmpty()) {
        QCOMPARE(dialogs.shown.size(), 0);
        return;
    }
    QCOMPARE(dialogs.shown.size(), 1);
    // The damaged row alone has a %2 in its text; in the others this value does not affect the
    // comparison.
    const QString copy = t.program().registry().store().damagedCopy();
    QCOMPARE(dialogs.shown[0].text, text.replace(QLatin1String("%1"), file).replace(QLatin1String("%2"), copy));
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(dialogs.shown[0].icon, Dialogs::Icon::None);
    QVERIFY(!dialogs.shown[0].question);
}

QTEST_GUILESS_MAIN(tst_SettingsNotice)
#include "tst_settingsnotice.moc"

// Ending the program while pages' downloads run: the last browser window,
// the MDI frame, the downloads window or whichever window closes last, and
// the menus' "end at once" commands ask first, with No on Enter, and a No
// keeps the program and its downloads going.
#include "BodyTwins.h"

#include "downloads/DownloadsAtEnd.h"
#include "downloads/DownloadsWindows.h"
#include "platform/net/FileDownloads.h"
#include "support/ScriptedFileDownload.h"

#include <QtTest>

class TestEndWithDownloads : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void closingTheLastWindowAsks_data();
    void closingTheLastWindowAsks();
    void anotherWindowKeepsTheProgramWithoutAsking();
    void theWindowLeftLastAsks();
    void endAtOnceAsksToo();
};

namespace {

// The twin's fixture with the question of the program's start.
struct EndFixture : TwinFixture {
    explicit EndFixture(Twin twin)
        : TwinFixture(twin)
    {
        askBeforeTheLastWindowCloses(program());
    }
};

// The window whose close ends the program in the twin's mode.
QWidget *endingWindow(TwinFixture &f, QWidget *primary)
{
    return f.kind.twin == Twin::Mdi ? static_cast<QWidget *>(frameOf(f.program())) : primary;
}

ScriptedFileDownload *startDownload(TwinFixture &f, const QString &name)
{
    auto *download = new ScriptedFileDownload(QUrl(QStringLiteral("http://files.test/") + name),
                                              QStringLiteral("/home/u/Downloads/") + name);
    f.program().services().fileDownloads.add(download);
    return download;
}

} // namespace

void TestEndWithDownloads::closingTheLastWindowAsks_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<int>("running");
    QTest::addColumn<int>("answer"); // Dialogs::Answer
    QTest::addColumn<bool>("ends");
    const int yes = int(Dialogs::Answer::Yes);
    const int no = int(Dialogs::Answer::No);
    for (Twin twin : {Twin::Single, Twin::Mdi}) {
        const char *name = kindOf(twin).name;
        QTest::addRow("%s: no download, nothing asked", name) << twin << 0 << no << true;
        QTest::addRow("%s: one running, No keeps it", name) << twin << 1 << no << false;
        QTest::addRow("%s: two running, Yes ends", name) << twin << 2 << yes << true;
    }
}

void TestEndWithDownloads::closingTheLastWindowAsks()
{
    QFETCH(Twin, twin);
    QFETCH(int, running);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    EndFixture f(twin);
    QWidget *primary = f.open();
    QVERIFY(primary);
    QPointer<QWidget> window = endingWindow(f, primary);
    QVERIFY(window && window->isVisible());
    QList<ScriptedFileDownload *> downloads;
    for (int i = 0; i < running; ++i)
        downloads.append(startDownload(f, QStringLiteral("file%1.bin").arg(i)));
    // An ended download is no reason to ask.
    startDownload(f, QStringLiteral("done.bin"))->completeAt(QStringLiteral("/home/u/Downloads/done.bin"));
    f.dialogs.answers = {Dialogs::Answer(answer)};

    window->close();
    QCOMPARE(f.dialogs.shown.size(), running > 0 ? 1 : 0);
    if (running > 0) {
        const RecordingDialogs::Shown &asked = f.dialogs.shown.first();
        QVERIFY(asked.question);
        QCOMPARE(asked.preferred, Dialogs::Answer::No);
        QVERIFY(asked.text.contains(running == 1 ? QStringLiteral("A download is still running")
                                                 : QStringLiteral("%1 downloads are still running").arg(running)));
    }
    QTRY_COMPARE(!window || !window->isVisible(), ends);
    if (twin == Twin::Mdi)
        QCOMPARE(f.exit.calls, ends ? 1 : 0);
    for (ScriptedFileDownload *download : std::as_const(downloads))
        QVERIFY(ends || download->isRunning());
}

// In single windows, a window closing while another stays ends nothing.
void TestEndWithDownloads::anotherWindowKeepsTheProgramWithoutAsking()
{
    EndFixture f(Twin::Single);
    QPointer<QWidget> first = f.open();
    QWidget *second = f.openFurther();
    QVERIFY(second && second->isVisible());
    startDownload(f, QStringLiteral("file.bin"));
    f.dialogs.answers = {Dialogs::Answer::No};
    first->close();
    QVERIFY(f.dialogs.shown.isEmpty());
    QTRY_VERIFY(!first || !first->isVisible());
    // The last one asks.
    second->close();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QVERIFY(second->isVisible());
}

// The downloads window comes up with the first download, so the browser
// window goes without a word and the downloads window, left last, asks.
void TestEndWithDownloads::theWindowLeftLastAsks()
{
    EndFixture f(Twin::Single);
    registerDownloadsWindows(f.program());
    QPointer<QWidget> browser = f.open();
    ScriptedFileDownload *download = startDownload(f, QStringLiteral("file.bin"));
    QPointer<QWidget> downloads = f.program().windows().window(WindowRegistry::Slot::Downloads);
    QVERIFY(downloads && downloads->isVisible());
    browser->close();
    QVERIFY(f.dialogs.shown.isEmpty());
    QTRY_VERIFY(!browser || !browser->isVisible());

    f.dialogs.answers = {Dialogs::Answer::No};
    downloads->close();
    QCOMPARE(f.dialogs.shown.size(), 1);
    QCOMPARE(f.dialogs.shown.first().preferred, Dialogs::Answer::No);
    QVERIFY(downloads && downloads->isVisible());
    QVERIFY(download->isRunning());

    f.dialogs.answers = {Dialogs::Answer::Yes};
    downloads->close();
    QCOMPARE(f.dialogs.shown.size(), 2);
    QTRY_VERIFY(!downloads || !downloads->isVisible());
}

void TestEndWithDownloads::endAtOnceAsksToo()
{
    for (Twin twin : {Twin::Single, Twin::Mdi}) {
        EndFixture f(twin);
        QWidget *primary = f.open();
        QWidget *window = endingWindow(f, primary);
        ScriptedFileDownload *download = startDownload(f, QStringLiteral("file.bin"));
        QAction *end = nullptr;
        for (QAction *action : window->findChildren<QAction *>()) {
            const QString text = action->text();
            if (text == QLatin1String("Close All..") || text == QLatin1String("Close Brindlemar"))
                end = action;
        }
        QVERIFY2(end, kindOf(twin).name);
        f.dialogs.answers = {Dialogs::Answer::No};
        end->trigger();
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.exit.calls, 0);
        QVERIFY(download->isRunning());
        f.dialogs.answers = {Dialogs::Answer::Yes};
        end->trigger();
        QCOMPARE(f.exit.calls, 1);
    }
}

QTEST_MAIN(TestEndWithDownloads)
#include "tst_endwithdownloads.moc"

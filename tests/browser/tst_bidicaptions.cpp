// Page titles and status texts reach captions and the status line without
// the bidirectional controls that would let them show in another order.

#include "store/BidiText.h"
#include "browser/BrowserBody.h"
#include "browser/BrowserRoutines.h"
#include "browser/BrowserWindow.h"
#include "controls/StatusBar.h"
#include "program/Program.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"

#include <QComboBox>
#include <QFile>
#include <QtTest>

namespace {

const QString Spoofed = QStringLiteral(u"Invoice\u202Efdp.exe");
const QString Plain = QStringLiteral("Invoicefdp.exe");

struct Fixture : BrowserFixture {
    FakeWebViewFactory views;

    Fixture()
    {
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        setText(QStringLiteral("Homepage"), QStringLiteral("http://home.test/"));
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~Fixture() { deleteTopLevelWindows(); }
};

} // namespace

class tst_BidiCaptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsAreRemoved_data();
    void controlsAreRemoved();
    void recordNavigationCaption();
    void browserWindowCaptionAndStatus();
    void rightToLeftTitleKeepsItsPlaceInTheStatusLine_data();
    void rightToLeftTitleKeepsItsPlaceInTheStatusLine();
};

void tst_BidiCaptions::controlsAreRemoved_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("right-to-left override") << Spoofed << Plain;
    QTest::newRow("every control") << QStringLiteral(u"a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j"
                                                     u"\u200Ek\u200Fl\u061Cm")
                                   << QStringLiteral("abcdefghijklm");
    QTest::newRow("nothing but controls") << QStringLiteral(u"\u202E\u2066\u200F") << QString();
    // Right-to-left script itself is text, not a control.
    QTest::newRow("hebrew and arabic kept") << QStringLiteral(u"שלום مرحبا") << QStringLiteral(u"שלום مرحبا");
    QTest::newRow("near neighbours kept") << QStringLiteral(u"\u2029\u202F\u2065\u206A\u200D\u061B")
                                          << QStringLiteral(u"\u2029\u202F\u2065\u206A\u200D\u061B");
    QTest::newRow("surrogate pairs kept") << QStringLiteral(u"😀\u202E😀") << QStringLiteral(u"😀😀");
    QTest::newRow("empty") << QString() << QString();
}

void tst_BidiCaptions::controlsAreRemoved()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withoutBidiControls(text), shown);
}

void tst_BidiCaptions::recordNavigationCaption()
{
    BrowserFixture f;
    FakeWebView view;
    view.locationName = Spoofed;
    view.locationUrl = QStringLiteral("http://x.test/");
    QWidget window;
    QComboBox box;
    recordNavigation(f.program(), &view, &box, &window);
    QCOMPARE(window.windowTitle(), Plain);
}

void tst_BidiCaptions::browserWindowCaptionAndStatus()
{
    Fixture f;
    BrowserWindow *form = f.primary();
    auto *view = qobject_cast<FakeWebView *>(form->view());
    QVERIFY(view);
    auto *status = form->findChild<StatusBar *>();
    QVERIFY(status);

    view->emitStatusText(QStringLiteral(u"http://x.test/\u202Egpj.exe"));
    QCOMPARE(status->subCaption().trimmed(), QStringLiteral("http://x.test/gpj.exe"));

    view->loadPage(QStringLiteral("http://x.test/"), Spoofed);
    QCOMPARE(form->windowTitle(), Plain);
    QVERIFY2(!status->subCaption().contains(QChar(0x202E)), qPrintable(status->subCaption()));
    QVERIFY(status->subCaption().trimmed().startsWith(Plain));
}


// The status line reads "<title> - Brindlemar 8" from the left whatever the
// title's script: the line does not take a right-to-left title's direction,
// which showed the product's name inside the title and the line aligned right.
void tst_BidiCaptions::rightToLeftTitleKeepsItsPlaceInTheStatusLine_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("Hebrew with Latin and digits") << QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD (ABC) 2026");
    QTest::newRow("Arabic") << QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 123");
    QTest::newRow("Latin") << QStringLiteral("Hello");
    QTest::newRow("Latin before Arabic") << QStringLiteral(u"News \u0623\u062E\u0628\u0627\u0631");
}

void tst_BidiCaptions::rightToLeftTitleKeepsItsPlaceInTheStatusLine()
{
    QFETCH(QString, title);
    Fixture f;
    BrowserWindow *form = f.primary();
    auto *view = qobject_cast<FakeWebView *>(form->view());
    auto *status = form->findChild<StatusBar *>();
    QVERIFY(view && status);
    view->loadPage(QStringLiteral("http://x.test/"), title);
    const QString shown = status->subCaption().trimmed();
    QVERIFY2(!shown.isRightToLeft(), qPrintable(shown));
    QCOMPARE(withoutBidiControls(shown), title + QStringLiteral(" - Brindlemar 8"));
    // Plain titles show exactly as the page gave them.
    if (title == QLatin1String("Hello"))
        QCOMPARE(shown, QStringLiteral("Hello - Brindlemar 8"));
}
QTEST_MAIN(tst_BidiCaptions)
#include "tst_bidicaptions.moc"

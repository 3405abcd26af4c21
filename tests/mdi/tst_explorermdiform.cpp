// What is the MDI child's own: its place in the frame. The browser body it
// shares with the single browser window has its own suites, tst_browserbody and
// tst_bodywindows.

#include "MdiFixture.h"

#include <QComboBox>
#include <QtTest>

namespace {

enum class Opening { Primary, RequestChild, PageRequest };
enum class Closing { CloseBox, PopupRule, PageAnsweredYes };

} // namespace

Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(Closing)

class TestExplorerMDIForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void childOpensActiveInTheFrame_data();
    void childOpensActiveInTheFrame();
    void navigationChangesOnlyItsChild();
    void childClosingLeavesTheFrame_data();
    void childClosingLeavesTheFrame();
};

void TestExplorerMDIForm::childOpensActiveInTheFrame_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::newRow("primary child") << Opening::Primary;
    QTest::newRow("child made for a request") << Opening::RequestChild;
    QTest::newRow("page's new-window request") << Opening::PageRequest;
}

void TestExplorerMDIForm::childOpensActiveInTheFrame()
{
    QFETCH(Opening, opening);

    MdiFixture f;
    MdiBrowserChild *child = f.primaryChild();
    if (opening == Opening::RequestChild)
        child = openMdiChild(f.program(), BrowserStart::Request);
    if (opening == Opening::PageRequest) {
        MdiBrowserChild *opener = openMdiChild(f.program());
        FakeNewWindowRequest *request =
            MdiFixture::fakeOf(opener)->requestNewWindow(QStringLiteral("http://site.test/popup"));
        QCOMPARE(request->openCalls.size(), 1);
        child = f.frame()->children().last();
        QCOMPARE(child->view(), request->openCalls[0].target.data());
    }
    QCOMPARE(child->mdiArea(), f.frame()->mdiArea());
    QCOMPARE(f.frame()->children().last(), child);
    QCOMPARE(f.frame()->activeChild(), child);
}

void TestExplorerMDIForm::navigationChangesOnlyItsChild()
{
    MdiFixture f;
    MdiBrowserChild *first = f.primaryChild();
    MdiBrowserChild *second = openMdiChild(f.program());
    const QString url = QStringLiteral("http://second.test/");
    MdiFixture::fakeOf(second)->loadPage(url, QStringLiteral("Second"));

    QCOMPARE(second->windowTitle(), QStringLiteral("Second"));
    QCOMPARE(second->body()->addressBox()->currentText(), url);
    QCOMPARE(first->windowTitle(), QStringLiteral("Brindlemar 8 : Main Menu"));
    QVERIFY(!itemsOf(*first->body()->addressBox()).contains(url));
    QCOMPARE(MdiFixture::statusOf(first), QStringLiteral(" Loading status : ..."));
}

void TestExplorerMDIForm::childClosingLeavesTheFrame_data()
{
    QTest::addColumn<Closing>("closing");
    QTest::newRow("close box") << Closing::CloseBox;
    QTest::newRow("popup rule") << Closing::PopupRule;
    QTest::newRow("page's close answered Yes") << Closing::PageAnsweredYes;
}

void TestExplorerMDIForm::childClosingLeavesTheFrame()
{
    QFETCH(Closing, closing);

    MdiFixture f;
    f.setNumber(QStringLiteral("Popup"), 1);
    MdiBrowserChild *child = f.primaryChild();
    switch (closing) {
    // The sub-window's own close, as its close box and system menu run it.
    case Closing::CloseBox: QVERIFY(child->close()); break;
    case Closing::PopupRule: MdiFixture::fakeOf(child)->emitToolBar(false); break;
    case Closing::PageAnsweredYes: QVERIFY(!MdiFixture::fakeOf(child)->requestClose()); break;
    }
    QVERIFY(f.frame()->isVisible());
    QVERIFY(f.frame()->children().isEmpty());
    QCOMPARE(f.exit.calls, 0);
}

QTEST_MAIN(TestExplorerMDIForm)
#include "tst_explorermdiform.moc"

// What is the MDI child's own: its place in the frame. The browser body it
// shares with the single browser window has its own suites, tst_browserbody and
// tst_bodywindows.

#include "MdiFixture.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

namespace {

// Counts the resizes a widget goes through.
class ResizeCounter final : public QObject
{
public:
    int resizes = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            ++resizes;
        return false;
    }
};

QList<QMdiSubWindow *> lastTwo(const QList<QMdiSubWindow *> &windows)
{
    return windows.mid(windows.size() - 2);
}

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
    void aPageRequestBringsThePrimaryUpUnderItsChild();
    void aBringUpWithoutItsChildEndsMaximised();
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

// The primary child comes up for a page's request and the request's child
// opens over it: the primary ends as an activation leaves it (restored,
// right under the new child, next before it in the activation history),
// and its page is never laid out maximised for the moment between.
void TestExplorerMDIForm::aPageRequestBringsThePrimaryUpUnderItsChild()
{
    MdiFixture f;
    MdiBrowserChild *primary = f.primaryChild();
    MdiBrowserChild *opener = openMdiChild(f.program());
    QVERIFY(opener->isMaximized());
    QVERIFY(!primary->isMaximized());
    ResizeCounter primaryPage;
    primary->view()->widget()->installEventFilter(&primaryPage);

    MdiFixture::fakeOf(opener)->requestNewWindow(QStringLiteral("http://site.test/popup"));
    MdiBrowserChild *popup = f.frame()->children().last();
    QCoreApplication::processEvents();

    QMdiArea *area = f.frame()->mdiArea();
    QCOMPARE(f.frame()->activeChild(), popup);
    QVERIFY(popup->isMaximized());
    QVERIFY(!primary->isMaximized());
    QVERIFY(!opener->isMaximized());
    const QList<QMdiSubWindow *> expected{primary, popup};
    QCOMPARE(lastTwo(area->subWindowList(QMdiArea::StackingOrder)), expected);
    QCOMPARE(lastTwo(area->subWindowList(QMdiArea::ActivationHistoryOrder)), expected);
    QCOMPARE(primaryPage.resizes, 0);
}

// Brought up for a request that opens no child, the primary child ends
// active and maximised, as any bring-up leaves it.
void TestExplorerMDIForm::aBringUpWithoutItsChildEndsMaximised()
{
    MdiFixture f;
    MdiBrowserChild *primary = f.primaryChild();
    MdiBrowserChild *second = openMdiChild(f.program());
    QCOMPARE(bringUpPrimaryMdiChildForRequest(f.program()), primary);
    QTRY_VERIFY(primary->isMaximized());
    QCOMPARE(f.frame()->activeChild(), primary);
    QVERIFY(!second->isMaximized());
}

QTEST_MAIN(TestExplorerMDIForm)
#include "tst_explorermdiform.moc"

// The tool windows on a small screen at a large scale, as a user who needs
// large print meets them: the placement rule, and each window placed
// wholly on the screen, scrolling where its design does not fit.

#include "controls/AccessibilityFixture.h"

class TestSmallScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void placement_data();
    void placement();
    void windowsFitTheScreen();

private:
    QTemporaryDir m_home;
};

void TestSmallScreen::initTestCase()
{
    // The app menu strip looks at the menu and desktop folders.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toUtf8());
}

void TestSmallScreen::placement_data()
{
    QTest::addColumn<QSize>("design");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("scrollBar");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<bool>("scrolls");

    // A 1280 x 1024 screen in logical pixels at each scale, and a frame of
    // 4 pixels with a 24-pixel title bar. The designs at 96 dpi: the
    // configuration window 540 x 487, the favourites 602 x 448, the IP
    // manager 429 x 461, the source window 597 x 511, the old credit 496 x 285.
    const QRect at1(0, 0, 1280, 1024), at15(0, 0, 853, 683), at225(0, 0, 569, 455);
    QTest::newRow("1.0: configuration keeps its design, centred")
        << QSize(540, 487) << at1 << at1.center() << 16 << QRect(369, 278, 540, 487) << false;
    QTest::newRow("1.5: configuration keeps its design")
        << QSize(540, 487) << at15 << at15.center() << 16 << QRect(156, 108, 540, 487) << false;
    QTest::newRow("1.5: favourites keep their design")
        << QSize(602, 448) << at15 << at15.center() << 16 << QRect(125, 127, 602, 448) << false;
    QTest::newRow("2.25: configuration scrolls down, title bar on screen")
        << QSize(540, 487) << at225 << at225.center() << 16 << QRect(6, 24, 556, 427) << true;
    QTest::newRow("2.25: favourites scroll both ways, filling the screen")
        << QSize(602, 448) << at225 << at225.center() << 16 << QRect(4, 24, 561, 427) << true;
    QTest::newRow("2.25: IP manager scrolls down, centred across")
        << QSize(429, 461) << at225 << at225.center() << 16 << QRect(62, 24, 445, 427) << true;
    QTest::newRow("2.25: source window is made to fit")
        << QSize(597, 511) << at225 << at225.center() << 0 << QRect(4, 24, 561, 427) << true;
    QTest::newRow("2.25: old credit keeps its design")
        << QSize(496, 285) << at225 << at225.center() << 16 << QRect(36, 95, 496, 285) << false;
    QTest::newRow("2.25: a panel along the top is kept free")
        << QSize(540, 487) << QRect(0, 14, 569, 441) << QRect(0, 14, 569, 441).center() << 16
        << QRect(6, 38, 556, 413) << true;
    QTest::newRow("1.0: over an owner near the corner, pushed inside")
        << QSize(496, 285) << at1 << QPoint(1200, 900) << 16 << QRect(780, 735, 496, 285) << false;
}

void TestSmallScreen::placement()
{
    QFETCH(QSize, design);
    QFETCH(QRect, area);
    QFETCH(QPoint, centre);
    QFETCH(int, scrollBar);
    QFETCH(QRect, client);
    QFETCH(bool, scrolls);

    const QMargins frame(4, 24, 4, 4);
    const WindowFit::Placement placed = WindowFit::place(design, frame, area, centre, scrollBar);
    QCOMPARE(placed.client, client);
    QCOMPARE(placed.scrolls, scrolls);
    QVERIFY(area.contains(placed.client.marginsAdded(frame)));
}

void TestSmallScreen::windowsFitTheScreen()
{
    Fixture f;
    QWidget *form = f.open(QStringLiteral("configuration"));
    QVERIFY(form);
    const QRect free = form->screen()->availableGeometry();
    const QSize design = Twips::toPixels(form, QSize(ConfigForm::DesignWidth, ConfigForm::DesignHeight));
    if (free.height() >= design.height() + 40)
        QSKIP("This screen holds the configuration window's design.");

    // Inside the screen with its frame, as the window manager framed it.
    QTRY_VERIFY2(free.contains(form->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6").arg(form->frameGeometry().x())
                                .arg(form->frameGeometry().y()).arg(form->frameGeometry().width())
                                .arg(form->frameGeometry().height()).arg(free.width()).arg(free.height())));
    QVERIFY(form->height() < design.height());
    // The content keeps its design and scrolls; the save button comes into
    // view when it takes the focus.
    auto *scroller = form->findChild<QScrollArea *>();
    QVERIFY(scroller);
    QCOMPARE(scroller->widget()->size(), design);
    QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
    auto *save = form->findChild<QPushButton *>(QStringLiteral("CMD_SAVE"));
    QVERIFY(focusIn(form));
    save->setFocus(Qt::TabFocusReason);
    const QRect seen(save->mapTo(scroller->viewport(), QPoint(0, 0)), save->size());
    QVERIFY(scroller->viewport()->rect().contains(seen));

    // A window that fits keeps its design size and shows no scroll bar.
    QWidget *credit = f.open(QStringLiteral("old credit"));
    QVERIFY(credit);
    QCOMPARE(credit->size(), Twips::toPixels(credit, QSize(7440, 4275)));
    QVERIFY(!credit->findChild<QScrollArea *>()->verticalScrollBar()->isVisible());
    QTRY_VERIFY(free.contains(credit->frameGeometry()));
}

int main(int argc, char *argv[])
{
    return runOnTheSmallScreen<TestSmallScreen>(argc, argv);
}

#include "tst_smallscreen.moc"

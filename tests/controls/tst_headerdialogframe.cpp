/*
 * Builds a dialog with HeaderDialogFrame::build() for several client sizes and checks the result:
 * a white dialog of fixed size, a header band across the top and a panel below it. Sizes go in as
 * twips and are compared in pixels. The owner sits on the stack and deletes the dialog with its
 * children.
 */
#include "controls/HeaderBand.h"
#include "controls/HeaderDialogFrame.h"
#include "controls/Twips.h"

#include <QLabel>
#include <QtTest>

class TestHeaderDialogFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void frame_data();
    void frame();
};

void TestHeaderDialogFrame::frame_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("panelHeight");
    QTest::addColumn<int>("expectedPanelHeight");

    // A panel may reach past the client area or stop short of it.
    QTest::newRow("taller than the rest") << QSize(6135, 3015) << 2565 << 2565;
    // The header's 555 and the panel's 1575 end at 2130, leaving 150 of the 2280 uncovered. The
    // row above ends at 3120, 105 past its 3015.
    QTest::newRow("shorter than the rest") << QSize(5325, 2280) << 1575 << 1575;
    // 6720 less the 555 header gives 6165.
    QTest::newRow("fills the rest") << QSize(9030, 6720) << HeaderDialogFrame::PanelFillsRest << 6165;
}

void TestHeaderDialogFrame::frame()
{
    QFETCH(QSize, client);
    QFETCH(int, panelHeight);
    QFETCH(int, expectedPanelHeight);

    QWidget owner;
    auto *dialog = new QWidget(&owner, Qt::Dialog);
    const HeaderDialogFrame frame =
        HeaderDialogFrame::build(dialog, client, QStringLiteral("Caption"), panelHeight);
    // Added after build() to show that the panel hands its font down to later children.
    auto *control = new QLabel(frame.panel);

    QCOMPARE(dialog->size(), Twips::toPixels(dialog, client));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(dialog->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(dialog->autoFillBackground());
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QCOMPARE(control->font().pointSizeF(), 8.25);

    QCOMPARE(frame.header, dialog->findChild<HeaderBand *>(QStringLiteral("HEADER1")));
    QCOMPARE(frame.header->caption(), QStringLiteral("Caption"));
    QCOMPARE(frame.header->geometry(), Twips::toPixels(dialog, QRect(0, 0, client.width(), 555)));

    QCOMPARE(frame.panel, dialog->findChild<QWidget *>(QStringLiteral("PIC_ITEM")));
    QCOMPARE(frame.panel->parentWidget(), dialog);
    QCOMPARE(frame.panel->geometry(),
             Twips::toPixels(dialog, QRect(0, 555, client.width(), expectedPanelHeight)));
    QCOMPARE(frame.panel->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(frame.panel->autoFillBackground());

    // The program's icon goes on the dialog and on the window that owns it.
    const QImage icon = QPixmap(QStringLiteral(":/icons/SETICO-32.png")).toImage();
    // Null images compare equal, so without this a missing resource could let both icon checks
    // pass.
    QVERIFY(!icon.isNull());
    QCOMPARE(dialog->windowIcon().pixmap(32).toImage(), icon);
    QCOMPARE(owner.windowIcon().pixmap(32).toImage(), icon);
}

QTEST_MAIN(TestHeaderDialogFrame)
#include "tst_headerdialogframe.moc"

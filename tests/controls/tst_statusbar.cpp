/*
 * Exercises the status bar control: the spaces around its caption, the copy made by a double
 * click, the properties it stores and reads back, the colours and font it draws with, and the
 * placing of its label and top line. The tests reach the two child widgets by object name through
 * statusLabel() and topLine(), and a RecordingClipboard takes the place of the desktop's. The
 * layout rule is checked first as plain arithmetic in twips through statusBarLayout(), then in
 * pixels on a bar that is shown and resized. Each test builds its own bar, so no state passes from
 * one to the next.
 */
#include "controls/StatusBar.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"

#include "support/RecordingClipboard.h"

#include <QLabel>
#include <QtTest>

#include <optional>

// QTest passes column values through the meta-type system, and layoutRule_data() has a column of
// this type. The macro has to stand at global scope, so it cannot move into the unnamed namespace
// below.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

QLabel *statusLabel(StatusBar &bar)
{
    // The lookup goes by object name, so renaming the child in the control makes findChild()
    // return null and the assertion fail.
    auto *label = bar.findChild<QLabel *>(QStringLiteral("LBLSTATUSBAR"));
    Q_ASSERT(label);
    return label;
}

QWidget *topLine(StatusBar &bar)
{
    auto *line = bar.findChild<QWidget *>(QStringLiteral("BORDER_L1"));
    Q_ASSERT(line);
    return line;
}

} // namespace

class TestStatusBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void subCaptionSpacesAndCopy_data();
    void subCaptionSpacesAndCopy();
    void otherButtonsDoNotCopy();
    void storedProperties_data();
    void storedProperties();
    void settersMarkChanges();
    void lookFollowsBackColorNotHost();
    void layoutRule_data();
    void layoutRule();
    void resizingKeepsTextCentredAndLineFullWidth();
};

// The setter puts one space before the text and the getter puts another before what the label
// shows: "Done" is shown as " Done" and read back as "  Done". The copy drops the spaces at both
// ends, but a tab stays, as the last row shows.
void TestStatusBar::subCaptionSpacesAndCopy_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("readBack");
    QTest::addColumn<QString>("copied");

    QTest::newRow("plain") << "Download completed.." << " Download completed.."
                           << "  Download completed.." << "Download completed..";
    QTest::newRow("empty") << "" << " " << "  " << "";
    QTest::newRow("padded") << "  Done  " << "   Done  " << "    Done  " << "Done";
    QTest::newRow("only spaces are trimmed") << "\tline\t" << " \tline\t" << "  \tline\t" << "\tline\t";
}

void TestStatusBar::subCaptionSpacesAndCopy()
{
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QFETCH(QString, readBack);
    QFETCH(QString, copied);

    StatusBar bar;
    RecordingClipboard clipboard;
    // The clipboard starts with a text that no row expects. In the row with an empty caption the
    // copy is empty too, and without this a copy that never happened would look the same.
    clipboard.text = QStringLiteral("stale");
    bar.setClipboard(&clipboard);
    bar.resize(600, 33);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    bar.setSubCaption(written);
    QLabel *label = statusLabel(bar);
    QCOMPARE(label->text(), shown);
    QCOMPARE(bar.subCaption(), readBack);
    QVERIFY(label->toolTip().isEmpty());

    QTest::mouseDClick(label, Qt::LeftButton);
    QCOMPARE(clipboard.clears, 1);
    QCOMPARE(clipboard.text, copied);
    QCOMPARE(label->toolTip(), QStringLiteral("Copied to clipboard"));

    // The free surface right of the text does the same.
    clipboard.text = QStringLiteral("stale");
    // Two pixels in from the bottom right corner lies outside the label and the top line.
    // childAt() confirms that no child is there, so the second double click reaches the bar itself
    // and not the label.
    const QPoint freeSurface(bar.width() - 2, bar.height() - 2);
    QCOMPARE(bar.childAt(freeSurface), nullptr);
    QTest::mouseDClick(&bar, Qt::LeftButton, {}, freeSurface);
    QCOMPARE(clipboard.clears, 2);
    QCOMPARE(clipboard.text, copied);
}

void TestStatusBar::otherButtonsDoNotCopy()
{
    StatusBar bar;
    RecordingClipboard clipboard;
    bar.setClipboard(&clipboard);
    bar.setSubCaption(QStringLiteral("Done"));
    // The point lies below the one-pixel line and left of the label, so the bar itself receives
    // the click. The right button must leave both the clipboard and the tool tip as they were.
    QTest::mouseDClick(&bar, Qt::RightButton, {}, QPoint(1, 1));
    QCOMPARE(clipboard.clears, 0);
    QVERIFY(statusLabel(bar)->toolTip().isEmpty());
}

// A stored caption goes to the label as it is, without the space the setter adds. What equals the
// default is not written back: -2147483633 is 0x8000000F as a signed number, which is the button
// face, so that row saves an empty map. A colour value that names nothing falls back to the
// default in the same way.
void TestStatusBar::storedProperties_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<quint32>("backColor");
    QTest::addColumn<QVariantMap>("written");

    QTest::newRow("nothing stored") << QVariantMap() << " Waiting for task.." << OleColor::ButtonFace
                                    << QVariantMap();
    QTest::newRow("browser window design")
        << QVariantMap{{"SubCaption", "Loading status : ..."}} << "Loading status : ..."
        << OleColor::ButtonFace << QVariantMap{{"SubCaption", "Loading status : ..."}};
    QTest::newRow("colour kept")
        << QVariantMap{{"BackColor", 0x00C0C0C0u}} << " Waiting for task.." << 0x00C0C0C0u
        << QVariantMap{{"BackColor", 0x00C0C0C0u}};
    QTest::newRow("system colour stored as a signed value")
        << QVariantMap{{"SubCaption", " Waiting for task.."}, {"BackColor", qint32(-2147483633)}}
        << " Waiting for task.." << OleColor::ButtonFace << QVariantMap();
    QTest::newRow("colour naming nothing is ignored")
        << QVariantMap{{"BackColor", 0x01000000u}} << " Waiting for task.." << OleColor::ButtonFace
        << QVariantMap();
}

void TestStatusBar::storedProperties()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, labelText);
    QFETCH(quint32, backColor);
    QFETCH(QVariantMap, written);

    StatusBar bar;
    QCOMPARE(statusLabel(bar)->text(), QStringLiteral("Please wait..initializing"));
    QSignalSpy changes(&bar, &StatusBar::propertyChanged);
    bar.readProperties(stored);
    QCOMPARE(statusLabel(bar)->text(), labelText);
    QCOMPARE(bar.backColor(), backColor);
    // Reading stored properties is not an edit, so it must not announce a change as the setters
    // do.
    QCOMPARE(changes.count(), 0);

    const QVariantMap saved = bar.writeProperties();
    // keys() of a QVariantMap is sorted, so this compares the two sets of names whatever the order
    // of writing. It also catches a default that was saved needlessly, which the loop over the
    // expected entries would miss.
    QCOMPARE(saved.keys(), written.keys());
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        // The colour is compared as a number, so the integer type inside the variant does not
        // matter.
        if (it.key() == QLatin1String("BackColor"))
            QCOMPARE(saved.value(it.key()).toUInt(), it.value().toUInt());
        else
            QCOMPARE(saved.value(it.key()), it.value());
    }

    // A second bar that reads the saved map must match the first, even where the map is empty and
    // both rest on the defaults.
    StatusBar restored;
    restored.readProperties(saved);
    QCOMPARE(restored.subCaption(), bar.subCaption());
    QCOMPARE(restored.backColor(), bar.backColor());
}

void TestStatusBar::settersMarkChanges()
{
    StatusBar bar;
    QSignalSpy changes(&bar, &StatusBar::propertyChanged);
    bar.setSubCaption(QStringLiteral("x"));
    bar.setBackColor(OleColor::White);
    // The refused value leaves the white in place and sends no signal, which is why two changes
    // are counted after three calls.
    bar.setBackColor(0x80000019u); // names no colour: refused
    QCOMPARE(bar.backColor(), OleColor::White);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("SubCaption"));
    QCOMPARE(changes.at(1).at(0).toString(), QStringLiteral("BackColor"));
    QCOMPARE(bar.writeProperties(),
             (QVariantMap{{"SubCaption", " x"}, {"BackColor", OleColor::White}}));
}

void TestStatusBar::lookFollowsBackColorNotHost()
{
    // The host gets a font and a text colour that the bar must not take over. Its button colour
    // does come through, because the bar's default back colour is the system's button face, which
    // is looked up in the palette.
    QWidget host;
    QPalette palette = host.palette();
    palette.setColor(QPalette::Button, QColor(0x21, 0x43, 0x65));
    palette.setColor(QPalette::WindowText, QColor(0xAA, 0, 0));
    host.setPalette(palette);
    QFont hostFont(QStringLiteral("DejaVu Serif"));
    hostFont.setPointSizeF(14);
    hostFont.setItalic(true);
    host.setFont(hostFont);
    auto *bar = new StatusBar(&host);

    const QLabel *label = statusLabel(*bar);
    QCOMPARE(label->font().pointSizeF(), 8.25);
    QVERIFY(!label->font().italic());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    bar->resize(300, 33);
    const QPoint surface(bar->width() - 1, bar->height() - 1);

    QCOMPARE(bar->grab().toImage().pixelColor(surface), QColor(0x21, 0x43, 0x65));
    // The lowest byte of the value is red, so 0x000000FF paints pure red and the host's palette no
    // longer counts.
    bar->setBackColor(0x000000FFu);
    QCOMPARE(bar->grab().toImage().pixelColor(surface), QColor(255, 0, 0));
}

// All sizes are in twips. The label is centred down the bar, (495 - 195) / 2 = 150, and goes
// negative when it is the taller one, (100 - 196) / 2 = -48. Its width is the bar's less 300: a
// bar of 300 gives 0, while 299 gives no width at all, which is not the same as zero.
void TestStatusBar::layoutRule_data()
{
    QTest::addColumn<QSize>("bar");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<int>("top");
    QTest::addColumn<std::optional<int>>("width");

    QTest::newRow("design") << QSize(11415, 495) << QSize(2000, 195) << 150 << std::optional<int>(11115);
    QTest::newRow("label taller than bar") << QSize(6000, 100) << QSize(2000, 196) << -48
                                           << std::optional<int>(5700);
    QTest::newRow("exactly the margin") << QSize(300, 495) << QSize(2000, 195) << 150
                                        << std::optional<int>(0);
    QTest::newRow("narrower than the margin") << QSize(299, 495) << QSize(2000, 195) << 150
                                              << std::optional<int>();
}

void TestStatusBar::layoutRule()
{
    QFETCH(QSize, bar);
    QFETCH(QSize, label);
    QFETCH(int, top);
    QFETCH(std::optional<int>, width);

    const StatusBarLayout layout = statusBarLayout(bar, label);
    QCOMPARE(layout.labelLeft, 100);
    QCOMPARE(layout.labelTop, top);
    QCOMPARE(layout.labelWidth, width);
    QCOMPARE(layout.lineEnd, bar.width());
}

void TestStatusBar::resizingKeepsTextCentredAndLineFullWidth()
{
    StatusBar bar;
    bar.setBackColor(OleColor::White);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QLabel *label = statusLabel(bar);
    QWidget *line = topLine(bar);

    // The order of the sizes matters. The 10-pixel bar comes last and is too narrow for a label
    // width, so the check after the loop finds the width left by the 700-pixel bar.
    for (const QSize size : {QSize(400, 33), QSize(700, 60), QSize(10, 20)}) {
        bar.resize(size);
        QCOMPARE(line->geometry(), QRect(0, 0, size.width(), 1));
        // One pixel of tolerance covers the rounding from twips to pixels and the halves that come
        // from odd heights.
        QVERIFY2(qAbs((label->y() + label->height() / 2.0) - size.height() / 2.0) <= 1.0,
                 qPrintable(QStringLiteral("label at y %1 in a bar %2 high")
                                .arg(label->y()).arg(size.height())));
        QCOMPARE(label->x(), Twips::toPixelsX(&bar, 100));
    }
    // Too narrow for a label width: the label keeps the width it had.
    QCOMPARE(label->width(), 700 - Twips::toPixelsX(&bar, 300));

    // The line is dotted: even columns carry the text colour and odd ones the bar's white. Both
    // ends are sampled, 0 and 1, then 698 and 699, to show that the pattern runs the full width.
    bar.resize(700, 33);
    const QImage image = bar.grab().toImage();
    const QColor dot = bar.palette().color(QPalette::WindowText);
    QCOMPARE(image.pixelColor(0, 0), dot);
    QCOMPARE(image.pixelColor(1, 0), QColor(Qt::white));
    QCOMPARE(image.pixelColor(698, 0), dot);
    QCOMPARE(image.pixelColor(699, 0), QColor(Qt::white));
    // The label shows the bar's colour around its text.
    QVERIFY(label->sizeHint().width() < label->width() - 10);
    // The label is over 10 pixels wider than its text needs, so a point near its right edge shows
    // background and not a letter.
    QCOMPARE(image.pixelColor(label->geometry().right() - 2, label->geometry().center().y()),
             QColor(Qt::white));

    // A new text sizes the label to it again.
    bar.setSubCaption(QStringLiteral("ok"));
    QCOMPARE(label->size(), label->sizeHint());
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"

/*
 * Tests the header band from its layout rule in twips up to the painted widget, its caption font
 * and the property bag it writes and reads. The layout cases call headerLayout() on plain sizes;
 * the others set up a HeaderBand through setters or a bag, then compare child widgets, pixels or
 * the written bag. A bag is an ordered list of name and value pairs in which a name may occur
 * twice, so order and first match matter.
 */
#include "controls/HeaderBand.h"
#include "controls/Twips.h"

#include <QFile>
#include <QLabel>
#include <QtTest>

namespace {

QLabel *captionLabel(HeaderBand &header)
{
    auto *label = header.findChild<QLabel *>(QStringLiteral("LBL_NAME"));
    Q_ASSERT(label);
    return label;
}

QStringList keys(const PropertyBag &bag)
{
    QStringList names;
    for (const auto &entry : bag)
        names << entry.first;
    return names;
}

// setBold() is called even for false, which marks the weight as set, so a widget given this font
// does not take its parent's weight. Italic stays unmarked and can still be inherited.
QFont pointFont(const QString &family, qreal size, bool bold = false)
{
    QFont font(family);
    font.setPointSizeF(size);
    font.setBold(bold);
    return font;
}

// A dialog font, as the host windows use.
QFont hostFont()
{
    return pointFont(QStringLiteral("Arial"), 8.25);
}

} // namespace

// A slot ending in _data supplies the table for the slot named without the ending, so the two must
// be renamed together.
class TestHeader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void layoutRule_data();
    void layoutRule();
    void bandOverDarkStrip();
    void captionKeepsItsFont();
    void writesInStoredOrder_data();
    void writesInStoredOrder();
    void readTakesFirstEntries();
    void hostDesignRoundTrips();
    void eventsComeBeforeTheWork();
};

void TestHeader::layoutRule_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<QRect>("strip");

    QTest::newRow("as the dialogs place it") << QSize(8100, 555) << QRect(0, 495, 8100, 60);
    // At 400 the band alone is taller than the control. The strip's height stops at 0 instead of
    // becoming -95, and the band keeps its 495.
    QTest::newRow("no room for a strip") << QSize(4000, 400) << QRect(0, 495, 4000, 0);
}

void TestHeader::layoutRule()
{
    QFETCH(QSize, control);
    QFETCH(QRect, strip);
    const HeaderLayout layout = headerLayout(control);
    QCOMPARE(layout.band, QRect(0, 0, control.width(), 495));
    QCOMPARE(layout.icon, QRect(120, 0, 480, 480));
    QCOMPARE(layout.caption, QPoint(720, 120));
    QCOMPARE(layout.strip, strip);
}

void TestHeader::bandOverDarkStrip()
{
    QGuiApplication::setWindowIcon(QIcon(QPixmap(48, 48)));
    QWidget host;
    host.resize(540, 200);
    auto *header = new HeaderBand(&host);
    // The conversion works at the widget's DPI, so the band has to exist first. At 96 DPI a pixel
    // is 15 twips: 555 becomes 37 pixels, and 540 pixels are the 8100 twips of the layout table.
    header->resize(540, Twips::toPixelsY(header, 555));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(header->height(), header->sizeHint().height());

    const int band = Twips::toPixelsY(header, 495);
    QCOMPARE(header->findChild<QWidget *>(QStringLiteral("PIC1"))->geometry(), QRect(0, 0, 540, band));
    auto *icon = header->findChild<QLabel *>(QStringLiteral("Image1"));
    QCOMPARE(icon->geometry(), Twips::toPixels(header, QRect(120, 0, 480, 480)));
    QVERIFY(!icon->pixmap().isNull());
    // The picture is compared only when the resource is built in. Both sides go to one format,
    // since QImage counts images of different formats as unequal.
    if (QFile::exists(QStringLiteral(":/pictures/header.png")))
        QCOMPARE(icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(":/pictures/header.png")).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(captionLabel(*header)->pos(), Twips::toPixels(header, QRect(720, 120, 0, 0)).topLeft());

    const QImage image = header->grab().toImage();
    const QColor light(0xE0, 0xE0, 0xE0);
    const QColor dark(0x40, 0x40, 0x40);
    const int strip = header->height() - band;
    QCOMPARE(strip, Twips::toPixelsY(header, 60));
    // The last column lies clear of the icon and caption at the left. At 96 DPI rows 0 to 32 must
    // be light and rows 33 to 36 dark.
    for (int y = 0; y < header->height(); ++y)
        QCOMPARE(image.pixelColor(539, y), y < band ? light : dark);
}

void TestHeader::captionKeepsItsFont()
{
    QWidget host;
    host.setFont(pointFont(QStringLiteral("DejaVu Serif"), 14));
    auto *header = new HeaderBand(&host);
    header->setFont(pointFont(QStringLiteral("DejaVu Serif"), 20.25, false));
    QFont italic = header->font();
    italic.setItalic(true);
    header->setFont(italic);

    const QFont caption = captionLabel(*header)->font();
    QCOMPARE(caption.pointSizeF(), 9.75);
    QVERIFY(caption.bold());
    QVERIFY(!caption.italic());
    QCOMPARE(caption.family(), QStringLiteral("Arial"));
    QCOMPARE(header->caption(), QStringLiteral("Show Function"));

    // The spy starts after the font changes, so the count of 1 covers setCaption() alone.
    QSignalSpy changes(header, &HeaderBand::propertyChanged);
    header->setCaption(QStringLiteral("Web Favorites"));
    QCOMPARE(captionLabel(*header)->text(), QStringLiteral("Web Favorites"));
    QCOMPARE(captionLabel(*header)->size(), captionLabel(*header)->sizeHint());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("Caption"));
}

void TestHeader::writesInStoredOrder_data()
{
    QTest::addColumn<bool>("everything");
    QTest::addColumn<QStringList>("expected");

    // An untouched band still writes its bold flag, size and caption, then the label's size and
    // font. The other names appear in the second row, where the test sets them.
    QTest::newRow("as designed")
        << false << QStringList{"FontBold", "FontSize", "Caption", "FontSize", "Font"};
    QTest::newRow("everything changed")
        << true << QStringList{"Enabled", "Font", "CurrentX", "CurrentY", "FontBold", "FontItalic",
                               "FontSize", "MouseIcon", "Image", "Caption", "FontSize", "Font"};
}

void TestHeader::writesInStoredOrder()
{
    QFETCH(bool, everything);
    QFETCH(QStringList, expected);

    QWidget host;
    host.setFont(hostFont());
    auto *header = new HeaderBand(&host);
    if (everything) {
        header->setEnabled(false);
        QFont own = pointFont(QStringLiteral("Arial"), 12);
        own.setItalic(true);
        header->setFont(own);
        header->setCurrentX(5);
        header->setCurrentY(7);
        header->setMouseIcon(QPixmap(16, 16));
        header->setImage(QPixmap(8, 8));
    }

    const PropertyBag bag = header->writeProperties();
    QCOMPARE(keys(bag), expected);
    // The second "FontSize" and "Font" belong to the caption label.
    QCOMPARE(bag.at(bag.size() - 2).second.toReal(), 9.75);
    QCOMPARE(bag.last().second.value<QFont>(), captionLabel(*header)->font());
    QCOMPARE(propertyValue(bag, QStringLiteral("Caption")).toString(), QStringLiteral("Show Function"));
    // propertyValue() has to return the first match. The band's size comes before the label's, so
    // the answer is 12 or the 8.25 inherited from the host, not the label's 9.75.
    QCOMPARE(propertyValue(bag, QStringLiteral("FontSize")).toReal(), everything ? 12.0 : 8.25);
}

void TestHeader::readTakesFirstEntries()
{
    QWidget host;
    host.setFont(hostFont());
    auto *header = new HeaderBand(&host);
    // Font, FontSize and Caption occur twice with different values, so the checks can tell which
    // entry was used. FontSize also has to win over Font: 16.5 replaces the 18 inside the first
    // font.
    header->readProperties({
        {"Font", pointFont(QStringLiteral("DejaVu Serif"), 18)},
        {"FontBold", true},
        {"FontSize", 16.5},
        {"Caption", "Domain Router"},
        {"FontSize", 30.0},
        {"Font", pointFont(QStringLiteral("DejaVu Sans Mono"), 30, true)},
        {"Caption", "second"},
    });

    QCOMPARE(header->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(header->font().pointSizeF(), 16.5);
    QVERIFY(header->font().bold());
    QCOMPARE(header->caption(), QStringLiteral("Domain Router"));
    // The label takes its family from the first Font too, not from the Mono entry, and keeps its
    // own 9.75 bold whatever sizes were stored.
    const QFont caption = captionLabel(*header)->font();
    QCOMPARE(caption.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(caption.pointSizeF(), 9.75);
    QVERIFY(caption.bold());

    // What was not stored comes back as its default.
    header->readProperties({});
    QCOMPARE(header->font().family(), hostFont().family());
    // A missing size reads as 20, not the host's 8.25, and a missing caption as empty, although a
    // new band starts with "Show Function".
    QCOMPARE(header->font().pointSizeF(), 20.0);
    QVERIFY(!header->font().italic());
    QVERIFY(header->isEnabled());
    QCOMPARE(header->caption(), QString());
}

void TestHeader::hostDesignRoundTrips()
{
    const PropertyBag design = {
        {"Font", pointFont(QStringLiteral("Arial"), 20.25, true)},
        {"FontBold", true},
        {"FontSize", 20.25},
        {"Caption", "Configuration"},
        {"FontSize", 9.75},
        {"Font", pointFont(QStringLiteral("Arial"), 9.75, true)},
    };
    QWidget host;
    host.setFont(hostFont());
    auto *header = new HeaderBand(&host);
    header->readProperties(design);
    QCOMPARE(header->caption(), QStringLiteral("Configuration"));

    const PropertyBag saved = header->writeProperties();
    // Only the names and their order are compared with the design. The values are checked through
    // a second band, whose own output must equal the first's.
    QCOMPARE(keys(saved), keys(design));
    auto *copy = new HeaderBand(&host);
    copy->readProperties(saved);
    QCOMPARE(copy->font(), header->font());
    QCOMPARE(copy->caption(), header->caption());
    QCOMPARE(captionLabel(*copy)->font(), captionLabel(*header)->font());
    QCOMPARE(copy->writeProperties(), saved);
}

void TestHeader::eventsComeBeforeTheWork()
{
    HeaderBand header;
    QStringList seen;
    // The handler gets the bag while it is still empty and may add to it. The band must then
    // append its own entries to that same bag, which is why Host ends up first.
    connect(&header, &HeaderBand::writingProperties, &header, [&seen](PropertyBag *bag) {
        seen << QStringLiteral("write with %1 entries").arg(bag->size());
        bag->append({QStringLiteral("Host"), 1});
    });
    const QPointer<HeaderBand> guard(&header);
    // The signal has to come before anything is applied: the handler still sees the old caption,
    // although the bag already holds the new one.
    connect(&header, &HeaderBand::readingProperties, &header, [&seen, guard](const PropertyBag &bag) {
        seen << QStringLiteral("read %1 over %2").arg(bag.size()).arg(guard->caption());
    });

    const PropertyBag bag = header.writeProperties();
    QCOMPARE(bag.first().first, QStringLiteral("Host"));
    QVERIFY(bag.size() > 1);
    header.readProperties({{"Caption", "WebHistory"}});
    QCOMPARE(seen, (QStringList{"write with 0 entries", "read 1 over Show Function"}));
    QCOMPARE(header.caption(), QStringLiteral("WebHistory"));
}

QTEST_MAIN(TestHeader)
#include "tst_header.moc"

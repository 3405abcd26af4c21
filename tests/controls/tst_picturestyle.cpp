/*
 * Checks that PictureStyle supplies the extension arrows of menu bars and toolbars without loading
 * a picture plugin. The first test installs it for the application and compares the plugins mapped
 * into the process before and after a menu bar is shown. The second compares its arrows with the
 * bundled files and counts their sizes against the plain fusion style. The last makes sure
 * install() leaves a style of another kind in place.
 */
#include "controls/PictureStyle.h"

#include <QApplication>
#include <QCommonStyle>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The picture plugins mapped into this process now.
QStringList loadedPicturePlugins()
{
    // Linux can list one mapped library on several lines, one for each segment, so repeats are
    // dropped below. Where the list cannot be opened the result is empty.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    // Read in one go because files under /proc report a size of zero, which makes atEnd() true at
    // once.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        if (at >= 0 && !plugins.contains(QString::fromUtf8(line.mid(at))))
            plugins << QString::fromUtf8(line.mid(at));
    }
    return plugins;
}

QList<QSize> arrowSizes(QStyle *style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
{
    QStyleOption option;
    option.direction = direction;
    return style->standardIcon(which, &option).availableSizes();
}

} // namespace

class TestPictureStyle : public QObject
{
    Q_OBJECT
private slots:
    void menuBarsLoadNoPicturePlugin();
    void arrowsMatchTheBuiltInStyle_data();
    void arrowsMatchTheBuiltInStyle();
    void otherStylesAreLeftAlone();
};

void TestPictureStyle::menuBarsLoadNoPicturePlugin()
{
    QApplication::setStyle(QStringLiteral("fusion"));
    PictureStyle::install();
    QVERIFY(qobject_cast<PictureStyle *>(QApplication::style()));
    // Installing it twice wraps it once.
    QStyle *installed = QApplication::style();
    PictureStyle::install();
    QCOMPARE(QApplication::style(), installed);

    // Taken after install() and before the window exists, so a plugin loaded earlier does not
    // count and one loaded for the menu bar does.
    const QStringList before = loadedPicturePlugins();
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(loadedPicturePlugins(), before);
    // The bar's overflow button carries the arrow all the same.
    auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(overflow);
    QVERIFY(!overflow->icon().isNull());
}

void TestPictureStyle::arrowsMatchTheBuiltInStyle_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // A name pattern whose %1 the test fills with a width, so 16 gives toolbar-ext-h-16.png.
    QTest::addColumn<QString>("files");
    QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight
                                << QStringLiteral("toolbar-ext-h-%1.png");
    QTest::newRow("horizontal, right to left") << QStyle::SP_ToolBarHorizontalExtensionButton
                                               << Qt::RightToLeft << QStringLiteral("toolbar-ext-h-rtl-%1.png");
    QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton << Qt::LeftToRight
                              << QStringLiteral("toolbar-ext-v-%1.png");
}

// The arrow is the style's own bundled picture at every size it comes in,
// for the bar's direction, as many sizes as the built-in style offers.
void TestPictureStyle::arrowsMatchTheBuiltInStyle()
{
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, files);
    PictureStyle ours(QStyleFactory::create(QStringLiteral("fusion")));
    std::unique_ptr<QStyle> builtIn(QStyleFactory::create(QStringLiteral("fusion")));
    const QList<QSize> sizes = arrowSizes(&ours, which, direction);
    // A lost size would also drop out of the loop below, so the count is checked against the
    // built-in style first.
    QCOMPARE(sizes.size(), arrowSizes(builtIn.get(), which, direction).size());
    QStyleOption option;
    option.direction = direction;
    const QIcon arrow = ours.standardIcon(which, &option);
    for (const QSize &size : sizes) {
        // The files are named by their width.
        const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/")
            + files.arg(size.width());
        const QImage bundled = QImage(file, "png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A file that fails to load gives a null image of 0 by 0, so this catches it as well as
        // wrong dimensions.
        QVERIFY2(bundled.size() == size, qPrintable(file));
        QCOMPARE(arrow.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), bundled);
    }
}

void TestPictureStyle::otherStylesAreLeftAlone()
{
    // A style of its own draws its own arrow.
    auto *own = new QCommonStyle;
    // The application takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(own);
    PictureStyle::install();
    QCOMPARE(QApplication::style(), own);
}

QTEST_MAIN(TestPictureStyle)
#include "tst_picturestyle.moc"

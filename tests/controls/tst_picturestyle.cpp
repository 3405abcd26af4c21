#include "controls/PictureStyle.h"

#include <QApplication>
#include <QCommonStyle>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

namespace {

// The picture plugins mapped into this process now.
QStringList loadedPicturePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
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

    const QStringList before = loadedPicturePlugins();
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    bar->addMenu(QStringLiteral("&File"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(loadedPicturePlugins(), before);
    QVERIFY(!QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).isNull());
}

void TestPictureStyle::arrowsMatchTheBuiltInStyle_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("which");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("horizontal") << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::LeftToRight;
    QTest::newRow("horizontal, right to left")
        << QStyle::SP_ToolBarHorizontalExtensionButton << Qt::RightToLeft;
    QTest::newRow("vertical") << QStyle::SP_ToolBarVerticalExtensionButton << Qt::LeftToRight;
}

void TestPictureStyle::arrowsMatchTheBuiltInStyle()
{
    QFETCH(QStyle::StandardPixmap, which);
    QFETCH(Qt::LayoutDirection, direction);
    PictureStyle ours(QStyleFactory::create(QStringLiteral("fusion")));
    std::unique_ptr<QStyle> builtIn(QStyleFactory::create(QStringLiteral("fusion")));
    const QList<QSize> sizes = arrowSizes(&ours, which, direction);
    QVERIFY(!sizes.isEmpty());
    QCOMPARE(sizes, arrowSizes(builtIn.get(), which, direction));
    // The same pixels, at each size.
    QStyleOption option;
    option.direction = direction;
    const QIcon mine = ours.standardIcon(which, &option);
    const QIcon theirs = builtIn->standardIcon(which, &option);
    for (const QSize &size : sizes)
        QCOMPARE(mine.pixmap(size).toImage(), theirs.pixmap(size).toImage());
}

void TestPictureStyle::otherStylesAreLeftAlone()
{
    // A style of its own draws its own arrow.
    auto *own = new QCommonStyle;
    QApplication::setStyle(own);
    PictureStyle::install();
    QCOMPARE(QApplication::style(), own);
}

QTEST_MAIN(TestPictureStyle)
#include "tst_picturestyle.moc"

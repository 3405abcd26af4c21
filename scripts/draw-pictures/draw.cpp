// Draws the program's pictures with QPainter. Every shape is laid out per size
// on whole or half pixels so that the 16-pixel pictures stay crisp.
//
//   draw-pictures <resources folder>

#include "Canvas.h"
#include "Pictures.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <utility>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-pictures <resources folder>\n");
        return 2;
    }
    setOutputFolder(QString::fromLocal8Bit(argv[1]));

    bool ok = true;
    for (const int size : {16, 32, 48}) {
        ok &= save(QStringLiteral("icons/SETICO-%1.png").arg(size), size, programIcon);
        ok &= save(QStringLiteral("icons/ZTLWMERE-%1.png").arg(size), size, makerIcon);
        ok &= save(QStringLiteral("icons/ZWREN57-%1.png").arg(size), size, wrenIcon);
    }
    // The program icon at the sizes an installed desktop entry is shown at.
    for (const int size : {64, 128, 256})
        ok &= save(QStringLiteral("icons/SETICO-%1.png").arg(size), size, programIcon);
    const std::pair<const char *, Draw> toolbar[] = {
        {"back", backPicture},       {"forward", forwardPicture}, {"stop", stopPicture},
        {"refresh", refreshPicture}, {"bookmark", bookmarkPicture},
    };
    for (const auto &[name, draw] : toolbar)
        for (const int size : {16, 25, 32})
            ok &= save(QStringLiteral("toolbar/%1-%2.png").arg(QLatin1String(name)).arg(size), size, draw);
    const std::pair<const char *, Draw> frameToolbar[] = {
        {"new", mdiNewPicture},         {"favorites", mdiFavoritesPicture},
        {"print", mdiPrintPicture},     {"save", mdiSavePicture},
        {"settings", mdiSettingsPicture}, {"history", mdiHistoryPicture},
        {"popup", mdiPopupPicture},     {"zoom", mdiZoomPicture},
        {"sort", mdiSortPicture},
    };
    for (const auto &[name, draw] : frameToolbar)
        ok &= save(QStringLiteral("toolbar/mdi-%1.png").arg(QLatin1String(name)), 32, draw);
    ok &= save(QStringLiteral("pictures/header.png"), 32, headerPicture);
    ok &= save(QStringLiteral("pictures/bullet.png"), 16, bulletPicture);
    ok &= drawAboutPictures();
    return ok ? 0 : 1;
}

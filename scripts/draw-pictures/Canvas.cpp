/*
 * Turns drawing callbacks into PNG files and provides two fills for them to use. The output folder
 * is one string for the whole process, set through setOutputFolder and read at each save, so it
 * has to be set before the first one. Square pictures go through the same path as sized ones.
 */
#include "Canvas.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

QString &outputFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void setOutputFolder(const QString &folder)
{
    outputFolder() = folder;
}

bool saveSized(const QString &relative, QSize size, const DrawSized &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; whatever the callback leaves unpainted must come out
    // transparent.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted and saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, size);
    }
    const QString path = outputFolder() + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool save(const QString &relative, int size, const Draw &draw)
{
    return saveSized(relative, QSize(size, size), [&draw](QPainter &p, QSize square) { draw(p, square.width()); });
}

void tile(QPainter &p, int size, QColor top, QColor bottom, QColor rim)
{
    const qreal s = size;
    // One pixel of rim up to 48 pixels; the large desktop sizes get a rim of
    // the same weight relative to the tile.
    const qreal rimWidth = std::max(1.0, std::round(s / 48));
    // Inset by half the rim, since a pen straddles its path and would otherwise be cut off at the
    // image's edge.
    const QRectF r(rimWidth / 2, rimWidth / 2, s - rimWidth, s - rimWidth);
    const qreal radius = s * 0.22;
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.setPen(QPen(rim, rimWidth));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);

    QLinearGradient gloss(0, 0, 0, s * 0.55);
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    // The gloss stops half a rim short of 0.55 of the side, where its gradient reaches zero, so no
    // lower edge shows.
    p.drawRoundedRect(r.adjusted(rimWidth, rimWidth, -rimWidth, -s * 0.45), radius - rimWidth,
                      radius - rimWidth);
}

void fillOutlined(QPainter &p, const QPainterPath &path, QColor light, QColor dark, QColor line,
                  int size)
{
    const QRectF box = path.boundingRect();
    // The gradient spans the path's own bounds, so small and large shapes alike run from `light`
    // to `dark`.
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(QPen(line, size / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
}

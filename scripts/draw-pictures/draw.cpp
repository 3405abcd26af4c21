// Draws the program's pictures with QPainter. Every shape is laid out per size
// on whole or half pixels so that the 16-pixel pictures stay crisp.
//
//   draw-pictures <resources folder>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

using Draw = std::function<void(QPainter &, int size)>;

QString g_out;

bool save(const QString &relative, int size, const Draw &draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, size);
    }
    const QString path = g_out + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A tile with rounded corners and a soft top light, the ground of the icons.
void tile(QPainter &p, int size, QColor top, QColor bottom, QColor rim)
{
    const qreal s = size;
    // One pixel of rim up to 48 pixels; the large desktop sizes get a rim of
    // the same weight relative to the tile.
    const qreal rimWidth = std::max(1.0, std::round(s / 48));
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
    p.drawRoundedRect(r.adjusted(rimWidth, rimWidth, -rimWidth, -s * 0.45), radius - rimWidth,
                      radius - rimWidth);
}

// A "D" shape: straight left side, the right side rounded.
QPainterPath dShape(const QRectF &r)
{
    const qreal radius = std::min(r.height() / 2, r.width());
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.right(), r.bottom() - radius);
    path.arcTo(QRectF(r.right() - 2 * radius, r.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    return path;
}

QPainterPath bowl(const QRectF &outer, qreal stroke)
{
    QPainterPath inner = dShape(outer.adjusted(stroke, stroke, -stroke, -stroke));
    return dShape(outer).subtracted(inner);
}

// The letter B as two bowls whose left sides make the stem.
QPainterPath letterB(qreal x, qreal y, qreal w, qreal h, qreal stroke)
{
    const qreal half = std::round(h / 2 + stroke / 2);
    QPainterPath upper = bowl(QRectF(x, y, std::round(w * 0.88), half), stroke);
    QPainterPath lower = bowl(QRectF(x, y + h - half, w, half), stroke);
    return upper.united(lower);
}

void programIcon(QPainter &p, int size)
{
    tile(p, size, QColor(0x4a, 0x9a, 0xff), QColor(0x14, 0x4f, 0xc0), QColor(0x0d, 0x3a, 0x8f));
    if (size >= 32) {
        // A light orbit round the letter: the world the browser opens.
        p.save();
        p.translate(size / 2.0, size / 2.0);
        p.rotate(-28);
        p.setPen(QPen(QColor(255, 255, 255, 110), size / 24.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), size * 0.43, size * 0.17);
        p.restore();
    }
    QPainterPath b;
    if (size == 16)
        b = letterB(5, 3, 7, 10, 2);
    else if (size == 32)
        b = letterB(10, 6, 13, 20, 4);
    else {
        // The 48-pixel letter, and the same letter on whole pixels at the
        // larger sizes the desktop shows in its launchers and software lists.
        const qreal k = size / 48.0;
        b = letterB(std::round(15 * k), std::round(9 * k), std::round(19 * k), std::round(30 * k),
                    std::round(6 * k));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 60, 70));
    p.drawPath(b.translated(0, size / 32.0 + 0.5));
    p.setBrush(Qt::white);
    p.drawPath(b);
}

// The maker's mark: a lit tallow candle on a deep plum tile.
void makerIcon(QPainter &p, int size)
{
    tile(p, size, QColor(0x5a, 0x3d, 0x6e), QColor(0x2a, 0x1a, 0x36), QColor(0x1c, 0x10, 0x26));
    const qreal u = size / 16.0;

    QRectF body(6 * u, 8 * u, 4 * u, 6 * u);
    QLinearGradient wax(body.left(), 0, body.right(), 0);
    wax.setColorAt(0, QColor(0xff, 0xf4, 0xd6));
    wax.setColorAt(1, QColor(0xe0, 0xc8, 0x8e));
    p.setPen(Qt::NoPen);
    p.setBrush(wax);
    p.drawRoundedRect(body, 0.6 * u, 0.6 * u);
    // A drip down the side.
    p.drawRoundedRect(QRectF(8.6 * u, 8 * u, 1.4 * u, 3.2 * u), 0.7 * u, 0.7 * u);
    p.setBrush(QColor(0x3a, 0x2a, 0x1a));
    p.drawRect(QRectF(7.7 * u, 6.8 * u, 0.6 * u, 1.4 * u)); // wick

    QPainterPath flame;
    flame.moveTo(8 * u, 1.6 * u);
    flame.cubicTo(9.8 * u, 3.8 * u, 10.2 * u, 5.2 * u, 8 * u, 7.2 * u);
    flame.cubicTo(5.8 * u, 5.2 * u, 6.2 * u, 3.8 * u, 8 * u, 1.6 * u);
    QRadialGradient fire(QPointF(8 * u, 5.6 * u), 3.2 * u);
    fire.setColorAt(0, QColor(0xff, 0xfb, 0xd0));
    fire.setColorAt(0.45, QColor(0xff, 0xc4, 0x30));
    fire.setColorAt(1, QColor(0xff, 0x6a, 0x10));
    p.setBrush(fire);
    p.drawPath(flame);

    p.setBrush(QColor(0xe0, 0xc8, 0x8e, 120));
    p.drawEllipse(QRectF(4.5 * u, 13.6 * u, 7 * u, 1.2 * u)); // candle's foot light
}

// The old credit window's mark: a wren with its tail cocked, on a round
// bark-brown badge.
void wrenIcon(QPainter &p, int size)
{
    const qreal s = size;
    const qreal u = s / 16.0;
    QRadialGradient ground(QPointF(s * 0.4, s * 0.35), s * 0.7);
    ground.setColorAt(0, QColor(0xd9, 0xa4, 0x62));
    ground.setColorAt(1, QColor(0x8a, 0x55, 0x25));
    p.setPen(QPen(QColor(0x5c, 0x36, 0x14), 1));
    p.setBrush(ground);
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));

    QPainterPath bird;
    bird.addEllipse(QRectF(4 * u, 6.5 * u, 7 * u, 5 * u));   // body
    bird.addEllipse(QRectF(9 * u, 4.6 * u, 3.4 * u, 3.4 * u)); // head
    QPainterPath tail;
    tail.moveTo(5.2 * u, 8.4 * u);
    tail.lineTo(2.6 * u, 3.6 * u);
    tail.lineTo(4.4 * u, 3.2 * u);
    tail.lineTo(6.8 * u, 7.6 * u);
    tail.closeSubpath();
    QPainterPath beak;
    beak.moveTo(12.1 * u, 5.7 * u);
    beak.lineTo(14.2 * u, 6.5 * u);
    beak.lineTo(12.1 * u, 7.1 * u);
    beak.closeSubpath();
    bird = bird.united(tail).united(beak);
    bird.setFillRule(Qt::WindingFill);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3b, 0x22, 0x0c));
    p.drawPath(bird.simplified());
    // Legs.
    p.setPen(QPen(QColor(0x3b, 0x22, 0x0c), std::max(1.0, 0.7 * u)));
    p.drawLine(QPointF(7 * u, 11.2 * u), QPointF(6.6 * u, 13.2 * u));
    p.drawLine(QPointF(8.4 * u, 11.2 * u), QPointF(8.8 * u, 13.2 * u));
    // Eye and a pale breast.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf6, 0xe7, 0xc8));
    p.drawEllipse(QRectF(7.4 * u, 8.6 * u, 3.2 * u, 2.2 * u));
    if (size >= 32)
        p.drawEllipse(QPointF(10.9 * u, 5.9 * u), 0.45 * u, 0.45 * u);
}

// Toolbar pictures: one outline colour, a gradient fill, drawn on a grid of
// 16 units so the 32-pixel pictures are the 16-pixel ones in finer detail.
void fillOutlined(QPainter &p, const QPainterPath &path, QColor light, QColor dark, QColor line,
                  int size)
{
    const QRectF box = path.boundingRect();
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    g.setColorAt(0, light);
    g.setColorAt(1, dark);
    p.setPen(QPen(line, size / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
}

QPainterPath leftArrow(qreal u)
{
    QPainterPath path;
    path.moveTo(1.5 * u, 8 * u);
    path.lineTo(7.5 * u, 2.5 * u);
    path.lineTo(7.5 * u, 5.5 * u);
    path.lineTo(14.5 * u, 5.5 * u);
    path.lineTo(14.5 * u, 10.5 * u);
    path.lineTo(7.5 * u, 10.5 * u);
    path.lineTo(7.5 * u, 13.5 * u);
    path.closeSubpath();
    return path;
}

void backPicture(QPainter &p, int size)
{
    fillOutlined(p, leftArrow(size / 16.0), QColor(0x7c, 0xd3, 0x6a), QColor(0x2e, 0x8b, 0x2a),
                 QColor(0x1d, 0x5e, 0x1b), size);
}

void forwardPicture(QPainter &p, int size)
{
    const QTransform mirror = QTransform::fromScale(-1, 1).translate(-size, 0);
    fillOutlined(p, mirror.map(leftArrow(size / 16.0)), QColor(0x7c, 0xd3, 0x6a),
                 QColor(0x2e, 0x8b, 0x2a), QColor(0x1d, 0x5e, 0x1b), size);
}

void stopPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    QPainterPath octagon;
    const qreal c = 8 * u, r = 6.9 * u;
    for (int i = 0; i < 8; ++i) {
        const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
        const QPointF corner(c + r * std::cos(a), c + r * std::sin(a));
        i == 0 ? octagon.moveTo(corner) : octagon.lineTo(corner);
    }
    octagon.closeSubpath();
    fillOutlined(p, octagon, QColor(0xff, 0x7a, 0x6e), QColor(0xc6, 0x1e, 0x16),
                 QColor(0x86, 0x10, 0x0c), size);
    p.setPen(QPen(Qt::white, 2 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5 * u, 5.5 * u), QPointF(10.5 * u, 10.5 * u));
    p.drawLine(QPointF(10.5 * u, 5.5 * u), QPointF(5.5 * u, 10.5 * u));
}

void refreshPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    const QPointF c(8 * u, 8.5 * u);
    const qreal from = size == 16 ? 75 : 60, span = 290; // degrees, counter-clockwise from 3 o'clock
    const qreal a = qDegreesToRadians(from);
    const QPointF radial(std::cos(a), -std::sin(a)); // outwards at the ring's start
    const QPointF along(-std::sin(a), -std::cos(a)); // the way the ring turns there

    if (size == 16) {
        // Too small for an outlined ring: a plain stroke and a solid head.
        const qreal r = 4.5;
        p.setPen(QPen(QColor(0x15, 0x65, 0xc0), 2.0, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(from * 16), int(span * 16));
        const QPointF base = c + radial * r;
        QPainterPath head;
        head.moveTo(base + radial * 3.2);
        head.lineTo(base - along * 4.8);
        head.lineTo(base - radial * 3.2);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x15, 0x65, 0xc0));
        p.drawPath(head);
        return;
    }

    const qreal outer = 6.8 * u, inner = 3.6 * u;
    QPainterPath ring;
    ring.arcMoveTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), from);
    ring.arcTo(QRectF(c.x() - outer, c.y() - outer, 2 * outer, 2 * outer), from, span);
    ring.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), from + span, -span);
    ring.closeSubpath();

    const QPointF base = c + radial * ((outer + inner) / 2);
    QPainterPath head;
    head.moveTo(base + radial * 3.6 * u);
    head.lineTo(base - along * 4.0 * u);
    head.lineTo(base - radial * 3.6 * u);
    head.closeSubpath();

    fillOutlined(p, ring.united(head), QColor(0x6c, 0xb8, 0xff), QColor(0x15, 0x65, 0xc0),
                 QColor(0x0d, 0x47, 0xa1), size);
}

void bookmarkPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    const QPointF c(8 * u, 8.6 * u);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 ? 3.0 : 7.0) * u;
        const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    fillOutlined(p, star, QColor(0xff, 0xe8, 0x6a), QColor(0xf2, 0x9a, 0x0c),
                 QColor(0xa8, 0x62, 0x00), size);
}

// The header band's emblem: a globe with meridians and parallels.
void headerPicture(QPainter &p, int size)
{
    const qreal s = size;
    const QRectF ball(1.5, 1.5, s - 3, s - 3);
    QRadialGradient sea(QPointF(s * 0.36, s * 0.32), s * 0.75);
    sea.setColorAt(0, QColor(0x8f, 0xd0, 0xff));
    sea.setColorAt(0.6, QColor(0x1e, 0x7b, 0xe0));
    sea.setColorAt(1, QColor(0x0c, 0x3f, 0x8c));
    p.setPen(QPen(QColor(0x0a, 0x34, 0x75), 1));
    p.setBrush(sea);
    p.drawEllipse(ball);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    const QPointF c = ball.center();
    const qreal r = ball.width() / 2;
    p.drawEllipse(c, r * 0.45, r);  // meridians
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y())); // equator
    const qreal off = r * 0.5;
    const qreal half = std::sqrt(r * r - off * off);
    p.drawLine(QPointF(c.x() - half, c.y() - off), QPointF(c.x() + half, c.y() - off));
    p.drawLine(QPointF(c.x() - half, c.y() + off), QPointF(c.x() + half, c.y() + off));
}

void bulletPicture(QPainter &p, int size)
{
    const QPointF c(size / 2.0, size / 2.0);
    QRadialGradient g(c - QPointF(1.2, 1.2), 4.5);
    g.setColorAt(0, QColor(0xff, 0xb0, 0x9a));
    g.setColorAt(0.5, QColor(0xe0, 0x3a, 0x1e));
    g.setColorAt(1, QColor(0x9a, 0x1a, 0x08));
    p.setPen(QPen(QColor(0x7a, 0x14, 0x06), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, 3.6, 3.6);
}


// The MDI frame's toolbar pictures, 32 pixels, drawn on the same 16-unit
// grid as the browser toolbar's (two pixels a unit).

// A small window: frame, blue title bar, white page.
void windowShape(QPainter &p, const QRectF &r, qreal u)
{
    p.setPen(QPen(QColor(0x2c, 0x3e, 0x57), u * 0.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 0.6 * u, 0.6 * u);
    QLinearGradient bar(r.topLeft(), r.topRight());
    bar.setColorAt(0, QColor(0x3d, 0x86, 0xe8));
    bar.setColorAt(1, QColor(0x1c, 0x56, 0xb0));
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    const qreal inset = 0.25 * u;
    p.drawRect(QRectF(r.left() + inset, r.top() + inset, r.width() - 2 * inset, 2.5 * u));
}

void mdiNewPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    windowShape(p, QRectF(1 * u, 2 * u, 12 * u, 10 * u), u);
    // A green plus: one more window.
    QPainterPath plus;
    plus.addRect(QRectF(11 * u, 8 * u, 2 * u, 7 * u));
    plus.addRect(QRectF(8.5 * u, 10.5 * u, 7 * u, 2 * u));
    plus.setFillRule(Qt::WindingFill);
    fillOutlined(p, plus.simplified(), QColor(0x7c, 0xd3, 0x6a), QColor(0x2e, 0x8b, 0x2a),
                 QColor(0x1d, 0x5e, 0x1b), size);
}

void mdiFavoritesPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    // A folder with a star on its front.
    QPainterPath folder;
    folder.moveTo(1 * u, 3.5 * u);
    folder.lineTo(5.5 * u, 3.5 * u);
    folder.lineTo(7 * u, 5 * u);
    folder.lineTo(15 * u, 5 * u);
    folder.lineTo(15 * u, 14 * u);
    folder.lineTo(1 * u, 14 * u);
    folder.closeSubpath();
    fillOutlined(p, folder, QColor(0xff, 0xd8, 0x7a), QColor(0xe0, 0x9a, 0x2a),
                 QColor(0x9a, 0x5c, 0x0a), size);
    const QPointF c(8 * u, 9.8 * u);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 ? 1.5 : 3.6) * u;
        const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    fillOutlined(p, star, QColor(0xff, 0xf4, 0xb0), QColor(0xf2, 0xb0, 0x0c),
                 QColor(0xa8, 0x62, 0x00), size);
}

void mdiPrintPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    const QColor line(0x3a, 0x3f, 0x47);
    // Paper going in at the top.
    p.setPen(QPen(line, u * 0.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4 * u, 1 * u, 8 * u, 5 * u));
    // The printer's body.
    QPainterPath body;
    body.addRoundedRect(QRectF(1 * u, 5.5 * u, 14 * u, 6.5 * u), 1 * u, 1 * u);
    fillOutlined(p, body, QColor(0xd6, 0xda, 0xe0), QColor(0x8a, 0x92, 0x9c), line, size);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5c, 0xc8, 0x4a));
    p.drawEllipse(QPointF(12.5 * u, 7.5 * u), 0.7 * u, 0.7 * u);
    // The printed page coming out, with lines of text.
    p.setPen(QPen(line, u * 0.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4 * u, 9.5 * u, 8 * u, 5.5 * u));
    p.setPen(QPen(QColor(0x7a, 0x86, 0x94), u * 0.5));
    for (qreal y : {11.2, 12.7})
        p.drawLine(QPointF(5.5 * u, y * u), QPointF(10.5 * u, y * u));
}

void mdiSavePicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    // A disk: dark body with a cut corner, metal shutter, white label.
    QPainterPath disk;
    disk.moveTo(1.5 * u, 1.5 * u);
    disk.lineTo(12.5 * u, 1.5 * u);
    disk.lineTo(14.5 * u, 3.5 * u);
    disk.lineTo(14.5 * u, 14.5 * u);
    disk.lineTo(1.5 * u, 14.5 * u);
    disk.closeSubpath();
    fillOutlined(p, disk, QColor(0x5a, 0x8c, 0xd8), QColor(0x22, 0x4a, 0x96),
                 QColor(0x14, 0x2e, 0x66), size);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd8, 0xdd, 0xe4));
    p.drawRect(QRectF(4 * u, 1.5 * u, 7 * u, 4.5 * u));
    p.setBrush(QColor(0x22, 0x4a, 0x96));
    p.drawRect(QRectF(8.5 * u, 2.3 * u, 1.6 * u, 3 * u));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3.5 * u, 8.5 * u, 9 * u, 5 * u), 0.5 * u, 0.5 * u);
    p.setPen(QPen(QColor(0x9a, 0xa6, 0xb4), u * 0.5));
    for (qreal y : {10.2, 11.8})
        p.drawLine(QPointF(5 * u, y * u), QPointF(11 * u, y * u));
}

void mdiSettingsPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    const QPointF c(8 * u, 8 * u);
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: two points out, two points in.
        const qreal r = (i % 4 < 2 ? 7.0 : 5.2) * u;
        const qreal a = qDegreesToRadians(360.0 / (teeth * 4) * (i + 0.5) - 90.0 + 360.0 / teeth / 8);
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? gear.moveTo(point) : gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 2.2 * u, 2.2 * u);
    fillOutlined(p, gear.subtracted(hole), QColor(0xc4, 0xcc, 0xd6), QColor(0x6a, 0x76, 0x84),
                 QColor(0x3a, 0x42, 0x4c), size);
}

void mdiHistoryPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    const QPointF c(8 * u, 8 * u);
    QPainterPath face;
    face.addEllipse(c, 6.8 * u, 6.8 * u);
    fillOutlined(p, face, QColor(0xff, 0xff, 0xff), QColor(0xd4, 0xe2, 0xf2),
                 QColor(0x1c, 0x4e, 0x9a), size);
    p.setPen(QPen(QColor(0x1c, 0x4e, 0x9a), u * 0.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; i += 3) {
        const qreal a = qDegreesToRadians(30.0 * i);
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c + dir * 5.2 * u, c + dir * 6.0 * u);
    }
    // Hands at ten to two.
    p.setPen(QPen(QColor(0x22, 0x2a, 0x36), 1.1 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(-2.6 * u, -2.0 * u));
    p.setPen(QPen(QColor(0x22, 0x2a, 0x36), 0.8 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(2.8 * u, -3.6 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x2a, 0x1e));
    p.drawEllipse(c, 0.8 * u, 0.8 * u);
}

void mdiPopupPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    windowShape(p, QRectF(1 * u, 1 * u, 11 * u, 9 * u), u);
    // A red "no" sign over the window: popups kept away.
    const QPointF c(10.5 * u, 10.5 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 4.6 * u, 4.6 * u);
    p.setPen(QPen(QColor(0xc6, 0x1e, 0x16), 1.4 * u));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 3.6 * u, 3.6 * u);
    const qreal d = 3.6 * u / std::sqrt(2.0);
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
}

void mdiZoomPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    const QPointF c(6.5 * u, 6.5 * u);
    // The handle under the lens.
    p.setPen(QPen(QColor(0x5a, 0x34, 0x14), 2.6 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(3.6 * u, 3.6 * u), QPointF(14 * u, 14 * u));
    QRadialGradient glass(c - QPointF(1.5 * u, 1.5 * u), 6 * u);
    glass.setColorAt(0, QColor(0xf2, 0xfa, 0xff));
    glass.setColorAt(1, QColor(0x9c, 0xd0, 0xf4));
    p.setPen(QPen(QColor(0x3a, 0x42, 0x4c), 1.2 * u));
    p.setBrush(glass);
    p.drawEllipse(c, 5 * u, 5 * u);
    // A plus in the lens.
    p.setPen(QPen(QColor(0x1c, 0x4e, 0x9a), 1.2 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-2.4 * u, 0), c + QPointF(2.4 * u, 0));
    p.drawLine(c + QPointF(0, -2.4 * u), c + QPointF(0, 2.4 * u));
}

void mdiSortPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    // Three windows stacked corner to corner.
    for (int i = 0; i < 3; ++i)
        windowShape(p, QRectF((1 + 2.5 * i) * u, (1 + 2.5 * i) * u, 9 * u, 8 * u), u);
}

// The about and old credit windows' pictures.
using DrawSized = std::function<void(QPainter &, QSize)>;

bool saveSized(const QString &relative, QSize size, const DrawSized &draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, size);
    }
    const QString path = g_out + u'/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    if (!image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The signed-in user: head and shoulders on a round badge, with a small
// gold key for the rights the about window tells of.
void accountPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    QRadialGradient ground(QPointF(6 * u, 5 * u), 11 * u);
    ground.setColorAt(0, QColor(0xe8, 0xf1, 0xfb));
    ground.setColorAt(1, QColor(0xa9, 0xc3, 0xe3));
    p.setPen(QPen(QColor(0x4a, 0x6a, 0x94), 1));
    p.setBrush(ground);
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));

    QPainterPath person;
    person.addEllipse(QRectF(5.2 * u, 2.6 * u, 5.6 * u, 5.6 * u));
    QPainterPath shoulders;
    shoulders.moveTo(2.6 * u, 14.2 * u);
    shoulders.cubicTo(2.6 * u, 9.4 * u, 5.0 * u, 8.6 * u, 8 * u, 8.6 * u);
    shoulders.cubicTo(11.0 * u, 8.6 * u, 13.4 * u, 9.4 * u, 13.4 * u, 14.2 * u);
    shoulders.closeSubpath();
    QPainterPath badge;
    badge.addEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    person = person.united(shoulders).intersected(badge);
    QLinearGradient cloth(0, 2 * u, 0, 14 * u);
    cloth.setColorAt(0, QColor(0x3d, 0x6f, 0xb6));
    cloth.setColorAt(1, QColor(0x1d, 0x3f, 0x78));
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawPath(person);

    // The key: a ring and a bit, bottom right.
    const QColor gold(0xf2, 0xb0, 0x0c), line(0x8a, 0x5a, 0x00);
    p.setPen(QPen(line, std::max(1.0, 0.5 * u)));
    p.setBrush(gold);
    p.drawEllipse(QPointF(12 * u, 11.6 * u), 1.9 * u, 1.9 * u);
    p.drawRect(QRectF(12.9 * u, 11.1 * u, 2.4 * u, 1.0 * u));
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawEllipse(QPointF(12 * u, 11.6 * u), 0.7 * u, 0.7 * u);
}

// Flags 28 by 14 on a one-pixel frame: English is shown by the Union Flag.
constexpr QSize FlagSize(30, 16);

void flagFrame(QPainter &p, QSize size)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
}

void englishFlag(QPainter &p, QSize size)
{
    const QRectF field(1, 1, size.width() - 2, size.height() - 2);
    p.save();
    p.setClipRect(field);
    p.fillRect(field, QColor(0x01, 0x21, 0x69));
    const QColor white(Qt::white), red(0xc8, 0x10, 0x2e);
    p.setPen(QPen(white, 3.0));
    p.drawLine(field.topLeft(), field.bottomRight());
    p.drawLine(field.bottomLeft(), field.topRight());
    p.setPen(QPen(red, 1.0));
    p.drawLine(field.topLeft(), field.bottomRight());
    p.drawLine(field.bottomLeft(), field.topRight());
    p.setRenderHint(QPainter::Antialiasing, false);
    const qreal cx = field.center().x(), cy = field.center().y();
    p.fillRect(QRectF(cx - 2.5, field.top(), 5, field.height()), white);
    p.fillRect(QRectF(field.left(), cy - 2.5, field.width(), 5), white);
    p.fillRect(QRectF(cx - 1.5, field.top(), 3, field.height()), red);
    p.fillRect(QRectF(field.left(), cy - 1.5, field.width(), 3), red);
    p.restore();
    flagFrame(p, size);
}

// Fourteen stripes of one pixel each, the blue canton over the top eight
// with the crescent and the fourteen-pointed star.
void malayFlag(QPainter &p, QSize size)
{
    const QRect field(1, 1, size.width() - 2, size.height() - 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 14; ++i)
        p.fillRect(QRect(field.left(), field.top() + i, field.width(), 1),
                   i % 2 ? QColor(Qt::white) : QColor(0xcc, 0x00, 0x01));
    const QRect canton(field.left(), field.top(), field.width() / 2, 8);
    p.fillRect(canton, QColor(0x01, 0x00, 0x66));
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor yellow(0xff, 0xcc, 0x00);
    QPainterPath moon;
    moon.addEllipse(QPointF(canton.left() + 5.0, canton.top() + 4.0), 3.4, 3.4);
    QPainterPath bite;
    bite.addEllipse(QPointF(canton.left() + 6.1, canton.top() + 4.0), 2.8, 2.8);
    p.setPen(Qt::NoPen);
    p.setBrush(yellow);
    p.drawPath(moon.subtracted(bite));
    QPainterPath star;
    const QPointF c(canton.left() + 10.4, canton.top() + 4.0);
    for (int i = 0; i < 28; ++i) {
        const qreal r = i % 2 ? 1.1 : 2.9;
        const qreal a = qDegreesToRadians(-90.0 + 360.0 / 28 * i);
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.drawPath(star);
    flagFrame(p, size);
}

// The old credit window's picture: a quiet morning over hills and a lake,
// in a white print border.
void oldCreditPhoto(QPainter &p, QSize size)
{
    const qreal w = size.width(), h = size.height();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(QPoint(0, 0), size), QColor(0xfb, 0xfa, 0xf6));
    p.setPen(QColor(0xb8, 0xb4, 0xa8));
    p.drawRect(QRect(0, 0, size.width() - 1, size.height() - 1));
    const QRectF picture(5, 5, w - 10, h - 10);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.save();
    p.setClipRect(picture);

    const qreal horizon = picture.top() + picture.height() * 0.58;
    QLinearGradient sky(0, picture.top(), 0, horizon);
    sky.setColorAt(0, QColor(0x6f, 0xa8, 0xdc));
    sky.setColorAt(0.7, QColor(0xc9, 0xdc, 0xea));
    sky.setColorAt(1, QColor(0xf6, 0xdc, 0xb4));
    p.fillRect(QRectF(picture.left(), picture.top(), picture.width(), horizon - picture.top()), sky);

    const QPointF sun(picture.left() + picture.width() * 0.68, horizon - picture.height() * 0.16);
    QRadialGradient glow(sun, picture.width() * 0.35);
    glow.setColorAt(0, QColor(255, 244, 214, 230));
    glow.setColorAt(1, QColor(255, 244, 214, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(sun, picture.width() * 0.35, picture.width() * 0.35);
    p.setBrush(QColor(0xff, 0xf3, 0xd2));
    p.drawEllipse(sun, 7, 7);

    auto hills = [&](qreal base, qreal height, qreal phase, const QColor &colour) {
        QPainterPath ridge;
        ridge.moveTo(picture.left(), horizon);
        for (int x = 0; x <= int(picture.width()); x += 2) {
            const qreal t = x / picture.width();
            const qreal y = base - height * (0.55 + 0.45 * std::sin(t * 6.3 + phase))
                          * (0.7 + 0.3 * std::cos(t * 2.1 + phase));
            ridge.lineTo(picture.left() + x, y);
        }
        ridge.lineTo(picture.right(), horizon);
        ridge.closeSubpath();
        p.setBrush(colour);
        p.drawPath(ridge);
    };
    hills(horizon, picture.height() * 0.20, 0.4, QColor(0x9d, 0xb3, 0xc8));
    hills(horizon, picture.height() * 0.12, 2.2, QColor(0x5f, 0x86, 0x6e));

    // The lake, with the sun's light on it.
    QLinearGradient water(0, horizon, 0, picture.bottom());
    water.setColorAt(0, QColor(0xa8, 0xc4, 0xd8));
    water.setColorAt(1, QColor(0x3c, 0x6a, 0x90));
    p.fillRect(QRectF(picture.left(), horizon, picture.width(), picture.bottom() - horizon), water);
    p.setBrush(QColor(255, 240, 205, 150));
    for (int i = 0; i < 5; ++i) {
        const qreal y = horizon + 4 + i * 5;
        const qreal half = 9 - i * 1.2;
        p.drawRoundedRect(QRectF(sun.x() - half, y, 2 * half, 1.6), 0.8, 0.8);
    }

    // A near shore with a tree at the left.
    QPainterPath shore;
    shore.moveTo(picture.left(), picture.bottom());
    shore.lineTo(picture.left(), picture.bottom() - picture.height() * 0.16);
    shore.cubicTo(picture.left() + picture.width() * 0.3, picture.bottom() - picture.height() * 0.18,
                  picture.left() + picture.width() * 0.55, picture.bottom() - picture.height() * 0.06,
                  picture.right(), picture.bottom() - picture.height() * 0.04);
    shore.lineTo(picture.right(), picture.bottom());
    shore.closeSubpath();
    p.setBrush(QColor(0x3b, 0x5e, 0x3a));
    p.drawPath(shore);
    const qreal treeX = picture.left() + picture.width() * 0.22;
    const qreal ground = picture.bottom() - picture.height() * 0.16;
    p.setBrush(QColor(0x4a, 0x33, 0x20));
    p.drawRect(QRectF(treeX - 1.5, ground - 22, 3, 24));
    p.setBrush(QColor(0x2f, 0x55, 0x30));
    p.drawEllipse(QPointF(treeX, ground - 30), 12, 14);
    p.setBrush(QColor(0x3f, 0x6e, 0x3c));
    p.drawEllipse(QPointF(treeX - 4, ground - 34), 7, 8);
    p.restore();
}

bool drawAboutPictures()
{
    bool ok = save(QStringLiteral("pictures/about-program.png"), 41, programIcon);
    ok &= save(QStringLiteral("pictures/account.png"), 32, accountPicture);
    ok &= saveSized(QStringLiteral("pictures/flag-en.png"), FlagSize, englishFlag);
    ok &= saveSized(QStringLiteral("pictures/flag-my.png"), FlagSize, malayFlag);
    ok &= saveSized(QStringLiteral("pictures/oldcredit-photo.png"), QSize(120, 150), oldCreditPhoto);
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-pictures <resources folder>\n");
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);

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

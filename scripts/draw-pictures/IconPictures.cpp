#include "Canvas.h"
#include "Pictures.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

namespace {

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

} // namespace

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

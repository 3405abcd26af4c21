/*
 * Paints the toolbar, header and bullet pictures as vector shapes on the painter it is given. All
 * but headerPicture and bulletPicture lay their shapes on a square of 16 units a side, where u,
 * the size divided by 16, is the pixels in a unit: 1 at size 16, 2 at size 32. Larger silhouettes
 * are built as a single path and handed to fillOutlined with their colours, and finer details are
 * then painted over them. What is drawn later covers what was drawn before, so the order of the
 * calls is the stacking order. No function here puts the painter's pen or brush back, so code that
 * draws directly must set both first.
 */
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

// The outline is symmetric about y = 8, half the grid, so mirroring it left to right gives the
// opposite arrow without moving it up or down. It comes back as a bare path so that the caller can
// transform it before it is filled.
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

} // namespace

void backPicture(QPainter &p, int size)
{
    fillOutlined(p, leftArrow(size / 16.0), QColor(0x7c, 0xd3, 0x6a), QColor(0x2e, 0x8b, 0x2a),
                 QColor(0x1d, 0x5e, 0x1b), size);
}

void forwardPicture(QPainter &p, int size)
{
    // The translation applies to a point before the scale does, so x becomes size - x: at size 16
    // the tip at 1.5 lands on 14.5. The path is mirrored and not the painter, whose coordinates
    // stay as they were for fillOutlined.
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
        // Starting half a step off the axis puts flat sides, not corners, at the top, bottom, left
        // and right. The first corner is at about (14.4, 10.6) units and the next at (10.6, 14.4),
        // which makes the bottom right slanted side.
        const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
        const QPointF corner(c + r * std::cos(a), c + r * std::sin(a));
        i == 0 ? octagon.moveTo(corner) : octagon.lineTo(corner);
    }
    octagon.closeSubpath();
    fillOutlined(p, octagon, QColor(0xff, 0x7a, 0x6e), QColor(0xc6, 0x1e, 0x16),
                 QColor(0x86, 0x10, 0x0c), size);
    // The round caps add one unit, half the pen's width, past each end of the two strokes.
    p.setPen(QPen(Qt::white, 2 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5 * u, 5.5 * u), QPointF(10.5 * u, 10.5 * u));
    p.drawLine(QPointF(10.5 * u, 5.5 * u), QPointF(5.5 * u, 10.5 * u));
}

void refreshPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    const QPointF c(8 * u, 8.5 * u);
    // The ring covers 290 degrees and leaves a gap of 70 for the arrow head. From 60 it runs
    // counter-clockwise to 350, so the gap lies between 350 and 60, at the right.
    const qreal from = size == 16 ? 75 : 60, span = 290; // degrees, counter-clockwise from 3 o'clock
    const qreal a = qDegreesToRadians(from);
    // Qt measures arc angles counter-clockwise while y grows downwards, hence the negated sine. At
    // 60 degrees this is about (0.5, -0.87), up and to the right.
    const QPointF radial(std::cos(a), -std::sin(a)); // outwards at the ring's start
    // This is the derivative of the radial direction, so it points counter-clockwise into the
    // ring. The head's tip is placed against it, which makes the arrow read as turning clockwise.
    const QPointF along(-std::sin(a), -std::cos(a)); // the way the ring turns there

    if (size == 16) {
        // Too small for an outlined ring: a plain stroke and a solid head.
        const qreal r = 4.5;
        // A flat cap ends the stroke exactly on the line where the head's base begins.
        p.setPen(QPen(QColor(0x15, 0x65, 0xc0), 2.0, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree: 75 becomes 1200 and 290 becomes 4640. The path
        // arcs further down take plain degrees.
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), int(from * 16), int(span * 16));
        // The lengths here are pixels without u, which is 1 at this size.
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
    // The inner arc runs backwards from where the outer one ended, so arcTo joins the two with a
    // straight edge and closing the path makes the other one. Running it forwards would cross the
    // band instead of outlining it.
    ring.arcTo(QRectF(c.x() - inner, c.y() - inner, 2 * inner, 2 * inner), from + span, -span);
    ring.closeSubpath();

    // The head is centred on the middle of the band, 5.2 units from the centre. It reaches 3.6
    // units to each side, against the band's 1.6, so it shows as barbs beyond both edges.
    const QPointF base = c + radial * ((outer + inner) / 2);
    QPainterPath head;
    head.moveTo(base + radial * 3.6 * u);
    head.lineTo(base - along * 4.0 * u);
    head.lineTo(base - radial * 3.6 * u);
    head.closeSubpath();

    // Uniting the two paths removes the edges where they overlap, so the outline runs around ring
    // and head as one shape.
    fillOutlined(p, ring.united(head), QColor(0x6c, 0xb8, 0xff), QColor(0x15, 0x65, 0xc0),
                 QColor(0x0d, 0x47, 0xa1), size);
}

void bookmarkPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    // A five-pointed star reaches less far down than up: 7 units up from 8.6 is 1.6, while its
    // lower tips end near 14.3. The lowered centre makes the margins above and below about equal.
    const QPointF c(8 * u, 8.6 * u);
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones notches, 36 degrees apart. Starting at -90 puts the
        // first tip straight up.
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
    // The inset and the pen widths are in pixels and do not grow with the size. At size 32 the
    // globe is 29 pixels wide with its centre at 16.
    const QRectF ball(1.5, 1.5, s - 3, s - 3);
    // The gradient's centre lies up and to the left of the globe's own, which makes the flat disc
    // look like a lit ball.
    QRadialGradient sea(QPointF(s * 0.36, s * 0.32), s * 0.75);
    sea.setColorAt(0, QColor(0x8f, 0xd0, 0xff));
    sea.setColorAt(0.6, QColor(0x1e, 0x7b, 0xe0));
    sea.setColorAt(1, QColor(0x0c, 0x3f, 0x8c));
    p.setPen(QPen(QColor(0x0a, 0x34, 0x75), 1));
    p.setBrush(sea);
    p.drawEllipse(ball);

    p.setBrush(Qt::NoBrush);
    // The lines are partly transparent, so the shading of the sea shows through them.
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.2));
    const QPointF c = ball.center();
    const qreal r = ball.width() / 2;
    p.drawEllipse(c, r * 0.45, r);  // meridians
    p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y())); // equator
    const qreal off = r * 0.5;
    // Half the chord at that height, by Pythagoras, so that the parallels end on the globe's rim.
    // With a radius of 14.5 the offset is 7.25 and the half chord about 12.6.
    const qreal half = std::sqrt(r * r - off * off);
    p.drawLine(QPointF(c.x() - half, c.y() - off), QPointF(c.x() + half, c.y() - off));
    p.drawLine(QPointF(c.x() - half, c.y() + off), QPointF(c.x() + half, c.y() + off));
}

void bulletPicture(QPainter &p, int size)
{
    // Only the centre follows the size. The radii are fixed pixels, so a larger size gives the
    // same bullet with more empty space around it.
    const QPointF c(size / 2.0, size / 2.0);
    QRadialGradient g(c - QPointF(1.2, 1.2), 4.5);
    g.setColorAt(0, QColor(0xff, 0xb0, 0x9a));
    g.setColorAt(0.5, QColor(0xe0, 0x3a, 0x1e));
    g.setColorAt(1, QColor(0x9a, 0x1a, 0x08));
    p.setPen(QPen(QColor(0x7a, 0x14, 0x06), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, 3.6, 3.6);
}

namespace {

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
    // Half the frame's pen width: the stroke lies half inside the rectangle, and the inset keeps
    // the title bar from painting over it.
    const qreal inset = 0.25 * u;
    p.drawRect(QRectF(r.left() + inset, r.top() + inset, r.width() - 2 * inset, 2.5 * u));
}

} // namespace

void mdiNewPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    windowShape(p, QRectF(1 * u, 2 * u, 12 * u, 10 * u), u);
    // A green plus: one more window.
    QPainterPath plus;
    plus.addRect(QRectF(11 * u, 8 * u, 2 * u, 7 * u));
    plus.addRect(QRectF(8.5 * u, 10.5 * u, 7 * u, 2 * u));
    // The two bars overlap. Under the default odd-even rule their crossing would be a hole, so the
    // winding rule must be set before simplified() merges them into one cross.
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
    // The star spans about 6.2 to 12.7 units from top to bottom, which keeps it on the folder's
    // front between 5 and 14.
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
    // The sheet reaches down to 6 units and the body starts at 5.5, so the body, drawn next, hides
    // its lower edge.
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
    // Drawn after the body, which ends at 12 units, so that the page lies over its front and hangs
    // out below to 15.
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
    // The shutter starts at the disk's own top edge and covers the outline there; the darker slot
    // is then painted onto it.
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
        // Thirty-two points lie 11.25 degrees apart, the first at -78.75. Two neighbours share
        // each radius, so tooth tops and gaps have a width, and the step between the radii makes
        // the slanted flanks.
        const qreal a = qDegreesToRadians(360.0 / (teeth * 4) * (i + 0.5) - 90.0 + 360.0 / teeth / 8);
        const QPointF point(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? gear.moveTo(point) : gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 2.2 * u, 2.2 * u);
    // Subtracting the hole leaves the middle unpainted, so whatever lies behind the picture shows
    // through the gear.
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
    // Steps of three hours give 0, 90, 180 and 270 degrees, which are ticks at three, six, nine
    // and twelve o'clock.
    for (int i = 0; i < 12; i += 3) {
        const qreal a = qDegreesToRadians(30.0 * i);
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c + dir * 5.2 * u, c + dir * 6.0 * u);
    }
    // Hands at ten to two.
    p.setPen(QPen(QColor(0x22, 0x2a, 0x36), 1.1 * u, Qt::SolidLine, Qt::RoundCap));
    // The shorter, thicker hand is about 3.3 units long and points up to the left; the thinner one
    // is about 4.6 long and points up to the right.
    p.drawLine(c, c + QPointF(-2.6 * u, -2.0 * u));
    p.setPen(QPen(QColor(0x22, 0x2a, 0x36), 0.8 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(2.8 * u, -3.6 * u));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x2a, 0x1e));
    // The hub comes last to cover the joint of the hands.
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
    // The ring's stroke ends 4.3 units from the centre, so this disc leaves a white rim of 0.3
    // that sets the sign off from the window.
    p.drawEllipse(c, 4.6 * u, 4.6 * u);
    p.setPen(QPen(QColor(0xc6, 0x1e, 0x16), 1.4 * u));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 3.6 * u, 3.6 * u);
    // Dividing by the square root of two puts the bar's ends on the ring's centre line, about 2.5
    // units across and down.
    const qreal d = 3.6 * u / std::sqrt(2.0);
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
}

void mdiZoomPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    const QPointF c(6.5 * u, 6.5 * u);
    // The handle under the lens.
    p.setPen(QPen(QColor(0x5a, 0x34, 0x14), 2.6 * u, Qt::SolidLine, Qt::RoundCap));
    // The handle starts about 5.1 units from the lens's centre, while the rim reaches 5.6. Drawing
    // the lens afterwards hides the handle's round end.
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

// Each window is drawn over the one before, 2.5 units further right and down, which leaves the
// earlier title bars in view. The last spans 6 to 15 units across and 6 to 14 down, so it stays
// inside the grid.
void mdiSortPicture(QPainter &p, int size)
{
    const qreal u = size / 16.0;
    // Three windows stacked corner to corner.
    for (int i = 0; i < 3; ++i)
        windowShape(p, QRectF((1 + 2.5 * i) * u, (1 + 2.5 * i) * u, 9 * u, 8 * u), u);
}

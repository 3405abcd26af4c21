/*
 * Draws five pictures and writes each as a PNG. The last function hands each drawing function to
 * save or saveSized, which supply a painter with antialiasing on over a transparent image and
 * write the file afterwards. Each drawing works in pixel coordinates and builds up in layers,
 * later shapes covering earlier ones, so the order of steps matters. Antialiasing is switched off
 * where edges must fall on whole pixels and on again for curves. The output folder must be set
 * before any of this runs.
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

// The signed-in user: head and shoulders on a round badge, with a small
// gold key for the rights the about window tells of.
void accountPicture(QPainter &p, int size)
{
    // One unit is a sixteenth of the side, so at 32 pixels u is 2 and the head, 5.6 units across,
    // is about 11 pixels wide.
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
    // The lower corners of the shoulders lie outside the circle: at 32 pixels the left one, (5.2,
    // 28.4), is 16.4 from the centre while the badge's radius is 15.5. The intersection trims them
    // to the round edge.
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
    // The hole is not cut out but painted over the ring in the badge's pale colour, so it has to
    // come after the gold. The bit starts at 12.9 units, inside the ring's edge at 13.9 but clear
    // of the hole's edge at 12.7.
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawEllipse(QPointF(12 * u, 11.6 * u), 0.7 * u, 0.7 * u);
}

// Flags 28 by 14 on a one-pixel frame: English is shown by the Union Flag.
constexpr QSize FlagSize(30, 16);

// Goes last in each flag and leaves antialiasing off. A one-pixel pen covers one pixel more than
// the rectangle's width and height, hence the minus one: for 30 by 16 the line runs through
// columns 0 and 29 and rows 0 and 15.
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
    // The thick diagonals end in the field's corners and would spill over into the frame's pixels
    // without this clip.
    p.setClipRect(field);
    p.fillRect(field, QColor(0x01, 0x21, 0x69));
    const QColor white(Qt::white), red(0xc8, 0x10, 0x2e);
    p.setPen(QPen(white, 3.0));
    p.drawLine(field.topLeft(), field.bottomRight());
    p.drawLine(field.bottomLeft(), field.topRight());
    p.setPen(QPen(red, 1.0));
    p.drawLine(field.topLeft(), field.bottomRight());
    p.drawLine(field.bottomLeft(), field.topRight());
    // The upright cross has its edges on half pixels (the centre is x = 15, so white runs from
    // 12.5 to 17.5); smoothing would blur them. It is painted after both diagonals so that its
    // white edging interrupts them.
    p.setRenderHint(QPainter::Antialiasing, false);
    const qreal cx = field.center().x(), cy = field.center().y();
    p.fillRect(QRectF(cx - 2.5, field.top(), 5, field.height()), white);
    p.fillRect(QRectF(field.left(), cy - 2.5, field.width(), 5), white);
    p.fillRect(QRectF(cx - 1.5, field.top(), 3, field.height()), red);
    p.fillRect(QRectF(field.left(), cy - 1.5, field.width(), 3), red);
    // Lifts the clip, which would otherwise hide the frame, as that lies wholly outside the field.
    p.restore();
    flagFrame(p, size);
}

// Fourteen stripes of one pixel each, the blue canton over the top eight
// with the crescent and the fourteen-pointed star.
void malayFlag(QPainter &p, QSize size)
{
    const QRect field(1, 1, size.width() - 2, size.height() - 2);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Even rows are red and odd ones white, so the top stripe is red and the bottom one white. The
    // count is fixed and fills the field only at a height of 16, frame included.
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
    // The second circle is smaller and shifted 1.1 to the right. It leaves 1.7 pixels of the moon
    // at the left and passes its right edge, so the crescent opens towards the star.
    bite.addEllipse(QPointF(canton.left() + 6.1, canton.top() + 4.0), 2.8, 2.8);
    p.setPen(Qt::NoPen);
    p.setBrush(yellow);
    p.drawPath(moon.subtracted(bite));
    QPainterPath star;
    const QPointF c(canton.left() + 10.4, canton.top() + 4.0);
    // Twenty-eight corners, 360 / 28 = 12.86 degrees apart, alternate between the outer radius 2.9
    // and the inner 1.1, which gives fourteen points. Starting at -90 degrees puts the first one
    // straight up, since y grows downwards.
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
    // At 120 by 150 this is 110 by 140 pixels inside a 5-pixel border, with the horizon at y =
    // 86.2. The scene is then painted from back to front.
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
    // The glow reaches below the horizon and past the right edge; the lake covers the first and
    // the clip cuts off the second.
    p.drawEllipse(sun, picture.width() * 0.35, picture.width() * 0.35);
    p.setBrush(QColor(0xff, 0xf3, 0xd2));
    p.drawEllipse(sun, 7, 7);

    // The two wave factors range over 0.1 to 1 and 0.4 to 1, so a ridge stays between 0.04 and 1
    // times `height` above `base` and never dips under the horizon. It sets only the brush and
    // relies on the pen being off already. With the phases used, both ridges are under 5 pixels
    // high below the sun, which stays clear of them.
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
    // The streaks narrow towards the viewer: 18 pixels wide at the first, 8.4 at the fifth, 20
    // pixels lower.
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
    // The trunk ends 2 pixels below `ground`, which is the shore's height at the left edge; at the
    // tree the shore has already dropped by about one pixel, and a shorter trunk would hover.
    p.drawRect(QRectF(treeX - 1.5, ground - 22, 3, 24));
    p.setBrush(QColor(0x2f, 0x55, 0x30));
    p.drawEllipse(QPointF(treeX, ground - 30), 12, 14);
    p.setBrush(QColor(0x3f, 0x6e, 0x3c));
    p.drawEllipse(QPointF(treeX - 4, ground - 34), 7, 8);
    p.restore();
}

} // namespace

bool drawAboutPictures()
{
    // `&=` does not short-circuit, so a failed picture does not keep the later ones from being
    // drawn; the result is true only if all were written. At 41 pixels the icon takes its scaled
    // branch.
    bool ok = save(QStringLiteral("pictures/about-program.png"), 41, programIcon);
    ok &= save(QStringLiteral("pictures/account.png"), 32, accountPicture);
    ok &= saveSized(QStringLiteral("pictures/flag-en.png"), FlagSize, englishFlag);
    ok &= saveSized(QStringLiteral("pictures/flag-my.png"), FlagSize, malayFlag);
    ok &= saveSized(QStringLiteral("pictures/oldcredit-photo.png"), QSize(120, 150), oldCreditPhoto);
    return ok;
}

#include "controls/WindowFit.h"

#include <algorithm>

namespace WindowFit {

Placement place(QSize design, QMargins frame, const QRect &area, QPoint centre, int scrollBar)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const QSize room(std::max(1, area.width() - frameWidth), std::max(1, area.height() - frameHeight));

    bool across = design.width() > room.width();
    bool down = design.height() > room.height();
    // A scroll bar in one direction takes room from the other.
    if (across && !down)
        down = design.height() + scrollBar > room.height();
    if (down && !across)
        across = design.width() + scrollBar > room.width();
    const QSize inner(std::min(room.width(), design.width() + (down ? scrollBar : 0)),
                      std::min(room.height(), design.height() + (across ? scrollBar : 0)));

    // The framed window, centred where asked, then pushed inside the area:
    // its title bar above all, so that it can always be moved.
    const QSize outer(inner.width() + frameWidth, inner.height() + frameHeight);
    QPoint corner(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
    corner.setX(std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    corner.setY(std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));

    return {QRect(corner + QPoint(frame.left(), frame.top()), inner), across || down};
}

} // namespace WindowFit

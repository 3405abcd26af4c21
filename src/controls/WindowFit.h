#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window of a designed size goes on a screen whose free area may be
// smaller than the design at the user's scale and font size. Everything is
// in the screen's logical pixels.
namespace WindowFit {

struct Placement {
    // The window's inner area, in screen coordinates.
    QRect client;
    // The design is larger than the inner area: the content scrolls.
    bool scrolls = false;
    bool operator==(const Placement &) const = default;
};

// `design` is the inner size the design asks for, `frame` what the window
// manager puts around it, `area` the screen's free area and `centre` the
// point the window is centred on (the area's centre, or the owner's). The
// design size is kept whenever the framed window fits; otherwise the inner
// area shrinks to what fits, leaving room for the scroll bars (`scrollBar`
// wide) it then needs, and the frame is moved inside the area.
Placement place(QSize design, QMargins frame, const QRect &area, QPoint centre, int scrollBar);

} // namespace WindowFit

#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// Where the favourites and history windows put their controls, in 1/1440
// inch. Nothing moves or resizes. The designed size is the client area:
// framed by the window manager, the controls keep their places and the
// buttons their margin below.
namespace ListDesign {

QSize clientUnits();

// A control inside the panel PIC_ITEM under the header, by its name.
struct Place {
    const char *name;
    QRect units;
};
QList<Place> favoritesPlaces();
QList<Place> historyPlaces();

// The place named `name` in `places`; empty when there is none.
QRect placeOf(const QList<Place> &places, const char *name);

} // namespace ListDesign

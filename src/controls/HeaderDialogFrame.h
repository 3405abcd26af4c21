#pragma once

#include <QSize>

class HeaderBand;
class QString;
class QWidget;

// The frame the program's small dialogs share: Arial 8.25 pt on white, a
// fixed client size, the title band `HEADER1` along the top and under it the
// white borderless panel `PIC_ITEM` that carries the dialog's own controls.
// The dialog also gets the program's icon "SETICO", on its owner as well.
struct HeaderDialogFrame
{
    // A panel height that reaches down to the bottom of the client area.
    static constexpr int PanelFillsRest = -1;

    // Frames `dialog`; sizes are in 1/1440 inch. Call it before adding
    // controls, so that they take the frame's font.
    static HeaderDialogFrame build(QWidget *dialog, const QSize &clientUnits,
                                   const QString &caption, int panelHeight = PanelFillsRest);

    HeaderBand *header = nullptr;
    QWidget *panel = nullptr;
};

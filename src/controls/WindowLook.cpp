/*
 * Sets font and background through the widget's own font and palette, starting from the present
 * palette so that its other colours stay.
 */
#include "controls/WindowLook.h"

#include "controls/WindowKeys.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace WindowLook {

void apply(QWidget *widget)
{
    QFont font(QStringLiteral("Arial"));
    // Without Arial installed the desktop's sans-serif face stands in.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    widget->setFont(font);
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
    WindowKeys::keepAltLettersOutOfFields();
}

void paintWhite(QWidget *widget)
{
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
    // Without this a child widget leaves its background to its parent and the white would not
    // show.
    widget->setAutoFillBackground(true);
}

} // namespace WindowLook

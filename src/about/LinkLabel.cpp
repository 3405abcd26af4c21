/*
 * Gives a plain label the look and behaviour of a link, with mouse clicks and the accessibility
 * action both ending in the same signal.
 */
#include "about/LinkLabel.h"

#include "controls/Accessibility.h"

#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    // Told by its own text, which is filled in later.
    Accessibility::makeActing(this, QAccessible::Link, QString(), [this] { Q_EMIT clicked(); });
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The release must fall inside the label: a press dragged off it does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void showDoubledAmpersandsOnce(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(label);
}

/*
 * Translates the three check states to stored numbers and back, and paints the caption itself so
 * that it can wrap. growToFit and paintEvent both take the caption's area from textRect, so the
 * height is measured at the width that is later painted. The box needs its final width before
 * growToFit is called, since that measures once and does not follow later resizes.
 */
#include "settings/ConfigCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

ConfigCheckBox::ConfigCheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent) {}

int ConfigCheckBox::state() const
{
    switch (checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    }
    // The switch covers all three states; this return is there for the compiler.
    return 0;
}

bool ConfigCheckBox::setState(int state)
{
    switch (state) {
    case 0: setCheckState(Qt::Unchecked); return true;
    case 1: setCheckState(Qt::Checked); return true;
    case 2: setCheckState(Qt::PartiallyChecked); return true;
    default: return false;
    }
}

// Setting a QCheckBox to partly checked also turns its tristate mode on, and the base class would
// then step through the greyed state on clicks. This version goes from 0 to 1, from 1 to 0 and
// from 2 to 1.
void ConfigCheckBox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

QRect ConfigCheckBox::textRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // right() is the last pixel inside the indicator, hence the + 1. An indicator over pixels 0 to
    // 12 with a spacing of 6 puts the caption at 12 + 1 + 6 = 19.
    const int left = indicator.right() + 1 + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    return QRect(left, 0, width() - left, height());
}

void ConfigCheckBox::growToFit(int maxHeight)
{
    const QRect available = textRect();
    // The height of 10000 is just a bound large enough not to matter; the width alone decides
    // where the lines break.
    const QRect needed = fontMetrics().boundingRect(QRect(0, 0, available.width(), 10000),
                                                    Qt::TextWordWrap, text());
    const int wanted = qMin(maxHeight, needed.height() + 2);
    if (wanted > height())
        resize(width(), wanted);
}

void ConfigCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the box alone; the caption is laid out here so that
    // it can wrap.
    option.text.clear();
    option.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    // Centred to match the caption, which is centred vertically as well.
    option.rect.moveTop((height() - option.rect.height()) / 2);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);

    const QRect area = textRect();
    painter.drawItemText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(), isEnabled(),
                         caption, QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame goes round the caption's wrapped text, not the whole box, with one pixel more
        // on the left and right.
        focus.rect = painter.fontMetrics()
                         .boundingRect(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption)
                         .adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

/*
 * Gives a dialog its look and fixed size, then stacks the title band and the white panel as
 * children of the dialog, which therefore owns them; the returned struct merely points at them.
 */
#include "controls/HeaderDialogFrame.h"

#include "controls/WindowIcon.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"

HeaderDialogFrame HeaderDialogFrame::build(QWidget *dialog, const QSize &clientUnits,
                                           const QString &caption, int panelHeight)
{
    WindowLook::apply(dialog);
    WindowLook::paintWhite(dialog);
    dialog->setFixedSize(Twips::toPixels(dialog, clientUnits));

    HeaderDialogFrame frame;
    frame.header = new HeaderBand(dialog);
    frame.header->setObjectName(QStringLiteral("HEADER1"));
    frame.header->setCaption(caption);
    frame.header->setGeometry(
        Twips::toPixels(dialog, QRect(0, 0, clientUnits.width(), HeaderBand::DesignHeight)));

    // For a client height of 3000 units the panel gets 3000 - 555 = 2445; an explicit height is
    // used as given, even if it ends short of the bottom.
    if (panelHeight == PanelFillsRest)
        panelHeight = clientUnits.height() - HeaderBand::DesignHeight;
    frame.panel = new QWidget(dialog);
    frame.panel->setObjectName(QStringLiteral("PIC_ITEM"));
    WindowLook::paintWhite(frame.panel);
    frame.panel->setGeometry(Twips::toPixels(
        dialog, QRect(0, HeaderBand::DesignHeight, clientUnits.width(), panelHeight)));

    applyWindowIcon(dialog, QStringLiteral("SETICO"), true);
    return frame;
}

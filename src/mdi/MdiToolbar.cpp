/*
 * Builds the toolbar band of the MDI frame: nine picture buttons with captions, laid out from the
 * design table, and a hidden check box that stores the arrangement toggle. The band runs no
 * command itself; a click on a button is passed on as the clicked signal with that button's index.
 * This index ties everything together, since the picture names, captions, places and both member
 * arrays are read with it and must keep the same order. The index is not the position on screen,
 * so the Tab order is worked out from the places.
 */
#include "mdi/MdiToolbar.h"

#include "controls/SharedPicture.h"
#include "controls/Twips.h"
#include "controls/WindowLook.h"
#include "mdi/MdiLayout.h"
#include "mdi/MdiTexts.h"

#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <numeric>

namespace {

// The bundled pictures, ":/toolbar/mdi-<name>.png", by button index.
constexpr const char *Pictures[MdiToolbar::Count] = {
    "new", "favorites", "print", "save", "settings", "history", "popup", "zoom", "sort",
};

} // namespace

MdiToolbar::MdiToolbar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MENU_TOOLBAR1"));
    WindowLook::apply(this);
    WindowLook::paintWhite(this);
    // The design height is in 1/1440 inch, so the pixel height depends on the resolution: 855
    // units are 57 pixels at 96 dpi.
    setFixedHeight(Twips::toPixelsY(this, ToolbarBandHeight));

    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPointSizeF(8.25);
    const auto places = toolbarPlaces();
    for (int i = 0; i < Count; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("PIC_TOOLBAR%1").arg(i));
        button->setProperty("index", i);
        button->setAutoRaise(true);
        // Reached with Tab and pressed with Space; a click leaves the focus
        // where it was.
        button->setFocusPolicy(Qt::TabFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(QIcon(sharedPicture(QStringLiteral(":/toolbar/mdi-%1.png").arg(QLatin1String(Pictures[i])))));
        // A button shows only its icon, so the caption text is also given as its tooltip and as
        // the name that screen readers announce.
        button->setToolTip(QString::fromUtf8(MdiTexts::ToolbarCaptions[i]));
        button->setAccessibleName(QString::fromUtf8(MdiTexts::ToolbarCaptions[i]));
        const QRect picture = Twips::toPixels(this, places[i].picture);
        button->setGeometry(picture);
        // The icon fills the button's whole rectangle; QToolButton would otherwise draw it at the
        // style's default icon size.
        button->setIconSize(picture.size());
        // The picture is the whole button: no frame around it, but for the
        // dotted one of the keyboard's focus.
        button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"
                                             "QToolButton:focus { border: 1px dotted black; }"
                                             "QToolButton:pressed { padding: 1px 0 0 1px; }"));
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(button, &QToolButton::clicked, this, [this, i] { Q_EMIT clicked(i); });
        m_buttons[i] = button;

        // Starts with the placeholder text; the real captions are set while the frame loads.
        auto *label = new QLabel(QString::fromUtf8(MdiTexts::DesignCaption), this);
        label->setObjectName(QStringLiteral("LBL_STATUS%1").arg(i));
        label->setProperty("index", i);
        label->setFont(captionFont);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setAutoFillBackground(false);
        label->setGeometry(Twips::toPixels(this, places[i].caption));
        // The caption under a picture labels it.
        label->setBuddy(button);
        m_captions[i] = label;
    }
    // Tab goes along the pictures as they stand, left to right.
    std::array<int, Count> order {};
    std::iota(order.begin(), order.end(), 0);
    // Sorts the indices, not the places: the left edges 480, 1680, 2880 and 4080 belong to buttons
    // 0, 3, 2 and 1, so the order begins 0, 3, 2, 1.
    std::sort(order.begin(), order.end(),
              [&places](int a, int b) { return places[a].picture.left() < places[b].picture.left(); });
    // Each call links one pair, so the pairs must be joined from left to right to form one chain.
    for (int i = 1; i < Count; ++i)
        setTabOrder(m_buttons[order[i - 1]], m_buttons[order[i]]);

    m_arrange = new QCheckBox(this);
    m_arrange->setObjectName(QStringLiteral("CHK_WINARRANGE"));
    m_arrange->hide();
}

QList<QToolButton *> MdiToolbar::buttonsInTabOrder() const
{
    QList<QToolButton *> order(m_buttons.begin(), m_buttons.end());
    // Compares the buttons' actual x positions, so the result follows the geometry set in the
    // constructor and needs no second copy of the order.
    std::sort(order.begin(), order.end(),
              [](const QToolButton *a, const QToolButton *b) { return a->x() < b->x(); });
    return order;
}

/*
 * Builds a widget laid over its parent view, with a heading, a text and a row of buttons. The
 * constructor makes the fixed parts once and leaves the notice hidden; present() fills in the
 * texts, replaces the buttons and shows it, as often as needed. An event filter on the view keeps
 * the notice at the view's size.
 */
#include "platform/web/WebPageNotice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WebPageNotice::WebPageNotice(QWidget *view)
    : QWidget(view)
{
    // A child widget paints no background of its own by default, so the page would show through.
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, Qt::white);
    look.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    setPalette(look);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("noticeHeading"));
    QFont big = m_heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    m_heading->setFont(big);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("noticeText"));
    for (QLabel *label : {m_heading, m_text}) {
        // What it says may carry a host from the network: never markup.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();

    auto *column = new QVBoxLayout;
    column->addWidget(m_heading);
    column->addSpacing(8);
    column->addWidget(m_text);
    column->addSpacing(12);
    column->addLayout(m_buttons);
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(48, 48, 48, 48);
    frame->addLayout(column);
    frame->addStretch();

    view->installEventFilter(this);
    hide();
}

void WebPageNotice::present(const QString &name, const QString &heading, const QString &text,
                            const QList<Button> &buttons)
{
    setObjectName(name);
    m_heading->setText(heading);
    m_text->setText(text);
    // Later: the notice may be presented again from one of its own buttons.
    while (QLayoutItem *item = m_buttons->takeAt(0)) {
        // The stretches in the row are items without a widget.
        if (QWidget *old = item->widget()) {
            // deleteLater() waits for the event loop, so the old button would stay visible beside
            // the new ones until then.
            old->hide();
            old->deleteLater();
        }
        // takeAt() hands the item over to the caller; deleting it does not delete the button it
        // held.
        delete item;
    }
    QPushButton *first = nullptr;
    for (const Button &button : buttons) {
        auto *push = new QPushButton(button.text, this);
        push->setObjectName(button.name);
        // The action is copied, as the caller's list may be gone by the time of the click.
        connect(push, &QPushButton::clicked, this, [action = button.action] { action(); });
        m_buttons->addWidget(push);
        if (!first)
            first = push;
    }
    m_buttons->addStretch();
    // The event filter sees only later resizes, so the present size is taken here.
    setGeometry(parentWidget()->rect());
    show();
    // Above the engine's own surface, which it may have made after this.
    raise();
    if (first) {
        // Enter takes the first, as a dialog's default button.
        first->setAutoDefault(true);
        first->setFocus();
    }
}

void WebPageNotice::dismiss()
{
    hide();
}

bool WebPageNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The base class returns false, so the view still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

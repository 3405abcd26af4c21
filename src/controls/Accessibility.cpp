#include "controls/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QSet>
#include <QWidget>

namespace {

// Where a widget keeps the role it is told as, and its keys.
constexpr char RoleProperty[] = "brindlemarAccessibleRole";
constexpr char ActingProperty[] = "brindlemarActing";

// The dotted frame a focused acting widget shows, drawn over it.
class FocusFrame final : public QWidget
{
public:
    explicit FocusFrame(QWidget *over)
        : QWidget(over)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    // Black dots on a white line: seen on the pictures' blue as on white,
    // where the style's dark frame vanished on a dark picture.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect edge = rect().adjusted(0, 0, -1, -1);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(edge);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(edge);
    }
};

// The keys and focus frame of an acting widget.
class ActingKeys final : public QObject
{
public:
    ActingKeys(QWidget *widget, std::function<void()> act)
        : QObject(widget)
        , m_widget(widget)
        , m_act(std::move(act))
        , m_frame(new FocusFrame(widget))
    {
        widget->installEventFilter(this);
    }

    void act() const
    {
        if (m_act)
            m_act();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_widget)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                          || key->key() == Qt::Key_Space || key->key() == Qt::Key_Select)) {
                act();
                return true;
            }
            return false;
        }
        case QEvent::FocusIn:
            // Only the keyboard's focus is framed; a click acts at once.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason) {
                m_frame->setGeometry(m_widget->rect());
                m_frame->raise();
                m_frame->show();
            }
            return false;
        case QEvent::FocusOut:
            m_frame->hide();
            return false;
        case QEvent::Resize:
            m_frame->setGeometry(m_widget->rect());
            return false;
        default:
            return false;
        }
    }

private:
    QWidget *m_widget;
    std::function<void()> m_act;
    FocusFrame *m_frame;
};

// A widget told with the role it was given; acting widgets can be pressed.
class GivenRole final : public QAccessibleWidget
{
public:
    GivenRole(QWidget *widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                return label->text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (acting())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && acting())
            acting()->act();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    const ActingKeys *acting() const
    {
        return static_cast<const ActingKeys *>(widget()->property(ActingProperty).value<QObject *>());
    }
};

// A drop-down list told by its name, its chosen entry as its value, and its
// entries as its one child, which can be opened.
class NamedComboBox final : public QAccessibleWidget
{
public:
    explicit NamedComboBox(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return box()->view() ? 1 : 0; }

    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && box()->view() ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view() && box()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction() || actionName == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

// The widgets given a role, so that the factory, which Qt asks about every
// object (some of them half made or half gone), touches only ours.
QSet<const QObject *> &givenWidgets()
{
    static QSet<const QObject *> widgets;
    return widgets;
}

QAccessibleInterface *givenRoles(const QString &, QObject *object)
{
    if (!object || !givenWidgets().contains(object))
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    if (auto *box = qobject_cast<QComboBox *>(object))
        return new NamedComboBox(box);
    return new GivenRole(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

void giveRole(QWidget *widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(givenRoles);
        return true;
    }();
    Q_UNUSED(installed)
    if (!givenWidgets().contains(widget)) {
        givenWidgets().insert(widget);
        QObject::connect(widget, &QObject::destroyed, QCoreApplication::instance(),
                         [widget] { givenWidgets().remove(widget); });
    }
    widget->setProperty(RoleProperty, int(role));
    // Setting a text may already have made the widget's usual description;
    // it goes, so that the next one asked for is this one.
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(widget);
    if (told && !dynamic_cast<GivenRole *>(told) && !dynamic_cast<NamedComboBox *>(told))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
}

} // namespace

namespace Accessibility {

void exposeAs(QWidget *window, QAccessible::Role role)
{
    giveRole(window, role);
}

void nameComboBox(QComboBox *box, const QString &name)
{
    box->setAccessibleName(name);
    giveRole(box, QAccessible::ComboBox);
}

void makeActing(QWidget *widget, QAccessible::Role role, const QString &name, std::function<void()> act)
{
    widget->setFocusPolicy(Qt::TabFocus);
    if (!name.isEmpty())
        widget->setAccessibleName(name);
    auto *keys = new ActingKeys(widget, std::move(act));
    widget->setProperty(ActingProperty, QVariant::fromValue(static_cast<QObject *>(keys)));
    giveRole(widget, role);
}

} // namespace Accessibility

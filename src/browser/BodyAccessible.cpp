#include "browser/BodyAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Where the body marks the controls it describes itself.
constexpr char KeyProperty[] = "brindlemarButtonKey";
constexpr char NamedBoxProperty[] = "brindlemarNamedBox";

// A picture button: its name, its key, and a press that clicks it.
class PictureButton final : public QAccessibleWidget
{
public:
    explicit PictureButton(QToolButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Accelerator)
            return key().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList {pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {key().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    QToolButton *button() const { return static_cast<QToolButton *>(widget()); }
    QKeySequence key() const { return widget()->property(KeyProperty).value<QKeySequence>(); }
};

// An editable drop-down list told by its own name, with its list and its
// edit field as its two children, as Qt has them.
class NamedBox final : public QAccessibleWidget
{
public:
    explicit NamedBox(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QObject *> parts = children();
        return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index])
                                                  : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(children().indexOf(child->object())) : -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        state.expanded = box()->view() && box()->view()->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList {showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == showMenuAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
    QList<QObject *> children() const
    {
        QList<QObject *> parts;
        if (box()->view())
            parts.append(box()->view());
        if (box()->lineEdit())
            parts.append(box()->lineEdit());
        return parts;
    }
};

// A flat picture button shows nothing of the keyboard's focus; while it has
// it, the button stands raised, as under the mouse.
class FocusRaises final : public QObject
{
public:
    explicit FocusRaises(QToolButton *button)
        : QObject(button)
        , m_button(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A button on its way out is a plain QWidget by now: left alone.
        if (watched == m_button && qobject_cast<QToolButton *>(watched)) {
            if (event->type() == QEvent::FocusIn)
                m_button->setAutoRaise(static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason);
            else if (event->type() == QEvent::FocusOut)
                m_button->setAutoRaise(true);
        }
        return false;
    }

private:
    QToolButton *m_button;
};

QAccessibleInterface *bodyControls(const QString &, QObject *object)
{
    if (auto *button = qobject_cast<QToolButton *>(object); button && button->property(KeyProperty).isValid())
        return new PictureButton(button);
    if (auto *box = qobject_cast<QComboBox *>(object); box && box->property(NamedBoxProperty).toBool())
        return new NamedBox(box);
    return nullptr;
}

// Marks `widget` as described here. A description Qt may already have made
// of it goes, so that the next one asked for is this one.
void describeHere(QWidget *widget, const char *property, const QVariant &value)
{
    static const bool installed = [] {
        QAccessible::installFactory(bodyControls);
        return true;
    }();
    Q_UNUSED(installed)
    widget->setProperty(property, value);
    if (QAccessibleInterface *told = QAccessible::queryAccessibleInterface(widget);
        told && !dynamic_cast<PictureButton *>(told) && !dynamic_cast<NamedBox *>(told))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(told));
}

} // namespace

namespace BodyAccessible {

void describePictureButton(QToolButton *button, const QString &name, const QKeySequence &key)
{
    button->setAccessibleName(name);
    describeHere(button, KeyProperty, QVariant::fromValue(key));
    new FocusRaises(button);
}

void nameEditableBox(QComboBox *box, const QString &name)
{
    box->setAccessibleName(name);
    if (QLineEdit *edit = box->lineEdit())
        edit->setAccessibleName(name);
    describeHere(box, NamedBoxProperty, true);
}

} // namespace BodyAccessible

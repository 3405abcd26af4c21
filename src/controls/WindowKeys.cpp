#include "controls/WindowKeys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

class EscapeCloses final : public QObject
{
public:
    explicit EscapeCloses(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the key that no control of the window took reaches it.
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                m_window->close();
                return true;
            }
        }
        return false;
    }

private:
    QWidget *m_window;
};

bool isTextField(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object)
        || qobject_cast<const QTextEdit *>(object) || qobject_cast<const QAbstractSpinBox *>(object);
}

// Alt with a letter reaches a field only when no menu, button or shortcut
// took it. Ctrl+Alt stays typing: some keyboards make characters with it.
class AltLetters final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !isTextField(watched))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        return held == Qt::AltModifier && !key->text().isEmpty() && key->text().front().isPrint();
    }
};

} // namespace

namespace WindowKeys {

void closeOnEscape(QWidget *window)
{
    new EscapeCloses(window);
}

void keepAltLettersOutOfFields()
{
    static QPointer<AltLetters> guard;
    if (guard || !qApp)
        return;
    guard = new AltLetters(qApp);
    qApp->installEventFilter(guard);
}

} // namespace WindowKeys

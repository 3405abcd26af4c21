#include "browser/BodyKeys.h"

#include "browser/BrowserBody.h"
#include "browser/FindBar.h"
#include "platform/web/WebView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

#include <initializer_list>

namespace BodyKeys {

QKeySequence findKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_F);
}

const std::array<QKeySequence, 5> &pictureButtonKeys()
{
    static const std::array<QKeySequence, 5> keys {
        QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::ALT | Qt::Key_Right),
        QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_D)};
    return keys;
}

void install(BrowserBody *body, bool withFindKey)
{
    const auto keys = [body](std::initializer_list<QKeySequence> sequences, auto command) {
        for (const QKeySequence &sequence : sequences) {
            // Only while the focus is in this body: the four review panes,
            // and the children of the MDI frame, each keep their own.
            auto *shortcut = new QShortcut(sequence, body);
            shortcut->setContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(shortcut, &QShortcut::activated, body, [shortcut, sequence, command] {
                // A list open over the body (a page's own drop-down list)
                // takes its keys: Esc closes it and stops nothing. The key
                // goes to it as though this shortcut were not there.
                if (QWidget *popup = QApplication::activePopupWidget()) {
                    QWidget *target = popup->focusWidget() ? popup->focusWidget() : popup;
                    QKeyEvent press(QEvent::KeyPress, sequence[0].key(), sequence[0].keyboardModifiers());
                    shortcut->setEnabled(false);
                    QApplication::sendEvent(target, &press);
                    shortcut->setEnabled(true);
                    return;
                }
                command();
            });
        }
    };
    const std::array<QKeySequence, 5> &buttons = pictureButtonKeys();
    keys({buttons[0]}, [body] { body->view()->goBack(); });
    keys({buttons[1]}, [body] { body->view()->goForward(); });
    keys({buttons[2]}, [body] { body->escape(); });
    keys({buttons[3], QKeySequence(Qt::CTRL | Qt::Key_R)}, [body] { body->view()->refresh(); });
    keys({buttons[4]}, [body] { body->addBookmark(); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_L), QKeySequence(Qt::ALT | Qt::Key_D),
          QKeySequence(Qt::Key_F6)},
         [body] { body->focusAddressBox(); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [body] { body->zoomBy(1); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [body] { body->zoomBy(-1); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [body] { body->zoomToNormal(); });
    keys({QKeySequence(Qt::Key_F3)}, [body] { body->findAgain(false); });
    keys({QKeySequence(Qt::SHIFT | Qt::Key_F3)}, [body] { body->findAgain(true); });
    if (withFindKey)
        keys({findKey()}, [body] { body->openFind(); });
}

} // namespace BodyKeys

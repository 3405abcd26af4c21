/*
 * Builds one icon from three picture sizes and hands it to the window and, on request, to its
 * topmost parent and the application.
 */
#include "controls/WindowIcon.h"

#include "controls/SharedPicture.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

void applyWindowIcon(QWidget *window, const QString &resourceName, bool withOwner)
{
    if (!window || resourceName.isEmpty())
        return;

    QIcon icon;
    for (const int size : {16, 32, 48}) {
        const QPixmap picture = sharedPicture(QStringLiteral(":/icons/%1-%2.png").arg(resourceName).arg(size));
        // Leaving here, before the first setWindowIcon, is what keeps a partly found icon from
        // being applied.
        if (picture.isNull())
            return;
        icon.addPixmap(picture);
    }

    window->setWindowIcon(icon);
    if (!withOwner)
        return;
    QWidget *owner = window;
    while (owner->parentWidget())
        owner = owner->parentWidget();
    if (owner != window)
        owner->setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

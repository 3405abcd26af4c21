/*
 * Wraps the application's style so that the extension arrow comes from bundled PNG files loaded
 * through sharedPicture(). Once install() has put the wrapper in place, standardIcon() catches the
 * two arrow requests and has extensionArrow() build the icon. Other icons, and an arrow without
 * pictures, are left to the wrapped style.
 */
#include "controls/PictureStyle.h"

#include "controls/SharedPicture.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace {

const QLatin1String PictureFolder(":/qt-project.org/styles/commonstyle/images");

bool isRightToLeft(const QStyleOption *option, const QWidget *widget)
{
    if (option)
        return option->direction == Qt::RightToLeft;
    if (widget)
        return widget->layoutDirection() == Qt::RightToLeft;
    return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

} // namespace

PictureStyle::PictureStyle(QStyle *base)
    : QProxyStyle(base)
{
}

QIcon PictureStyle::extensionArrow(const QString &kind)
{
    // "toolbar-ext-h-16.png": the kind, then the size in pixels.
    const QString prefix = QStringLiteral("toolbar-ext-%1-").arg(kind);
    QList<std::pair<int, QString>> sized;
    const QDir folder {QString(PictureFolder)};
    for (const QString &name : folder.entryList({prefix + QLatin1String("*.png")}, QDir::Files)) {
        bool whole = false;
        // Dropping the four characters of ".png" leaves the size, so "toolbar-ext-h-16.png" gives
        // 16. The pattern for "h" would also match "toolbar-ext-h-rtl-16.png", but "rtl-16" is no
        // number and is skipped.
        const int size = name.mid(prefix.size()).chopped(4).toInt(&whole);
        if (whole && size > 0)
            sized.append({size, folder.filePath(name)});
    }
    // Sorts by number; by name, 16 would come before 8.
    std::sort(sized.begin(), sized.end());
    QIcon icon;
    for (const auto &[size, path] : std::as_const(sized)) {
        const QPixmap picture = sharedPicture(path);
        if (!picture.isNull())
            icon.addPixmap(picture);
    }
    return icon;
}

QIcon PictureStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton
        || standardIcon == SP_ToolBarVerticalExtensionButton) {
        const QString kind = standardIcon == SP_ToolBarVerticalExtensionButton
            ? QStringLiteral("v")
            : isRightToLeft(option, widget) ? QStringLiteral("h-rtl") : QStringLiteral("h");
        const QIcon arrow = extensionArrow(kind);
        if (!arrow.isNull())
            return arrow;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

void PictureStyle::install()
{
    QStyle *current = QApplication::style();
    // A style that is already a proxy is kept, so a second call does not wrap twice.
    if (!current || qobject_cast<QProxyStyle *>(current))
        return;
    const QString name = current->name();
    if (name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0
        && name.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0)
        return;
    // A new instance of the same style is wrapped, not the one in use; if the factory yields none,
    // the current style stays.
    if (QStyle *base = QStyleFactory::create(name))
        QApplication::setStyle(new PictureStyle(base));
}

#pragma once

#include <QIcon>
#include <QProxyStyle>

// The application's style as it stands, with one change: the arrow a menu
// bar or toolbar shows when its items do not fit is read from the style's
// bundled PNG files in the format they are. Qt's built-in styles read those
// files through an image reader left to find the format itself, which
// loads every picture plugin of the system and asks each one; every main
// window's menu bar asks for the arrow as it is made, so the first window
// of a run would load a dozen libraries (and keep their memory) for it.
class PictureStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    // Wraps base (the style takes it over).
    explicit PictureStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // The arrow's pictures, largest last: "h" (horizontal bar, left to
    // right), "h-rtl" (right to left) or "v" (vertical). Empty where the
    // style has none bundled.
    static QIcon extensionArrow(const QString &kind);

    // Puts the application's style, whatever it is, inside a PictureStyle;
    // only the built-in styles that take the arrow from those files are
    // wrapped, another style keeps its own arrow and is left alone.
    static void install();
};

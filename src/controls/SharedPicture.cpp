#include "controls/SharedPicture.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>

QPixmap sharedPicture(const QString &path)
{
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    // Read in the format the file's suffix names, with no guessing: to guess,
    // or even to check a named format, the image reader loads every picture
    // plugin of the system and asks each one.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return picture;
    picture = QPixmap::fromImage(image);
    QPixmapCache::insert(path, picture);
    return picture;
}

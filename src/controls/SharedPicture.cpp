#include "controls/SharedPicture.h"

#include <QPixmapCache>

QPixmap sharedPicture(const QString &path)
{
    QPixmap picture;
    if (QPixmapCache::find(path, &picture))
        return picture;
    if (picture.load(path))
        QPixmapCache::insert(path, picture);
    return picture;
}

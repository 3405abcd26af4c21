#pragma once

#include <QPixmap>
#include <QString>

// A bundled picture, decoded once a run: every window that shows it (the
// window icon, the toolbar pictures) shares the same pixels through Qt's
// pixmap cache instead of decoding the file again. A path that names no
// picture gives a null pixmap.
QPixmap sharedPicture(const QString &path);

#pragma once

// The pictures the drawing tool makes, by the window that shows them.

class QPainter;

// Window and desktop icons.
void programIcon(QPainter &p, int size);
void makerIcon(QPainter &p, int size);
void wrenIcon(QPainter &p, int size);

// The browser toolbar, the MDI frame's toolbar, the header and bullet.
void backPicture(QPainter &p, int size);
void forwardPicture(QPainter &p, int size);
void stopPicture(QPainter &p, int size);
void refreshPicture(QPainter &p, int size);
void bookmarkPicture(QPainter &p, int size);
void headerPicture(QPainter &p, int size);
void bulletPicture(QPainter &p, int size);
void mdiNewPicture(QPainter &p, int size);
void mdiFavoritesPicture(QPainter &p, int size);
void mdiPrintPicture(QPainter &p, int size);
void mdiSavePicture(QPainter &p, int size);
void mdiSettingsPicture(QPainter &p, int size);
void mdiHistoryPicture(QPainter &p, int size);
void mdiPopupPicture(QPainter &p, int size);
void mdiZoomPicture(QPainter &p, int size);
void mdiSortPicture(QPainter &p, int size);

// The about and old credit windows' pictures, program icon included.
bool drawAboutPictures();

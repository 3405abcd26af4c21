#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture as GIF file bytes: its colours reduced to a 256-colour
// palette. Empty, with the reason in `error`, when it cannot be encoded.
QByteArray encodeGif(const QImage &picture, QString *error);

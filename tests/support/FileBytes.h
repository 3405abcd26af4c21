#pragma once

#include <QByteArray>
#include <QString>

// Reads the whole file; a file that cannot be read gives a marker text, so
// that a missing file never passes for an empty one.
QByteArray readBytes(const QString &path);

// Replaces the file's content; a failed open or short write fails the test.
void writeBytes(const QString &path, const QByteArray &bytes);

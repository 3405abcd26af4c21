#pragma once

// What every picture of the drawing tool shares: the folder it writes to,
// the saving of one picture, and the grounds and fills several use.

#include <QColor>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;
class QPainterPath;

using Draw = std::function<void(QPainter &, int size)>;
using DrawSized = std::function<void(QPainter &, QSize)>;

void setOutputFolder(const QString &folder);
// Draws a square picture of `size` pixels and writes it as PNG under the
// output folder; says on stderr what could not be written.
bool save(const QString &relative, int size, const Draw &draw);
bool saveSized(const QString &relative, QSize size, const DrawSized &draw);

// A tile with rounded corners and a soft top light, the ground of the icons.
void tile(QPainter &p, int size, QColor top, QColor bottom, QColor rim);
// Toolbar pictures: one outline colour, a gradient fill, drawn on a grid of
// 16 units so the 32-pixel pictures are the 16-pixel ones in finer detail.
void fillOutlined(QPainter &p, const QPainterPath &path, QColor light, QColor dark, QColor line,
                  int size);

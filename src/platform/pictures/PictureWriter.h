#pragma once

#include <QImage>
#include <QString>

#include <functional>

// Saving a picture in the format an extension names. The extension is
// matched exactly: ".jpg", ".png", ".gif", ".tiff" and ".bmp" are known;
// anything else (".PNG", ".jpeg") writes nothing.
namespace PictureWriter {

enum class Format { None, Jpeg, Png, Gif, Tiff, Bmp };

Format formatForExtension(const QString &extension);

// The TIFF encoder's compression codes the callers pass (2 LZW, 6 none);
// other codes write uncompressed.
inline constexpr int CompressionLzw = 2;
inline constexpr int CompressionNone = 6;

struct Outcome {
    bool written = false;
    // Why nothing was written, in words the user can be shown.
    QString reason;
    // The file written.
    QString path;

    explicit operator bool() const { return written; }
};

// Writes `picture` to `path` in the format `extension` names: JPEG at
// `quality` (0 to 100), TIFF with `compression` and `colourDepth` (bits per
// pixel: 1, 8, 24 or 32; others write 24). The file appears whole or not at
// all: a failed write leaves whatever was at `path` before. Nothing is
// written through a link, in place of the file or of its folder.
Outcome savePicture(const QImage &picture, const QString &path, const QString &extension,
                    int quality, int colourDepth, int compression);

// The same into `folder`, as a new file under the first of the names
// `nameFor(1)`, `nameFor(2)`, ... that nothing there holds (an empty name
// ends the choice). The name is taken in the step that finds it free, so two
// writers never share one, and nothing is ever replaced.
Outcome savePictureAsNew(const QImage &picture, const QString &folder,
                         const std::function<QString(int)> &nameFor, const QString &extension,
                         int quality, int colourDepth, int compression);

} // namespace PictureWriter

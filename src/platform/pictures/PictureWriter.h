#pragma once

#include <QImage>
#include <QString>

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

    explicit operator bool() const { return written; }
};

// Writes `picture` to `path` in the format `extension` names: JPEG at
// `quality` (0 to 100), TIFF with `compression` and `colourDepth` (bits per
// pixel: 1, 8, 24 or 32; others write 24). The file appears whole or not at
// all: a failed write leaves whatever was at `path` before.
Outcome savePicture(const QImage &picture, const QString &path, const QString &extension,
                    int quality, int colourDepth, int compression);

} // namespace PictureWriter

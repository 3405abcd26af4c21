/*
 * Encodes a picture as a single-image GIF in memory. The pixels are split into red, green and blue
 * planes, which giflib reduces to a palette and one index per pixel. Screen descriptor, image
 * descriptor and rows are then written in that order, and a callback appends giflib's output to
 * the byte array returned.
 */
#include "platform/pictures/GifEncoder.h"

#include <gif_lib.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// GIF sizes are 16-bit.
constexpr int LargestSide = 65535;
constexpr int PaletteSize = 256;

// giflib takes a return value other than `length` as a write error. UserData is the array given to
// EGifOpen, which must outlive the encoder.
int appendBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

QString libraryError(int code)
{
    const char *text = GifErrorString(code);
    return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

struct MapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

} // namespace

QByteArray encodeGif(const QImage &picture, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QByteArray();
    };
    if (picture.isNull())
        return fail(QStringLiteral("there is no picture"));
    if (picture.width() > LargestSide || picture.height() > LargestSide)
        return fail(QStringLiteral("the picture is too large for a GIF file"));

    // Three bytes per pixel, without alpha. Rows are padded to four bytes (5 pixels take 16, not
    // 15), hence the access by scan line.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const auto width = unsigned(rgb.width());
    const auto height = unsigned(rgb.height());
    const std::size_t pixels = std::size_t(width) * height;
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
    for (unsigned y = 0; y < height; ++y) {
        const uchar *line = rgb.constScanLine(int(y));
        for (unsigned x = 0; x < width; ++x) {
            const std::size_t at = std::size_t(y) * width + x;
            red[at] = line[3 * x];
            green[at] = line[3 * x + 1];
            blue[at] = line[3 * x + 2];
        }
    }

    std::array<GifColorType, PaletteSize> palette {};
    // giflib overwrites this with the number of colours it made. The map below still takes all 256
    // entries, as its size must be a power of two; unused ones stay black.
    int paletteSize = PaletteSize;
    if (GifQuantizeBuffer(width, height, &paletteSize, red.data(), green.data(), blue.data(),
                          indices.data(), palette.data())
        != GIF_OK)
        return fail(QStringLiteral("its colours could not be reduced to a palette"));
    const std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(PaletteSize, palette.data()));
    if (!map)
        return fail(QStringLiteral("out of memory"));

    QByteArray bytes;
    int code = 0;
    GifFileType *gif = EGifOpen(&bytes, appendBytes, &code);
    if (!gif)
        return fail(libraryError(code));
    bool ok = EGifPutScreenDesc(gif, int(width), int(height), 8, 0, map.get()) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, int(width), int(height), false, nullptr) == GIF_OK;
    for (unsigned y = 0; ok && y < height; ++y)
        ok = EGifPutLine(gif, indices.data() + std::size_t(y) * width, int(width)) == GIF_OK;
    // Read before closing, which frees `gif`. An earlier failure keeps this code, so that the
    // result of closing does not hide the first cause.
    const int lastError = gif->Error;
    // Closing writes the trailer and frees the encoder either way.
    if (EGifCloseFile(gif, &code) != GIF_OK && ok) {
        ok = false;
    } else if (!ok) {
        code = lastError;
    }
    if (!ok)
        return fail(libraryError(code));
    return bytes;
}

/*
 * Saves a picture in the format its extension selects from a fixed table. The extension, the
 * picture and the needed Qt plugin are checked before anything is opened. The encoded bytes then
 * go to a QSaveFile, which holds them in a temporary file and gives them the real name at commit,
 * so an error on the way leaves the old file alone.
 */
#include "platform/pictures/PictureWriter.h"

#include "platform/pictures/GifEncoder.h"

#include <QImageWriter>
#include <QSaveFile>

namespace PictureWriter {

namespace {

struct Entry {
    const char *extension;
    Format format;
    const char *qtFormat; // the image plugin that writes it; none for GIF
};

constexpr Entry Table[] = {
    {".jpg", Format::Jpeg, "jpeg"}, {".png", Format::Png, "png"}, {".gif", Format::Gif, nullptr},
    {".tiff", Format::Tiff, "tiff"}, {".bmp", Format::Bmp, "bmp"},
};

// The comparison is case-sensitive. The pointer leads into the static table, so it stays valid; it
// is null for an unknown extension.
const Entry *entryFor(const QString &extension)
{
    for (const Entry &entry : Table) {
        if (extension == QLatin1String(entry.extension))
            return &entry;
    }
    return nullptr;
}

// TIFF keeps the depth asked for where Qt's TIFF plugin can write it.
QImage atDepth(const QImage &picture, int colourDepth)
{
    // 1 and 8 bits reduce the colours and 32 keeps alpha; 24 and unlisted depths such as 16 end as
    // RGB888.
    switch (colourDepth) {
    case 1: return picture.convertToFormat(QImage::Format_Mono);
    case 8: return picture.convertToFormat(QImage::Format_Indexed8);
    case 32: return picture.convertToFormat(QImage::Format_ARGB32);
    default: return picture.convertToFormat(QImage::Format_RGB888);
    }
}

Outcome failed(const QString &reason)
{
    return {false, reason};
}

// Writes the bytes a format's encoder makes into `file`; the caller commits.
QString encodeInto(QSaveFile &file, const Entry &entry, const QImage &picture, int quality,
                   int colourDepth, int compression)
{
    // GIF bypasses QImageWriter: the whole file is built in memory first, and an empty array
    // signals failure. A short write counts as an error too.
    if (entry.format == Format::Gif) {
        QString error;
        const QByteArray bytes = encodeGif(picture, &error);
        if (bytes.isEmpty())
            return error;
        return file.write(bytes) == bytes.size() ? QString() : file.errorString();
    }
    QImageWriter writer(&file, entry.qtFormat);
    QImage image = picture;
    if (entry.format == Format::Jpeg) {
        // 150 becomes 100 and -5 becomes 0; unbounded, -1 would ask Qt for its default quality.
        writer.setQuality(qBound(0, quality, 100));
    } else if (entry.format == Format::Tiff) {
        // Qt's TIFF plugin counts 0 as none and 1 as LZW.
        writer.setCompression(compression == CompressionLzw ? 1 : 0);
        image = atDepth(picture, colourDepth);
    }
    return writer.write(image) ? QString() : writer.errorString();
}

} // namespace

Format formatForExtension(const QString &extension)
{
    const Entry *entry = entryFor(extension);
    return entry ? entry->format : Format::None;
}

Outcome savePicture(const QImage &picture, const QString &path, const QString &extension,
                    int quality, int colourDepth, int compression)
{
    const Entry *entry = entryFor(extension);
    if (!entry)
        return failed(QStringLiteral("pictures are not saved as \"%1\"").arg(extension));
    if (picture.isNull())
        return failed(QStringLiteral("there is no picture"));
    // GIF has no `qtFormat` and skips this test. Plugins are found at run time, so a format in the
    // table may still lack a writer.
    if (entry->qtFormat && !QImageWriter::supportedImageFormats().contains(entry->qtFormat))
        return failed(QStringLiteral("this system cannot write %1 pictures")
                          .arg(QString::fromLatin1(entry->qtFormat).toUpper()));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    const QString error = encodeInto(file, *entry, picture, quality, colourDepth, compression);
    if (!error.isEmpty()) {
        // After this nothing can be committed, and the temporary file is dropped.
        file.cancelWriting();
        return failed(error);
    }
    // A failed flush of what is still buffered (a full disk) would still commit.
    if (!file.flush() || !file.commit())
        return failed(file.errorString());
    return {true, {}};
}

} // namespace PictureWriter

#include "platform/pictures/PictureWriter.h"

#include "platform/pictures/FolderFile.h"
#include "platform/pictures/GifEncoder.h"

#include <QFileInfo>
#include <QImageWriter>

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
    switch (colourDepth) {
    case 1: return picture.convertToFormat(QImage::Format_Mono);
    case 8: return picture.convertToFormat(QImage::Format_Indexed8);
    case 32: return picture.convertToFormat(QImage::Format_ARGB32);
    default: return picture.convertToFormat(QImage::Format_RGB888);
    }
}

Outcome failed(const QString &reason)
{
    return {false, reason, {}};
}

// Writes the bytes a format's encoder makes into `file`.
QString encodeInto(QIODevice &file, const Entry &entry, const QImage &picture, int quality,
                   int colourDepth, int compression)
{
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

namespace {

// The entry for the extension, or why the picture cannot be written in it.
const Entry *writableEntry(const QImage &picture, const QString &extension, QString *why)
{
    const Entry *entry = entryFor(extension);
    if (!entry) {
        *why = QStringLiteral("pictures are not saved as \"%1\"").arg(extension);
        return nullptr;
    }
    if (picture.isNull()) {
        *why = QStringLiteral("there is no picture");
        return nullptr;
    }
    if (entry->qtFormat && !QImageWriter::supportedImageFormats().contains(entry->qtFormat)) {
        *why = QStringLiteral("this system cannot write %1 pictures")
                   .arg(QString::fromLatin1(entry->qtFormat).toUpper());
        return nullptr;
    }
    return entry;
}

FolderFile::Fill encoder(const Entry &entry, const QImage &picture, int quality, int colourDepth,
                         int compression)
{
    return [&entry, &picture, quality, colourDepth, compression](QIODevice &file) {
        return encodeInto(file, entry, picture, quality, colourDepth, compression);
    };
}

Outcome outcomeOf(const FolderFile::Result &written)
{
    return {written.written, written.why, written.path};
}

} // namespace

Outcome savePicture(const QImage &picture, const QString &path, const QString &extension,
                    int quality, int colourDepth, int compression)
{
    QString why;
    const Entry *entry = writableEntry(picture, extension, &why);
    if (!entry)
        return failed(why);
    const QFileInfo file(path);
    const FolderFile::Fill fill = encoder(*entry, picture, quality, colourDepth, compression);
    return outcomeOf(FolderFile::replace(file.absolutePath(), file.fileName(), fill));
}

Outcome savePictureAsNew(const QImage &picture, const QString &folder,
                         const std::function<QString(int)> &nameFor, const QString &extension,
                         int quality, int colourDepth, int compression)
{
    QString why;
    const Entry *entry = writableEntry(picture, extension, &why);
    if (!entry)
        return failed(why);
    return outcomeOf(FolderFile::createNew(
        folder, nameFor, encoder(*entry, picture, quality, colourDepth, compression)));
}

} // namespace PictureWriter

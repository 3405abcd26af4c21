// Saving pictures by extension: which extensions write, in which format,
// with the quality, compression and depth they are given.
#include "platform/pictures/PictureWriter.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Four flat quarters and a gradient strip: enough colours that quality
// and compression show in the file's size.
QImage testPicture()
{
    // A new QImage of this size starts with undefined pixels, so the four 80 by 60 fills have to
    // cover all 160 by 120 of it. RGB32 carries no transparency that a format could lose.
    QImage picture(160, 120, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 80, 60, QColor(220, 30, 30));
    painter.fillRect(80, 0, 80, 60, QColor(30, 180, 30));
    painter.fillRect(0, 60, 80, 60, QColor(30, 30, 220));
    painter.fillRect(80, 60, 80, 60, Qt::white);
    // The strip fills rows 50 to 69, across the border between the upper and lower quarters. Tests
    // that compare single pixels must stay off these rows, since their colours change from column
    // to column.
    QLinearGradient gradient(0, 0, 160, 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(0, 50, 160, 20, gradient);
    return picture;
}

// Compares channel by channel and ignores alpha. A tolerance of 0 asks for the exact colour, while
// 24 lets a red of 220 come back as anything from 196 to 244.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class TestPictureWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a _data slot first and then runs the slot of the same name once for each row,
    // so the column names and types here must match the QFETCH lines there.
    void extensionChoosesFormat_data();
    void extensionChoosesFormat();
    void jpegQualityReachesEncoder();
    void tiffCompressionAndDepth_data();
    void tiffCompressionAndDepth();
    void failedWriteLeavesFileAsItWas_data();
    void failedWriteLeavesFileAsItWas();
};

void TestPictureWriter::extensionChoosesFormat_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("magic");  // empty: nothing may be written
    QTest::addColumn<QByteArray>("reader"); // the format Qt reads it back as
    QTest::addColumn<int>("tolerance");     // per channel, after the format's losses

    QTest::newRow(".jpg") << ".jpg" << QByteArray("\xFF\xD8\xFF") << QByteArray("jpeg") << 24;
    QTest::newRow(".png") << ".png" << QByteArray("\x89PNG") << QByteArray("png") << 0;
    // A GIF holds at most 256 colours, and the gradient competes with the flat quarters for them,
    // so a small shift is allowed even without lossy compression.
    QTest::newRow(".gif") << ".gif" << QByteArray("GIF8") << QByteArray("gif") << 8;
    // The length is given because the signature ends in a zero byte, at which a plain string
    // constructor would stop after three bytes.
    QTest::newRow(".tiff") << ".tiff" << QByteArray("II*\0", 4) << QByteArray("tiff") << 0;
    QTest::newRow(".bmp") << ".bmp" << QByteArray("BM") << QByteArray("bmp") << 0;
    // Near misses of the known extensions: other case, other spelling, no dot, nothing at all and
    // a trailing space. Their empty magic sends the test down the branch for refusals.
    for (const char *unknown : {".PNG", ".JPG", ".jpeg", ".tif", "jpg", "", ".png "})
        QTest::newRow(qPrintable(QStringLiteral("unknown '%1'").arg(QLatin1String(unknown))))
            << unknown << QByteArray() << QByteArray() << 0;
}

// The extension alone picks the format, exactly as written; the file's own
// name does not.
void TestPictureWriter::extensionChoosesFormat()
{
    QFETCH(QString, extension);
    QFETCH(QByteArray, magic);
    QFETCH(QByteArray, reader);
    QFETCH(int, tolerance);

    QTemporaryDir dir;
    // The suffix names no picture format, so QImageReader has to recognise the file by its
    // content.
    const QString path = dir.filePath(QStringLiteral("picture.out"));
    const QImage picture = testPicture();
    // Quality, depth and compression stay the same for all rows, which leaves the extension as the
    // only thing that varies.
    const PictureWriter::Outcome outcome =
        PictureWriter::savePicture(picture, path, extension, 100, 24, PictureWriter::CompressionNone);

    // A refusal must give a reason and create no file, and formatForExtension has to agree with
    // savePicture. The return keeps the reading checks below from running on a file that is not
    // there.
    if (magic.isEmpty()) {
        QVERIFY(!outcome);
        QVERIFY(!outcome.reason.isEmpty());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(PictureWriter::formatForExtension(extension), PictureWriter::Format::None);
        return;
    }
    QVERIFY2(outcome, qPrintable(outcome.reason));
    QVERIFY(outcome.reason.isEmpty());
    QVERIFY(readBytes(path).startsWith(magic));
    QImageReader read(path);
    QCOMPARE(read.format(), reader);
    const QImage back = read.read();
    QCOMPARE(back.size(), picture.size());
    // One point in each quarter, in rows 10 and 110, well away from the gradient and from the
    // borders where lossy formats blur colours into each other.
    for (const QPoint at : {QPoint(10, 10), QPoint(150, 10), QPoint(10, 110), QPoint(150, 110)})
        QVERIFY2(near(back.pixel(at), picture.pixel(at), tolerance),
                 qPrintable(QStringLiteral("%1,%2: %3 for %4").arg(at.x()).arg(at.y())
                                .arg(back.pixel(at), 0, 16).arg(picture.pixel(at), 0, 16)));
}

// The same picture is saved at two qualities and only the sizes are compared. If the quality were
// ignored, both files would be equally large and the factor of two would not be reached.
void TestPictureWriter::jpegQualityReachesEncoder()
{
    QTemporaryDir dir;
    const QImage picture = testPicture();
    const auto sizeAt = [&dir, &picture](int quality) {
        const QString path = dir.filePath(QStringLiteral("q%1.jpg").arg(quality));
        // The outcome is not looked at here: a file that was never written has size 0, which the
        // check on the rough size catches.
        PictureWriter::savePicture(picture, path, QStringLiteral(".jpg"), quality, 24,
                                   PictureWriter::CompressionNone);
        return QFileInfo(path).size();
    };
    const qint64 rough = sizeAt(10);
    const qint64 finest = sizeAt(100);
    QVERIFY(rough > 0);
    QVERIFY2(finest > 2 * rough, qPrintable(QStringLiteral("%1 vs %2").arg(finest).arg(rough)));
}

// The depth asked of the writer and the depth of the QImage read back are separate columns,
// because they need not be equal.
void TestPictureWriter::tiffCompressionAndDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("readDepth");
    QTest::newRow("24 bits") << 24 << 32; // Qt reads RGB back as 32-bit pixels
    QTest::newRow("32 bits") << 32 << 32;
    QTest::newRow("8 bits") << 8 << 8;
    QTest::newRow("1 bit") << 1 << 1;
}

void TestPictureWriter::tiffCompressionAndDepth()
{
    QFETCH(int, depth);
    QFETCH(int, readDepth);

    QTemporaryDir dir;
    const QImage picture = testPicture();
    const QString plain = dir.filePath(QStringLiteral("plain.tiff"));
    const QString packed = dir.filePath(QStringLiteral("packed.tiff"));
    QVERIFY(PictureWriter::savePicture(picture, plain, QStringLiteral(".tiff"), 100, depth,
                                       PictureWriter::CompressionNone));
    QVERIFY(PictureWriter::savePicture(picture, packed, QStringLiteral(".tiff"), 100, depth,
                                       PictureWriter::CompressionLzw));
    // Both files hold the same picture at the same depth, so a smaller packed file shows that the
    // compression choice reached the encoder. The depths are then compared to show that packing
    // does not change the pixel format.
    QVERIFY(QFileInfo(packed).size() < QFileInfo(plain).size());
    QCOMPARE(QImage(plain).depth(), readDepth);
    QCOMPARE(QImage(packed).depth(), readDepth);
}

void TestPictureWriter::failedWriteLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("nullPicture");
    QTest::addColumn<bool>("fullDisk");

    QTest::newRow("unknown extension") << "old.png" << ".PNG" << false << false;
    QTest::newRow("no picture") << "old.png" << ".png" << true << false;
    QTest::newRow("folder missing") << "missing/old.png" << ".png" << false << false;
    // The test creates this folder itself, so the target exists but cannot be replaced by a file.
    QTest::newRow("a folder in the way") << "folder" << ".gif" << false << false;
    // Small pictures stay in the writer's buffer until the end.
    QTest::newRow("full disk, png") << "old.png" << ".png" << false << true;
    // The target stays old.png while the extension asks for another format, so each of the full
    // disk rows puts the same earlier file at risk.
    QTest::newRow("full disk, jpg") << "old.png" << ".jpg" << false << true;
    QTest::newRow("full disk, gif") << "old.png" << ".gif" << false << true;
}

void TestPictureWriter::failedWriteLeavesFileAsItWas()
{
    QFETCH(QString, target);
    QFETCH(QString, extension);
    QFETCH(bool, nullPicture);
    QFETCH(bool, fullDisk);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString old = dir.filePath(QStringLiteral("old.png"));
    writeBytes(old, "earlier picture");

    const QString path = dir.filePath(target);
    // An optional lets the limit exist for some rows only and end before this function does. It is
    // set after the earlier picture is written, so the set-up is not subject to it.
    std::optional<FileSizeLimit> limit;
    if (fullDisk)
        limit.emplace(16);
    const PictureWriter::Outcome outcome = PictureWriter::savePicture(
        nullPicture ? QImage() : testPicture(), path, extension, 100, 24,
        PictureWriter::CompressionNone);
    limit.reset();
    QVERIFY(!outcome);
    QVERIFY(!outcome.reason.isEmpty());
    QCOMPARE(readBytes(old), QByteArray("earlier picture"));
    // The listing is sorted by name and must hold just the two entries made above. A visible
    // partial file, or a newly created "missing" folder, would show up as an extra one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("folder"), QStringLiteral("old.png")}));
}

// A QCoreApplication is enough, since only fills are painted on a QImage and no text or pixmap is
// involved.
QTEST_GUILESS_MAIN(TestPictureWriter)
#include "tst_picturewriter.moc"

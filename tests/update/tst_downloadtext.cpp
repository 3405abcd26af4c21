/*
 * Pins the exact wording of the downloader's texts: sizes, percentages, the progress line and the
 * warning for a failed start. The tests share no state; each row is one call compared with one
 * result. The C locale is passed where the text must be fixed, and German where the decimal sign
 * has to follow the locale.
 */
#include "update/DownloadText.h"

#include <QtTest>

// The downloader's texts.
class TestDownloadText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeTextsAtEachThreshold_data();
    void sizeTextsAtEachThreshold();
    void sizesUseTheLocalesDecimalSign();
    void percentagesRoundHalvesToEven_data();
    void percentagesRoundHalvesToEven();
    void progressTextIsExact();
    void beginDownloadWarningIsExact();
};

void TestDownloadText::sizeTextsAtEachThreshold_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 Bytes";
    QTest::newRow("1023") << qint64(1023) << "1023 Bytes";
    QTest::newRow("1024") << qint64(1024) << "1.00 KB";
    QTest::newRow("1536") << qint64(1536) << "1.50 KB";
    // The unit is chosen before rounding: 1048575 bytes are still below a MB, and 1023.999 KB
    // rounds up to 1024.00.
    QTest::newRow("just below a MB") << qint64(1048575) << "1024.00 KB";
    QTest::newRow("2^20") << qint64(1048576) << "1.00 MB";
    QTest::newRow("2^30") << qint64(1073741824) << "1.00 GB";
    QTest::newRow("past 2 GB") << qint64(2147483648) << "2.00 GB";
    QTest::newRow("5 GB and a half") << qint64(5905580032) << "5.50 GB";
    // GB is the largest unit. The cast comes before the shift because 2048 << 30 does not fit an
    // int.
    QTest::newRow("past a TB, no grouping") << (qint64(2048) << 30) << "2048.00 GB";
    // A negative count is shown as nothing received instead of as a negative size.
    QTest::newRow("below zero") << qint64(-1) << "0 Bytes";
}

void TestDownloadText::sizeTextsAtEachThreshold()
{
    QFETCH(qint64, count);
    QFETCH(QString, text);
    QCOMPARE(sizeText(count, QLocale::c()), text);
}

void TestDownloadText::sizesUseTheLocalesDecimalSign()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(sizeText(1536, german), QStringLiteral("1,50 KB"));
    QCOMPARE(sizeText(qint64(2048) << 30, german), QStringLiteral("2048,00 GB"));
}

void TestDownloadText::percentagesRoundHalvesToEven_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("percent");
    // A tie goes to the even neighbour, so 12.5 falls to 12 while 37.5 rises to 38.
    QTest::newRow("1 of 8: 12.5 to 12") << qint64(1) << qint64(8) << 12;
    QTest::newRow("3 of 8: 37.5 to 38") << qint64(3) << qint64(8) << 38;
    QTest::newRow("1 of 3") << qint64(1) << qint64(3) << 33;
    QTest::newRow("2 of 3") << qint64(2) << qint64(3) << 67;
    QTest::newRow("all") << qint64(8) << qint64(8) << 100;
    // The same 3 of 8 with counts too large for an int, which fails if the ratio is computed in a
    // narrower type.
    QTest::newRow("3 GB of 8 GB") << (qint64(3) << 30) << (qint64(8) << 30) << 38;
    QTest::newRow("half of 4 GB") << (qint64(1) << 31) << (qint64(1) << 32) << 50;
}

void TestDownloadText::percentagesRoundHalvesToEven()
{
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(int, percent);
    QCOMPARE(progressPercent(received, total), percent);
}

void TestDownloadText::progressTextIsExact()
{
    QCOMPARE(progressText(524288, 2097152, QLocale::c()),
             QStringLiteral(" FileSize : 512.00 KB to 2.00 MB with progress , 25% complete."));
    QCOMPARE(progressText(qint64(3) << 30, qint64(4) << 30, QLocale::c()),
             QStringLiteral(" FileSize : 3.00 GB to 4.00 GB with progress , 75% complete."));
    // A server that announces no size gives no progress text.
    QCOMPARE(progressText(500, 0, QLocale::c()), std::nullopt);
    // Qt reports an unknown total as -1, so that has to be treated like zero; neither can give a
    // percentage.
    QCOMPARE(progressText(500, -1, QLocale::c()), std::nullopt);
}

void TestDownloadText::beginDownloadWarningIsExact()
{
    QCOMPARE(beginDownloadWarning(301, QStringLiteral("No way there.")),
             QStringLiteral("301:Error in call to BeginDownload().\r\n\r\nError Description: No way there."));
}

QTEST_GUILESS_MAIN(TestDownloadText)
#include "tst_downloadtext.moc"

#pragma once

#include <QLocale>
#include <QString>

#include <optional>

// The texts of the downloader: sizes, progress and the warning of a download
// that could not start. Counts are 64-bit, so sizes past 2 GB read right.

// "1023 Bytes", "1.50 KB", "2.00 MB", "3.25 GB": two decimals in `locale`'s
// form, no grouping; "0 Bytes" for a count below zero.
QString sizeText(qint64 count, const QLocale &locale = QLocale());

// The whole percentage of `received` out of `total` (above 0), a half
// going to the even neighbour: 1 of 8 is 12, 3 of 8 is 38.
int progressPercent(qint64 received, qint64 total);

// " FileSize : 512.00 KB to 2.00 MB with progress , 25% complete."; none
// while the total is not known (0 or below).
std::optional<QString> progressText(qint64 received, qint64 total,
                                    const QLocale &locale = QLocale());

// The "Warning" message of a download that could not start.
QString beginDownloadWarning(int errorNumber, const QString &description);

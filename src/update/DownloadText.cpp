/*
 * Builds the downloader's messages from counts and the phrases in UpdateTexts. progressText()
 * joins two sizes from sizeText() with the figure from progressPercent(), and
 * downloadFailureText() words its size limit through sizeText() as well. The functions keep no
 * state.
 */
#include "update/DownloadText.h"

#include "update/UpdateTexts.h"

#include <cmath>

QString sizeText(qint64 count, const QLocale &locale)
{
    if (count < 0)
        return QLatin1String(UpdateTexts::NoBytes);
    QLocale plain = locale;
    // Set on a copy, since the caller's locale is const: 1023 KB reads "1023.00 KB" and not
    // "1,023.00 KB".
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const auto scaled = [&plain, count](int shift, const char *unit) {
        // With 1536 bytes and a shift of 10 this is 1536 / 1024, shown as "1.50".
        return plain.toString(double(count) / double(qint64(1) << shift), 'f', 2)
            + QLatin1String(unit);
    };
    // Goes from the largest unit down, so the first match wins. The unit is chosen before
    // rounding: 1048575 bytes is still below a megabyte and reads "1024.00 KB".
    if (count >= (qint64(1) << 30))
        return scaled(30, UpdateTexts::Gigabytes);
    if (count >= (qint64(1) << 20))
        return scaled(20, UpdateTexts::Megabytes);
    if (count >= 1024)
        return scaled(10, UpdateTexts::Kilobytes);
    return QString::number(count) + QLatin1String(UpdateTexts::Bytes);
}

// Works in doubles, so multiplying by 100 cannot overflow 64 bits. Nothing caps the result: 3
// received of 2 gives 150.
int progressPercent(qint64 received, qint64 total)
{
    // The default rounding mode sends halves to the even neighbour.
    return int(std::nearbyint(double(received) * 100.0 / double(total)));
}

std::optional<QString> progressText(qint64 received, qint64 total, const QLocale &locale)
{
    // Also keeps a zero total away from the division in progressPercent().
    if (total <= 0)
        return std::nullopt;
    return QLatin1String(UpdateTexts::ProgressStart) + sizeText(received, locale)
        + QLatin1String(UpdateTexts::ProgressTo) + sizeText(total, locale)
        + QLatin1String(UpdateTexts::ProgressWith) + QString::number(progressPercent(received, total))
        + QLatin1String(UpdateTexts::ProgressEnd);
}

QString beginDownloadWarning(int errorNumber, const QString &description)
{
    return QString::number(errorNumber) + QLatin1String(UpdateTexts::BeginDownloadFailed)
        + QStringLiteral("\r\n\r\n") + QLatin1String(UpdateTexts::ErrorDescription) + description;
}

QString downloadFailureText(Download::Failure failure, qint64 maxBytes, const QLocale &locale)
{
    using Failure = Download::Failure;
    switch (failure) {
    case Failure::RedirectRefused: return QLatin1String(UpdateTexts::RedirectRefused);
    case Failure::TooLarge:
        return QString::fromLatin1(UpdateTexts::TooLarge).arg(sizeText(maxBytes, locale));
    case Failure::Stalled: return QLatin1String(UpdateTexts::Stalled);
    case Failure::NotSaved: return QLatin1String(UpdateTexts::NotSaved);
    case Failure::NetworkError: return QLatin1String(UpdateTexts::ConnectionFailed);
    case Failure::ServerError: break;
    // The window never begins a download of such an address.
    case Failure::NotWebAddress: break;
    }
    return QLatin1String(UpdateTexts::ServerError);
}

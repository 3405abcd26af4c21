/*
 * Supplies the current time, the boot time from Linux's /proc/stat, and a compact text form of
 * either. Failures travel as an invalid QDateTime, which compactLocalTime() turns into an empty
 * string, so bootStampFromProcStat() needs no check of its own.
 */
#include "platform/desktop/Clock.h"

#include <QFile>

QDateTime QtClock::now() const
{
    return QDateTime::currentDateTime();
}

QDateTime QtClock::bootTime() const
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    return bootTimeFromProcStat(stat.readAll());
}

QDateTime bootTimeFromProcStat(const QByteArray &procStat)
{
    // The trailing space is part of the match: "btime 86400" leaves "86400", one day after the
    // epoch.
    static constexpr QByteArrayView key = "btime ";
    for (const QByteArray &line : procStat.split('\n')) {
        if (!line.startsWith(key))
            continue;
        bool ok = false;
        const qlonglong seconds = line.mid(key.size()).trimmed().toLongLong(&ok);
        // Zero or less is no boot time any kernel reports.
        if (!ok || seconds <= 0)
            return {};
        return QDateTime::fromSecsSinceEpoch(seconds);
    }
    return {};
}

QString compactLocalTime(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    // Only four-digit years fit the fourteen characters readers expect.
    if (!local.isValid() || local.date().year() < 1000 || local.date().year() > 9999)
        return {};
    return local.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString bootStampFromProcStat(const QByteArray &procStat)
{
    return compactLocalTime(bootTimeFromProcStat(procStat));
}

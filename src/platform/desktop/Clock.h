#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The time of day and the machine's start, behind a seam so tests can set
// both.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    // When the machine started; invalid when that cannot be told.
    virtual QDateTime bootTime() const = 0;
};

// The real one: the system time, and the boot time from /proc/stat.
class QtClock final : public Clock
{
public:
    QDateTime now() const override;
    QDateTime bootTime() const override;
};

// The boot time in /proc/stat's text: its "btime <seconds since the epoch>"
// line. Invalid when the line is missing or its number garbled.
QDateTime bootTimeFromProcStat(const QByteArray &procStat);
// A time as the 14-character local "yyyyMMddHHmmss"; empty for an invalid
// time or one whose year has other than four digits.
QString compactLocalTime(const QDateTime &time);
// The boot time in /proc/stat's text as compactLocalTime renders it; empty
// when the text does not tell it.
QString bootStampFromProcStat(const QByteArray &procStat);

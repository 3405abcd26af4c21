#pragma once

#include "platform/desktop/Clock.h"

// A clock that shows what the test sets. Both times start invalid, so a
// test that forgets to set one sees it.
class FakeClock final : public Clock
{
public:
    QDateTime now() const override { return current; }
    QDateTime bootTime() const override { return boot; }

    void advance(qint64 seconds) { current = current.addSecs(seconds); }

    QDateTime current;
    QDateTime boot;
};

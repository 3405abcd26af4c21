#include "platform/web/PageMemory.h"

#include <atomic>
#include <malloc.h>

namespace {
std::atomic<bool> s_starting {false};
}

PageMemory::PageMemory(QObject *parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &PageMemory::release);
    QTimer::singleShot(StartLimitMs, this, &PageMemory::endStart);
}

void PageMemory::releaseWhenQuiet()
{
    m_quiet.start();
}

void PageMemory::release()
{
    endStart();
#if defined(__GLIBC__)
    // Gives back every whole free page of every arena, not only those at
    // the top of the heap.
    malloc_trim(0);
#endif
}

void PageMemory::beginStart()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(StartBlockBytes));
    // Setting the map threshold also fixes the heap's trim threshold, which
    // the library would otherwise move with it: kept high, so that the heap
    // does not give back and take again its free end at every smaller block
    // (at twice the map threshold the start's peak was 3 MiB higher).
    mallopt(M_TRIM_THRESHOLD, int(LaterMapBytes));
    s_starting = true;
#endif
}

void PageMemory::endStart()
{
#if defined(__GLIBC__)
    if (!s_starting.exchange(false))
        return;
    mallopt(M_MMAP_THRESHOLD, int(LaterMapBytes));
    mallopt(M_TRIM_THRESHOLD, int(LaterTrimBytes));
#endif
}

bool PageMemory::starting()
{
    return s_starting;
}

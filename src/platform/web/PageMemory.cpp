#include "platform/web/PageMemory.h"

#include <malloc.h>

PageMemory::PageMemory(QObject *parent)
    : QObject(parent)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &PageMemory::release);
}

void PageMemory::releaseWhenQuiet()
{
    m_quiet.start();
}

void PageMemory::release()
{
#if defined(__GLIBC__)
    // Gives back every whole free page of every arena, not only those at
    // the top of the heap.
    malloc_trim(0);
#endif
}

void PageMemory::setUpHeap()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(LargeBlockBytes));
    // Fixing the map threshold also fixes when the heap's free end goes
    // back, which the library otherwise raises with the threshold: kept
    // where the library would take it, so that the heap does not give back
    // and take again its end at every smaller block.
    mallopt(M_TRIM_THRESHOLD, int(8 * LargeBlockBytes));
#endif
}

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

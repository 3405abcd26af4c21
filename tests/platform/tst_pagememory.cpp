// The memory that page work freed goes back to the system once the views'
// loads have gone quiet, and not while they go on.

#include "platform/web/PageMemory.h"
#include "program/Program.h"
#include "support/FakeWebView.h"
#include "support/TempProgram.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// Freed buffers the heap keeps: each has a small block after it that stays,
// so the library cannot give their pages back by shrinking the heap's end.
struct FreedButKept {
    static constexpr std::size_t Buffers = 256;
    static constexpr std::size_t BufferBytes = 64 * 1024;
    std::vector<void *> pins;

    FreedButKept()
    {
        std::vector<void *> buffers;
        for (std::size_t i = 0; i < Buffers; ++i) {
            void *buffer = std::malloc(BufferBytes);
            std::memset(buffer, 1, BufferBytes);
            buffers.push_back(buffer);
            pins.push_back(std::malloc(64));
        }
        for (void *buffer : buffers)
            std::free(buffer);
    }
    ~FreedButKept()
    {
        for (void *pin : pins)
            std::free(pin);
    }
    static qint64 bytes() { return qint64(Buffers * BufferBytes); }
};

} // namespace

class TestPageMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freedPagesGoBackOnceQuiet();
    void theProgramsViewsAskAsTheirLoadsEnd();
};

void TestPageMemory::freedPagesGoBackOnceQuiet()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps freed memory by design");
#endif
    PageMemory memory;
    FreedButKept freed;
    const qint64 kept = residentBytes();
    memory.releaseWhenQuiet();
    // Not at once: a load that has just ended may be followed by others.
    QVERIFY(memory.releasePending());
    QVERIFY(residentBytes() > kept - FreedButKept::bytes() / 2);
    QTRY_VERIFY(!memory.releasePending());
    QVERIFY2(residentBytes() < kept - FreedButKept::bytes() / 2,
             qPrintable(QStringLiteral("%1 -> %2 bytes").arg(kept).arg(residentBytes())));
}

void TestPageMemory::theProgramsViewsAskAsTheirLoadsEnd()
{
    TempProgram temp;
    Program &program = temp.program();
    FakeWebViewFactory views;
    program.services().webViewFactory = views.function();

    WebView *view = program.createWebView(nullptr);
    QVERIFY(!program.pageMemory().releasePending());
    Q_EMIT view->progressChange(50, 100);
    QVERIFY(!program.pageMemory().releasePending());
    Q_EMIT view->downloadComplete();
    QVERIFY(program.pageMemory().releasePending());
    QTRY_VERIFY(!program.pageMemory().releasePending());

    // A closed window's view frees its pictures too.
    delete view;
    QVERIFY(program.pageMemory().releasePending());
}

QTEST_MAIN(TestPageMemory)
#include "tst_pagememory.moc"

// The memory that page work freed goes back to the system once the views'
// loads have gone quiet, and not while they go on; while the first window
// starts, large blocks go back as soon as they are freed.

#include "platform/web/PageMemory.h"
#include "program/Program.h"
#include "support/FakeWebView.h"
#include "support/TempProgram.h"

#include <QFile>
#include <QtTest>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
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

// Freed buffers the heap keeps: each has a block after it that stays, so
// the library cannot give their pages back by shrinking the heap's end. The
// pins are buffers of the same size taken in turn with them: a small pin
// may come from a free place elsewhere, and buffers with nothing between
// them would go back at once, as one free end.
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
            pins.push_back(std::malloc(BufferBytes));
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

// The whole-window picture of a maximised window, which the composition
// copies at each repaint of a changed widget.
constexpr std::size_t WindowPicture = 1280 * 1005 * 4;

std::size_t blocksMappedApart()
{
    return mallinfo2().hblks;
}

void *takeBlock(std::size_t bytes)
{
    void *block = std::malloc(bytes);
    // Kept by the compiler: the block is used as far as it can tell.
    asm volatile("" : : "r"(block) : "memory");
    return block;
}

} // namespace

class TestPageMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First, while the heap is as fresh as at the program's start: the
    // start's rule has no say over a block the heap has a free place for.
    void largeBlocksGoBackAsFreedWhileStarting_data();
    void largeBlocksGoBackAsFreedWhileStarting();
    void theHeapsOwnRuleComesBackAfterTheStart_data();
    void theHeapsOwnRuleComesBackAfterTheStart();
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

void TestPageMemory::largeBlocksGoBackAsFreedWhileStarting_data()
{
    QTest::addColumn<qsizetype>("bytes");
    QTest::newRow("whole-window picture") << qsizetype(WindowPicture);
    QTest::newRow("smallest block mapped apart") << qsizetype(PageMemory::StartBlockBytes);
}

// Each block freed between others gives its pages back at once, the first
// one and each one after it (the C library would otherwise serve the next
// ones from its heap once a first one has come and gone, and keep their
// pages there).
void TestPageMemory::largeBlocksGoBackAsFreedWhileStarting()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps freed memory by design");
#endif
    QFETCH(qsizetype, bytes);
    // As at the program's start, the heap has no free place of that size.
    PageMemory::release();
    PageMemory::beginStart();
    std::vector<void *> pins {std::malloc(64)};
    for (int repaint = 0; repaint < 3; ++repaint) {
        const qint64 start = residentBytes();
        auto *block = static_cast<char *>(takeBlock(std::size_t(bytes)));
        std::memset(block, 1, std::size_t(bytes));
        pins.push_back(std::malloc(64));
        QVERIFY(residentBytes() >= start + bytes * 9 / 10);
        std::free(block);
        QVERIFY2(residentBytes() < start + bytes / 10,
                 qPrintable(QStringLiteral("repaint %1: %2 -> %3 bytes").arg(repaint).arg(start).arg(residentBytes())));
    }
    for (void *pin : pins)
        std::free(pin);
    PageMemory::endStart();
}

void TestPageMemory::theHeapsOwnRuleComesBackAfterTheStart_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("a second view opens") << QStringLiteral("second view");
    QTest::newRow("the first release") << QStringLiteral("release");
    QTest::newRow("no page loads in time") << QStringLiteral("time limit");
}

// Once the start is over, pictures come from the heap again, where a freed
// one's place serves the next without fresh pages: with several windows the
// repaints are many. A first view alone does not end the start.
void TestPageMemory::theHeapsOwnRuleComesBackAfterTheStart()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator does not use the C library's heap");
#endif
    QFETCH(QString, end);
    PageMemory::release();
    PageMemory::beginStart();
    TempProgram temp;
    Program &program = temp.program();
    FakeWebViewFactory views;
    program.services().webViewFactory = views.function();

    std::unique_ptr<WebView> first(program.createWebView(nullptr));
    std::size_t before = blocksMappedApart();
    void *picture = takeBlock(WindowPicture);
    QCOMPARE(blocksMappedApart(), before + 1);
    std::free(picture);

    std::unique_ptr<WebView> second;
    if (end == QLatin1String("second view")) {
        second.reset(program.createWebView(nullptr));
    } else if (end == QLatin1String("release")) {
        PageMemory::release();
    } else {
        QTest::qWait(PageMemory::StartLimitMs / 2);
        QVERIFY(PageMemory::starting());
        QTRY_VERIFY_WITH_TIMEOUT(!PageMemory::starting(), PageMemory::StartLimitMs);
    }
    QVERIFY(!PageMemory::starting());
    before = blocksMappedApart();
    picture = takeBlock(WindowPicture);
    QCOMPARE(blocksMappedApart(), before);
    std::free(picture);
}

QTEST_MAIN(TestPageMemory)
#include "tst_pagememory.moc"

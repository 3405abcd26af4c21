#pragma once

#include <QObject>
#include <QTimer>

#include <cstddef>

// Hands the memory that loading pages used and freed back to the system
// once they have gone quiet. The engine and the window composition handle
// page pictures of megabytes; the C library keeps most of them in its heap,
// and a freed one leaves its pages with the process wherever something
// still lives above it. Every load that ends asks for a release; the
// release waits until no load has ended for QuietMs, so that pages still
// loading never pay for it.
class PageMemory final : public QObject
{
    Q_OBJECT
public:
    static constexpr int QuietMs = 500;

    explicit PageMemory(QObject *parent = nullptr);

    // Releases the freed memory once nothing has asked again for QuietMs.
    void releaseWhenQuiet();
    bool releasePending() const { return m_quiet.isActive(); }
    // Releases now, and ends the start's rule for large blocks.
    static void release();

    // The start's rule, set before the engine starts. While the first
    // window's first page loads, each repaint of a changed widget copies the
    // whole window picture and the band it changed (megabytes each, freed at
    // the repaint's end); the heap would keep their pages until the first
    // release. Meanwhile every block of StartBlockBytes or more gets a
    // memory map of its own, given back as soon as it is freed.
    static constexpr std::size_t StartBlockBytes = 1024 * 1024;
    static void beginStart();
    // The heap's own rule again, as it stands once a first whole-window
    // picture has come and gone: blocks below LaterMapBytes come from the
    // heap, whose free end goes back beyond LaterTrimBytes. Called at the
    // first release, as soon as a second view opens (a map of its own costs
    // a block fresh pages each time, and with several windows the repaints
    // are many), and at the latest StartLimitMs after the program's memory
    // keeper is made, whether or not a page has loaded.
    static constexpr int StartLimitMs = 5000;
    static constexpr std::size_t LaterMapBytes = 32 * 1024 * 1024;
    static constexpr std::size_t LaterTrimBytes = 10 * 1024 * 1024;
    static void endStart();
    static bool starting();

private:
    QTimer m_quiet;
};

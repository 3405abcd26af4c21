#pragma once

#include <QObject>
#include <QTimer>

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
    // Releases now.
    static void release();

private:
    QTimer m_quiet;
};

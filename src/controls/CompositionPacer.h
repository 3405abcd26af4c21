#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;
class WindowCover;

// Spaces out the repaints of a top-level window that shows several web
// pages. Each repaint of such a window composes every page picture with the
// rest of the window again, however small the part that changed; on a
// machine that draws in software that costs milliseconds each time, and the
// many small changes of loading pages (status texts, progress bars, address
// boxes, page frames) each arrive on their own. The pacer lets a repaint
// through only once the window has been idle for at least as long as its
// last repaint took (at most half of the time goes to composing), and
// never sooner than a frame after the last one; what changes meanwhile
// waits and is painted together in the next repaint. Where composing is
// cheap, nothing is held back noticeably.
//
// Each widget shown asks for its own repaint later, over the area it has
// at that moment. A window that the window manager maximises after mapping
// it gets those requests only after its first full repaint, at its new
// size, and would compose once more for areas already painted; the pacer
// has them taken in as the window is shown, so that the first repaint
// covers them.
//
// A window out of sight under another window of the program (WindowCover)
// composes nothing: its changes wait, painted together once it may be in
// sight again. Ten maximised windows loading at once otherwise compose the
// pages and status lines of nine that nobody sees.
class CompositionPacer final : public QObject
{
    Q_OBJECT
public:
    // The shortest time from the end of one repaint to the start of the
    // next, however cheap repaints are.
    static constexpr qint64 MinimumGapNs = 8'000'000;
    // A repaint never waits longer than this.
    static constexpr qint64 MaximumGapNs = 100'000'000;
    // While the window's first page loads, repaints are at least this far
    // apart (30 a second): the loading page's progress, status and first
    // pictures come in bursts, and each composition takes from the thread
    // that also carries the page's loading. The window's first repaint is
    // not held back.
    static constexpr qint64 StartingGapNs = 33'000'000;
    // The start ends at the latest this long after the pacer is attached,
    // whether or not a page has loaded by then.
    static constexpr int StartingLimitMs = 3000;

    // Paces the repaints of window (a top-level widget) for as long as it
    // lives; the pacer is a child of the window.
    static CompositionPacer *attach(QWidget *window);

    // Lets every repaint of a paced window through at once while it lives,
    // so that a picture taken of the window shows what was drawn last.
    class Unpaced
    {
    public:
        explicit Unpaced(QWidget *window);
        ~Unpaced();
        Unpaced(const Unpaced &) = delete;
        Unpaced &operator=(const Unpaced &) = delete;

    private:
        QPointer<CompositionPacer> m_pacer;
    };

    // A page of window has ended its first load (or failed): the window's
    // repaints are paced as usual from now on.
    static void firstPageEnded(QWidget *window);
    // The window's first page is still loading.
    bool starting() const { return m_starting; }

    // Repaints let through and repaints held back so far.
    int repaints() const { return m_repaints; }
    int heldBack() const { return m_heldBack; }
    // A repaint waits for the window to be in sight again.
    bool waitingForSight() const { return m_outOfSight; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit CompositionPacer(QWidget *window);
    void releaseHeldBack();
    void releaseOutOfSight();
    void takeInShownAreas();

    QPointer<QWidget> m_window;
    WindowCover *m_cover = nullptr;
    QElapsedTimer m_clock;
    QTimer m_release;
    qint64 m_nextAllowed = 0;
    bool m_delivering = false;
    bool m_holding = false;
    bool m_outOfSight = false;
    bool m_starting = true;
    int m_unpaced = 0;
    int m_repaints = 0;
    int m_heldBack = 0;
};

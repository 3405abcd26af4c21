#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>

// The windows the program keeps one of: the primary browser window of each
// mode, the MDI frame and the single-instance tool windows. A window that
// closes leaves its place empty by itself (the places are guarded pointers).
class WindowRegistry : public QObject
{
    Q_OBJECT
public:
    enum class Slot {
        PrimaryExplorer, // the primary single browser window
        PrimaryMdiChild, // the primary MDI child
        MdiFrame,
        Configuration,
        Favorites,
        History,
        Source,
        Review,
        ErrorNotice,
        Popup,
        About,
        OldCredit,
        Updater,     // the package downloader
        UpdaterTool, // the window that fetches and starts the updater tool
        Downloads,   // the pages' file downloads
    };
    static constexpr std::size_t SlotCount = std::size_t(Slot::Downloads) + 1;

    using QObject::QObject;

    QWidget *window(Slot slot) const { return m_windows[index(slot)].data(); }
    template<typename W>
    W *windowAs(Slot slot) const
    {
        return qobject_cast<W *>(window(slot));
    }
    bool isOpen(Slot slot) const { return !m_windows[index(slot)].isNull(); }

    void setWindow(Slot slot, QWidget *window);
    // Empties the place only while `window` holds it.
    void release(Slot slot, const QWidget *window);

    // Shows the window in `slot`, creating it with `make` when it is not open.
    template<typename W, typename Make>
    W *showOrCreate(Slot slot, Make make)
    {
        auto *window = windowAs<W>(slot);
        if (!window) {
            window = make();
            setWindow(slot, window);
        }
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }

Q_SIGNALS:
    void windowChanged(WindowRegistry::Slot slot);

private:
    static std::size_t index(Slot slot) { return std::size_t(slot); }
    std::array<QPointer<QWidget>, SlotCount> m_windows;
};

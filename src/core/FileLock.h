#pragma once

#include <QString>

// An advisory lock that running instances of the program take around a file
// they read, append to or replace. The lock lives on a hidden sidecar beside
// the file ("." + name + ".lock"), never on the file itself: a rewrite swaps
// the file for a new one, and a lock on the old one would no longer guard the
// path. The lock is held for the object's lifetime; taking it waits for
// other holders.
class FileLock
{
public:
    enum class Mode { Shared, Exclusive };

    // With createSidecar false a missing sidecar is not made and the object
    // holds no lock (a reader then never leaves a file behind).
    FileLock(const QString &path, Mode mode, bool createSidecar = true);
    ~FileLock();

    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool isLocked() const { return m_fd >= 0; }

    static QString sidecarPath(const QString &path);

private:
    int m_fd = -1;
};

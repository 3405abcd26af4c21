#pragma once

#include <QString>
#include <QUrl>

// Handing files, folders and addresses to the desktop's default
// applications, behind a seam so tests can read what would have been opened.
// Each answers whether the desktop took it; what the application then does
// is out of this program's sight.
class DesktopOpener
{
public:
    virtual ~DesktopOpener() = default;

    // A file, in the application the desktop opens its type with.
    virtual bool openFile(const QString &path) = 0;
    // A folder, in the file manager.
    virtual bool openFolder(const QString &path) = 0;
    // An address, in the desktop's application for its scheme (the web
    // browser, the mail program...).
    virtual bool openAddress(const QString &address) = 0;
};

// The real one: QDesktopServices::openUrl.
class QtDesktopOpener final : public DesktopOpener
{
public:
    bool openFile(const QString &path) override;
    bool openFolder(const QString &path) override;
    bool openAddress(const QString &address) override;
};

// What the desktop is handed for a file or folder: a file: URL of its
// absolute path, so '#', '?' and '%' in names stay part of the name. Empty
// path: an invalid URL.
QUrl desktopUrlForPath(const QString &path);
// What the desktop is handed for an address: as the user would mean it
// (a missing scheme is taken as http). Empty address: an invalid URL.
QUrl desktopUrlForAddress(const QString &address);

#pragma once

#include <QString>

#include <functional>

// A download is written under a partial name beside its file and takes
// the file's name only once it is whole, so a file of that name is never
// a cut one.
namespace PartialFile {

// The partial name for `finalPath`: "<name>.part" beside it, or, when
// that is taken (on disk or by `taken`, the names other downloads hold)
// or would be too long a name, a hidden name of its own in the same
// folder.
QString pathFor(const QString &finalPath, const std::function<bool(const QString &)> &taken);

struct Committed {
    QString path;  // the name the file now has; empty when it has none
    QString error; // why not, in the program's words
};

// Gives the whole file at `partial` its name. With `replace` a file of
// that name is replaced in one step; without, a file that has come to be
// there meanwhile is kept and the download takes the first free name
// "<base> (2).<ext>", "<base> (3).<ext>" ...
Committed commit(const QString &partial, const QString &finalPath, bool replace);

// The first of "<base> (2).<ext>", "<base> (3).<ext>" ... beside `path`
// that is neither on disk nor `taken`.
QString freeVariant(const QString &path, const std::function<bool(const QString &)> &taken);

// Removes a partial file, if it is there.
void discard(const QString &partial);

} // namespace PartialFile

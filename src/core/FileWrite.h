#pragma once

#include <QByteArrayView>
#include <QString>

// Writes that either happen whole or leave the file as it was, with the
// system's own error number when they fail, so that the caller can name the
// true reason (a full disk, the file-size limit, a read-only folder ...).

struct FileWriteOutcome {
    // What the failing step worked on: the file itself, or its folder
    // (making a file in it or renaming one there).
    enum class Place { File, Folder };

    int error = 0; // errno of the step that failed; 0 when the write is done
    Place place = Place::File;

    bool done() const { return error == 0; }
};

namespace FileWrite {

// Replaces the file by the bytes: they go to a temporary file beside it
// (see isPartialWriteName), which is synced and then renamed over the file.
// A symbolic link is followed, so the link stays and its target is replaced;
// with Links::Replace a link in place of the file is replaced itself, so
// that nothing is ever written through one.
// An existing file that may not be written is not replaced; the new file
// takes the old one's permissions. While the temporary file is written, the
// writer holds a lock on it, which tells removeStalePartialWrites that it is
// in use.
enum class Links { Follow, Replace };
FileWriteOutcome replaceWhole(const QString &path, QByteArrayView bytes, Links links = Links::Follow);

// Appends the bytes at the end of the file, creating it when missing (with
// `createOnly`, only creating it: an existing file is an error, EEXIST).
// All of them or none: a write that fails part-way is cut back off. With
// `sync` the bytes are on the disk when it returns.
FileWriteOutcome appendWhole(const QString &path, QByteArrayView bytes, bool createOnly, bool sync);

// True for the name of the temporary file that replaceWhole writes beside
// a file: "." + the file's name + "." + six letters or digits + ".part".
bool isPartialWriteName(const QString &name);

// Removes from the folder the temporary files of replaceWhole that no
// running writer holds any more: left behind by a writer that was killed or
// lost its power. Only regular files of this user whose name fits the
// pattern are looked at. Returns how many went.
int removeStalePartialWrites(const QString &folder);

} // namespace FileWrite

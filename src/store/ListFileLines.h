#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The list files as the favourites and history windows keep them: every
// line as the bytes it holds in the file, so that a rewrite gives back each
// entry the user did not remove byte for byte, invalid UTF-8 and NUL bytes
// included. Lines end as in ListFile.h (CR or CR LF; a lone LF belongs to
// the entry; a last line without its end is an entry) and are written with
// CR LF. Every read and write holds the list-file lock, as the browser
// windows' appends do.

using ListLines = QList<QByteArray>;

// How much of the file a window's list already accounts for: the first
// `size` bytes, known by their hash. A rewrite takes in what follows them.
struct ListFileMark {
    // How the accounted bytes end: after a whole line, after a CR whose LF
    // may still follow, or inside a last line without its end. An append's
    // leading line end then only closes that line.
    enum class End { Line, AfterCr, InLine };

    bool known = false; // false: the list accounts for nothing of the file
    qint64 size = 0;
    size_t hash = 0;
    End end = End::Line;
};

struct ListFileRead {
    ListLines lines;
    ListFileMark mark;
};

// The file's lines, when fileIsPresent holds for it. A missing file is
// created holding one empty line (CR LF) and gives no lines. nullopt when the
// file can be neither read nor made.
std::optional<ListFileRead> readListFileLines(const QString &path);

// What a rewrite did: the lines that other windows or instances appended
// since the mark (now also at the end of the file when `written`).
struct ListRewrite {
    ListLines appended;
    bool written = false;
};

// Replaces the file by `lines`. With `takeInAppended`, first takes in, under
// the same lock, the lines appended since `mark` and writes them after
// `lines`; the caller adds `appended` to its list whether the write succeeded
// or not. A file that no longer starts with what the mark describes was
// replaced by someone else: its lines that `lines` lacks are taken in. The
// mark then describes what the caller's list accounts for. On failure the
// former file stays whole; a present file that cannot be read is not
// replaced while lines are to be taken in from it.
ListRewrite rewriteListFile(const QString &path, const ListLines &lines, ListFileMark &mark,
                            bool takeInAppended);

// Splits file bytes into lines by the rules above.
ListLines splitListLines(const QByteArray &bytes);
